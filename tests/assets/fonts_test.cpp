// SPDX-License-Identifier: GPL-3.0-or-later
// The font sheets: each glyph's ink starts and spans where the text layout expects it.
#include <gtest/gtest.h>

#include <algorithm>

#include "gfx/glyph_widths.h"
#include "media.h"

namespace {

using media::Png;
using media::Rect;

// The game places a cell at pen - (cell - w) div 2, so ink must start at that column.
void ExpectFitted(const Png& png, int cell, int cols, int frame, int width, const char* what) {
  int x = (frame % cols) * cell, y = (frame / cols) * cell;
  Rect box = png.InkBox({x, y, x + cell, y + cell});
  ASSERT_GT(box.x1, box.x0) << what << " has no ink";
  EXPECT_EQ(box.x0 - x, std::max(0, (cell - width) / 2)) << what;
  EXPECT_EQ(box.x1 - box.x0, std::min(width, cell)) << what;
}

TEST(Fonts, SmallGlyphsHaveTheirTableWidths) {
  Png png(media::ImagePath("Fonts.PNG"));
  ASSERT_EQ(png.width(), 256);
  for (int code = 33; code < 256; ++code) {
    if (code == 160) continue;  // the no-break space has no ink, like the space
    std::string what = "code " + std::to_string(code);
    ExpectFitted(png, 16, 16, code - 32, flumox::SmallFrameWidth(code - 32), what.c_str());
  }
  ASSERT_EQ(png.height(), (flumox::kSmallFrames + 15) / 16 * 16);
  for (int i = 0; i < flumox::kExtendedACount; ++i) {
    std::string what = "U+" + std::to_string(0x100 + i);
    ExpectFitted(png, 16, 16, flumox::kSmallExtendedAFrame + i, flumox::SmallExtendedAWidth(i), what.c_str());
  }
  for (int f = flumox::kSmallCyrillicFrame; f < flumox::kSmallFrames; ++f) {
    std::string what = "Cyrillic frame " + std::to_string(f);
    ExpectFitted(png, 16, 16, f, flumox::SmallFrameWidth(f), what.c_str());
  }
}

TEST(Fonts, LargeGlyphsHaveTheirTableWidths) {
  Png png(media::ImagePath("FontsLarge.PNG"));
  ASSERT_EQ(png.width(), 256);
  ASSERT_EQ(png.height(), (flumox::kLargeFrames + 7) / 8 * 32);
  for (int i = 0; i < flumox::kLargeFrames; ++i) {
    if (i == 39) continue;  // the space
    std::string what = "glyph " + std::to_string(i);
    ExpectFitted(png, 32, 8, i, flumox::LargeGlyphWidth(i), what.c_str());
  }
}

// At the small size the face's quote marks come out as dots; they are drawn taller, so that an
// apostrophe reads as one. Solid ink only: the soft halo around a narrow glyph does not count.
TEST(Fonts, QuoteMarksStandTallerThanTheyAreWide) {
  Png png(media::ImagePath("Fonts.PNG"));
  for (const int code : {'\'', '"'}) {
    const int frame = code - 32, x = (frame % 16) * 16, y = (frame / 16) * 16;
    int top = 16, bottom = -1, left = 16, right = -1;
    for (int row = 0; row < 16; ++row)
      for (int col = 0; col < 16; ++col)
        if (png.Alpha(x + col, y + row) >= 128) {
          top = std::min(top, row);
          bottom = std::max(bottom, row);
          left = std::min(left, col);
          right = std::max(right, col);
        }
    ASSERT_GE(bottom, top) << "code " << code << " has no solid ink";
    EXPECT_GE(bottom - top + 1, 5) << "code " << code;
    EXPECT_LE(bottom, 8) << "code " << code << " stands above the middle of a small letter";
    if (code == '\'') {
      EXPECT_GT(bottom - top, right - left) << "an apostrophe is a tall mark";
    }
  }
}

TEST(Fonts, SpacesAndUnusedCellsAreEmpty) {
  Png small(media::ImagePath("Fonts.PNG"));
  EXPECT_EQ(small.Ink({0, 0, 16, 16}), 0);                // space
  Png large(media::ImagePath("FontsLarge.PNG"));
  EXPECT_EQ(large.Ink({7 * 32, 4 * 32, 256, 5 * 32}), 0);  // glyph 39, the space
  const int last = flumox::kLargeFrames;                  // cells after the last glyph
  EXPECT_EQ(large.Ink({(last % 8) * 32, (last / 8) * 32, 256, large.height()}), 0);
}

}  // namespace
