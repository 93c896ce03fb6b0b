// SPDX-License-Identifier: GPL-3.0-or-later
// The default pieces told apart without full colour vision, and the darkest one seen on the board.
#include <gtest/gtest.h>

#include <string>

#include "media.h"
#include "vision.h"

namespace {

using vision::Piece;
using vision::Sight;

const char* const kPieceNames[6] = {"yellow", "green", "red", "purple", "dark blue", "light blue"};
constexpr int kDarkBlue = 4;

std::string ImagesDir() { return std::string(FLUMOX_MEDIA_DIR) + "/Images"; }

// The lightest empty cell of the five backdrops: the hardest ground for a dark piece.
uint32_t LightestEmptyCell() {
  uint32_t lightest = 0;
  for (int n = 1; n <= 5; ++n) {
    const media::Png backdrop(media::ImagePath("back" + std::to_string(n) + ".png"));
    if (backdrop.width() == 0) continue;
    const uint32_t cell = vision::EmptyCellColour(backdrop);
    if (vision::RelativeLuminance(cell) > vision::RelativeLuminance(lightest)) lightest = cell;
  }
  return lightest;
}

// Two pieces count as told apart when at least a tenth of the gem looks clearly different:
// some 60 of its pixels, an 8 x 8 patch at the size the game draws it, so a whole stroke of a
// mark has to differ and not only an edge. A gem of another colour differs nearly all over.
// Before the pieces were marked, red and green under deuteranopia came to 0 %.
constexpr double kApartShare = 0.1;

TEST(PiecesVisionTest, EveryPairIsToldApartUnderEachKindOfSight) {
  const std::vector<Piece> pieces = vision::DefaultPieces(ImagesDir(), LightestEmptyCell());
  ASSERT_EQ(pieces.size(), 6u);
  for (Sight sight : vision::kSights)
    for (int i = 0; i < 6; ++i)
      for (int j = i + 1; j < 6; ++j)
        EXPECT_GE(vision::ClearlyDifferentShare(pieces[i], pieces[j], sight, false), kApartShare)
            << kPieceNames[i] << " and " << kPieceNames[j] << " under " << vision::Name(sight);
}

// The marks must do the work where colour cannot: with every piece's overall lightness taken
// away, what is left (the cut mark against the facets) still tells each pair apart.
TEST(PiecesVisionTest, MarksAloneTellEveryPairApart) {
  const std::vector<Piece> pieces = vision::DefaultPieces(ImagesDir(), LightestEmptyCell());
  ASSERT_EQ(pieces.size(), 6u);
  for (int i = 0; i < 6; ++i)
    for (int j = i + 1; j < 6; ++j)
      EXPECT_GE(vision::ClearlyDifferentShare(pieces[i], pieces[j], Sight::kGreyscale, true), kApartShare)
          << kPieceNames[i] << " and " << kPieceNames[j];
}

// 3:1 is the least contrast asked of graphics that must be made out (WCAG 2.1, 1.4.11).
TEST(PiecesVisionTest, DarkBlueStandsOutFromEveryEmptyCell) {
  for (int n = 1; n <= 5; ++n) {
    const media::Png backdrop(media::ImagePath("back" + std::to_string(n) + ".png"));
    ASSERT_GT(backdrop.width(), 0) << "back" << n << ".png";
    const uint32_t cell = vision::EmptyCellColour(backdrop);
    const Piece piece = vision::DefaultPieces(ImagesDir(), cell)[kDarkBlue];
    const double contrast = vision::ContrastRatio(vision::PieceLuminance(piece), vision::RelativeLuminance(cell));
    EXPECT_GE(contrast, 3.0) << "on back" << n << ".png";
  }
}

}  // namespace
