// SPDX-License-Identifier: GPL-3.0-or-later
// The generated pictures: names, sizes, frame layouts, transparency and placement.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "gfx/select_card.h"
#include "media.h"

namespace {

using media::ImagePath;
using media::Png;
using media::Rect;

struct Sheet {
  const char* name;
  int width, height;
  int cols, rows;     // frame grid
  bool key_a;         // loaded with the opaque-black colour key
  std::vector<int> used;  // frames that must show something
};

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

std::vector<int> Plus(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<Sheet>& Sheets() {
  static const std::vector<Sheet> kSheets = {
      {"Tiles_YG.png", 256, 256, 8, 8, true, Range(0, 63)},
      {"Tiles_RP.png", 256, 256, 8, 8, true, Range(0, 63)},
      {"Tiles_BB.png", 256, 256, 8, 8, true, Range(0, 63)},
      {"Tiles2_YG.png", 256, 256, 8, 8, true, Range(0, 63)},
      {"Tiles2_RP.png", 256, 256, 8, 8, true, Range(0, 63)},
      {"Tiles2_BB.png", 256, 256, 8, 8, true, Range(0, 63)},
      {"PowerUps.png", 256, 256, 8, 8, true, Range(0, 63)},
      {"Launcher.png", 128, 128, 4, 4, false, Range(0, 11)},
      {"sparkle.png", 128, 128, 4, 4, true, Range(0, 15)},
      {"Star.png", 64, 64, 4, 4, true, {5, 7, 9, 11, 13}},
      {"Blast.png", 128, 128, 1, 1, true, {0}},
      {"AddInGlow.png", 256, 256, 4, 4, true, Range(0, 7)},
      {"Progress.png", 64, 64, 2, 2, true, {0}},
      {"progback.png", 256, 256, 1, 1, true, {0}},
      {"checks.png", 64, 64, 2, 2, true, Range(0, 3)},
      {"arrows.png", 128, 128, 2, 2, false, Range(0, 3)},
      {"Pointer.png", 32, 32, 1, 1, true, {0}},
      {"Slider.png", 32, 32, 1, 1, false, {0}},
      {"frmHighLights.png", 256, 256, 4, 4, false, Range(0, 3)},
      {"frmStartup.png", 256, 256, 1, 1, false, {0}},
      {"frmOverlayStartup.png", 256, 256, 1, 1, false, {0}},
      {"frmOptions.png", 256, 256, 1, 1, false, {0}},
      {"frmOverlayOptions.png", 256, 256, 1, 1, false, {0}},
      {"frmPlayers.png", 256, 256, 1, 1, false, {0}},
      {"frmOverlayPlayers.png", 256, 256, 1, 1, false, {0}},
      {"frmNewPlayer.png", 256, 256, 1, 1, false, {0}},
      {"frmOverlayNewPlayer.png", 256, 256, 1, 1, false, {0}},
      {"frmMessageBox.png", 256, 256, 1, 1, false, {0}},
      {"frmOverlayMessageBox.png", 256, 256, 2, 2, false, Range(0, 3)},
      {"hlmnuMenu.png", 256, 256, 1, 1, true, {0}},
      {"hlmnuOptions.png", 256, 256, 1, 1, true, {0}},
      {"hlmnuExit.png", 256, 256, 1, 1, true, {0}},
      {"hlstrplaynow.png", 256, 256, 1, 1, true, {0}},
      {"hlstroptions.png", 256, 256, 1, 1, true, {0}},
      {"hlstrtutorial.png", 256, 256, 1, 1, true, {0}},
      {"hlstrhighscores.png", 256, 256, 1, 1, true, {0}},
      {"hlstrhelp.png", 256, 256, 1, 1, true, {0}},
      {"hlstrexit.png", 256, 256, 1, 1, true, {0}},
      {"hloptcontinue.png", 256, 256, 1, 1, true, {0}},
      {"hlplynew.png", 256, 256, 1, 1, true, {0}},
      {"hlplyclose.png", 256, 256, 1, 1, true, {0}},
      {"hlplyok.png", 256, 256, 1, 1, true, {0}},
      {"hlnplok.png", 256, 256, 1, 1, true, {0}},
      {"hlnplclose.png", 256, 256, 1, 1, true, {0}},
      {"hlmsgok.png", 256, 256, 2, 2, true, {0}},
      {"hlmsgyes.png", 256, 256, 2, 2, true, {1}},
      {"hlmsgno.png", 256, 256, 2, 2, true, {2}},
      {"hlmsgdelete.png", 256, 256, 2, 2, true, {3}},
      {"frmOverlayMain.png", 256, 256, 1, 1, false, {0}},
      {"MainOverlay.png", 256, 256, 1, 1, false, {0}},
      {"MainOverlay2.png", 256, 256, 1, 1, false, {0}},
      {"MainTitle.png", 256, 256, 1, 1, false, {0}},
      {"Background.png", 640, 480, 1, 1, false, {0}},
      {"back1.png", 512, 512, 1, 1, true, {0}},
      {"back2.png", 512, 512, 1, 1, true, {0}},
      {"back3.png", 512, 512, 1, 1, true, {0}},
      {"back4.png", 512, 512, 1, 1, true, {0}},
      {"back5.png", 512, 512, 1, 1, true, {0}},
      {"GameOver.png", 256, 256, 1, 1, false, {0}},
      {"getreadyleft.png", 256, 256, 1, 1, false, {0}},
      {"getreadyright.png", 256, 256, 1, 1, false, {0}},
      {"difficulty.png", 256, 256, 2, 2, false, {1, 2, 3}},
      {"difficultyhl.png", 256, 256, 2, 2, false, {1, 2, 3}},
      {"Titles.png", 256, 256, 2, 2, false, {0, 1, 2}},
      {"SelectGame.png", 256, 256, 1, 1, false, {0}},
      {"Flag.png", 256, 256, 1, 1, false, {0}},
      {"HighScoreOverlay.png", 256, 256, 1, 1, false, {0}},
      {"HelpOverlay.png", 256, 256, 1, 1, false, {0}},
      {"gametext.png", 256, 256, 4, 4, false, Range(0, 10)},
      {"WatchButtons.png", 256, 128, 2, 4, false, Range(0, 7)},
      {"Fonts.PNG", 256, 432, 16, 27, false, Range(1, 94)},
      {"FontsLarge.PNG", 256, 704, 8, 22, false, Plus(Range(0, 38), Range(135, 138))},
  };
  return kSheets;
}

Rect Frame(const Sheet& s, int frame) {
  int fw = s.width / s.cols, fh = s.height / s.rows;
  int x = (frame % s.cols) * fw, y = (frame / s.cols) * fh;
  return {x, y, x + fw, y + fh};
}

TEST(Images, EveryFileExistsWithItsExactNameAndNothingElse) {
  std::set<std::string> expected{"SplashScreen.jpg"};
  for (const Sheet& s : Sheets()) expected.insert(s.name);
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(FLUMOX_MEDIA_DIR) + "/Images"))
    if (!entry.is_directory()) found.insert(entry.path().filename().string());
  EXPECT_EQ(found, expected);
}

bool IsScaleFolder(const std::filesystem::path& dir) {
  const std::string name = dir.filename().string();
  return name.size() > 1 && name.back() == 'x' && std::isdigit(static_cast<unsigned char>(name[0]));
}

// A language's folder holds its own drawings of some of the same pictures, at scale 1 and in
// its own scale folders, and no others; each the size of the English one it stands for.
TEST(Images, ALanguagesPicturesAreKnownAndHaveTheirEnglishSizes) {
  std::set<std::string> expected{"SplashScreen.jpg"};
  for (const Sheet& s : Sheets()) expected.insert(s.name);
  const std::filesystem::path images = std::string(FLUMOX_MEDIA_DIR) + "/Images";
  size_t languages = 0;
  std::set<std::string> scalesSeen;
  for (const auto& dir : std::filesystem::directory_iterator(images)) {
    if (!dir.is_directory() || IsScaleFolder(dir.path())) continue;
    SCOPED_TRACE(dir.path().string());
    ++languages;
    size_t pictures = 0;
    const auto check = [&](const std::filesystem::path& own, const std::filesystem::path& english) {
      EXPECT_TRUE(expected.count(own.filename().string())) << own;
      ++pictures;
      if (own.extension() != ".png") return;
      const Png ours(own.string()), theirs(english.string());
      EXPECT_EQ(ours.width(), theirs.width()) << own;
      EXPECT_EQ(ours.height(), theirs.height()) << own;
    };
    for (const auto& own : std::filesystem::directory_iterator(dir.path())) {
      if (!own.is_directory()) {
        check(own.path(), images / own.path().filename());
        continue;
      }
      ASSERT_TRUE(IsScaleFolder(own.path())) << own.path();
      ASSERT_TRUE(std::filesystem::is_directory(images / own.path().filename())) << own.path();
      scalesSeen.insert(own.path().filename().string());
      for (const auto& scaled : std::filesystem::directory_iterator(own.path()))
        check(scaled.path(), images / own.path().filename() / scaled.path().filename());
    }
    EXPECT_GT(pictures, 0u);
  }
  if (languages == 0) GTEST_SKIP() << "no language was drawn";
  // Every scale the English art is drawn at has the languages' drawings too.
  std::set<std::string> englishScales;
  for (const auto& dir : std::filesystem::directory_iterator(images))
    if (dir.is_directory() && IsScaleFolder(dir.path())) englishScales.insert(dir.path().filename().string());
  EXPECT_EQ(scalesSeen, englishScales);
}
// Larger screens draw from the same pictures drawn larger: every one of them, at its size
// times the scale, keyed pictures still free of the black that would vanish.
TEST(Images, EachScaleFolderHoldsEveryPictureDrawnLarger) {
  int folders = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(FLUMOX_MEDIA_DIR) + "/Images")) {
    if (!entry.is_directory() || !IsScaleFolder(entry.path())) continue;
    const std::string folder = entry.path().filename().string();
    SCOPED_TRACE(folder);
    ASSERT_EQ(folder.back(), 'x');
    const double scale = std::stod(folder);
    ASSERT_GT(scale, 1);
    ++folders;
    std::set<std::string> found, expected{"SplashScreen.jpg"};
    for (const auto& file : std::filesystem::directory_iterator(entry.path())) found.insert(file.path().filename().string());
    for (const Sheet& s : Sheets()) {
      expected.insert(s.name);
      SCOPED_TRACE(s.name);
      Png png(ImagePath(folder + "/" + s.name));
      ASSERT_EQ(png.width(), std::lround(s.width * scale));
      ASSERT_EQ(png.height(), std::lround(s.height * scale));
      if (!s.key_a) continue;
      int black = 0;
      for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) black += png.Argb(x, y) == 0xFF000000u;
      EXPECT_EQ(black, 0);
    }
    EXPECT_EQ(found, expected);
    media::Jpeg jpeg = media::ReadJpeg(ImagePath(folder + "/SplashScreen.jpg"));
    ASSERT_TRUE(jpeg.ok);
    EXPECT_EQ(jpeg.width, std::lround(640 * scale));
  }
  EXPECT_GE(folders, 1) << "no larger art was drawn";
}

TEST(Images, SheetsDecodeAtTheirSizesWithEveryUsedFrameDrawn) {
  for (const Sheet& s : Sheets()) {
    SCOPED_TRACE(s.name);
    Png png(ImagePath(s.name));
    ASSERT_EQ(png.width(), s.width);
    ASSERT_EQ(png.height(), s.height);
    for (int frame : s.used) EXPECT_GT(png.Ink(Frame(s, frame)), 0) << "frame " << frame;
  }
}

TEST(Images, KeyAPicturesHaveNoOpaqueBlackThatWouldVanish) {
  for (const Sheet& s : Sheets()) {
    if (!s.key_a) continue;
    SCOPED_TRACE(s.name);
    Png png(ImagePath(s.name));
    ASSERT_GT(png.width(), 0);
    int black = 0;
    for (int y = 0; y < png.height(); ++y)
      for (int x = 0; x < png.width(); ++x) black += png.Argb(x, y) == 0xFF000000u;
    EXPECT_EQ(black, 0);
  }
}

TEST(Images, SplashScreenIsAJpegOfTheWholeWindow) {
  media::Jpeg jpeg = media::ReadJpeg(ImagePath("SplashScreen.jpg"));
  ASSERT_TRUE(jpeg.ok);
  EXPECT_EQ(jpeg.width, 640);
  EXPECT_EQ(jpeg.height, 480);
  EXPECT_EQ(jpeg.components, 3);
}

TEST(Images, BackgroundIsOpenOverTheBoardAndSolidAroundIt) {
  Png png(ImagePath("Background.png"));
  ASSERT_EQ(png.width(), 640);
  EXPECT_EQ(png.Ink({200, 15, 621, 437}), 0);
  // Every pixel outside the board window covers what lies below.
  int holes = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if ((x < 200 || x >= 621 || y < 15 || y >= 437) && png.Alpha(x, y) != 255) ++holes;
  EXPECT_EQ(holes, 0);
}

TEST(Images, PicturesBesideTheBoardLeaveTheBoardClear) {
  // (file, where the game draws it): nothing may spill over the board's left edge.
  const struct {
    const char* name;
    int x, y;
  } kSide[] = {{"MainOverlay.png", 1, 115}, {"MainOverlay2.png", 1, 115}, {"MainTitle.png", 0, 10},
               {"frmOverlayMain.png", 0, 224}};
  for (const auto& side : kSide) {
    SCOPED_TRACE(side.name);
    Png png(ImagePath(side.name));
    EXPECT_EQ(png.Ink({200 - side.x, 0, 256, 256}), 0);
  }
}

// Lit buttons sit on their hit rectangles (in panel coordinates) and nowhere else.
TEST(Images, LitButtonsLieOnTheirRectangles) {
  const struct {
    const char* name;
    Rect rect;
  } kLit[] = {
      {"hlstrplaynow.png", {7, 10, 248, 48}},    {"hlstroptions.png", {7, 52, 248, 88}},
      {"hlstrtutorial.png", {7, 90, 248, 126}},  {"hlstrhelp.png", {7, 128, 248, 164}},
      {"hlstrhighscores.png", {7, 168, 248, 204}}, {"hlstrexit.png", {7, 206, 248, 242}},
      {"hloptcontinue.png", {61, 223, 200, 246}}, {"hlplynew.png", {12, 222, 92, 250}},
      {"hlplyclose.png", {97, 222, 187, 250}},   {"hlplyok.png", {180, 222, 250, 250}},
      {"hlnplok.png", {97, 92, 155, 118}},       {"hlnplclose.png", {151, 92, 236, 118}},
      {"hlmnuMenu.png", {13, 154, 191, 184}},    {"hlmnuOptions.png", {13, 184, 191, 214}},
      {"hlmnuExit.png", {13, 216, 191, 246}},    {"hlmsgok.png", {0, 0, 60, 28}},
      {"hlmsgyes.png", {128, 0, 189, 28}},       {"hlmsgno.png", {0, 128, 60, 156}},
      {"hlmsgdelete.png", {128, 128, 227, 156}},
  };
  for (const auto& lit : kLit) {
    SCOPED_TRACE(lit.name);
    Png png(ImagePath(lit.name));
    Rect r = lit.rect;
    // A glow may reach a couple of pixels past the edge, no further.
    Rect grown{r.x0 - 3, r.y0 - 3, r.x1 + 3, r.y1 + 3};
    EXPECT_EQ(png.Ink({0, 0, 256, 256}), png.Ink(grown));
    int cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
    EXPECT_GT(png.Alpha(cx, cy), 200);
  }
}

// Overlays lie over the lit buttons: they must leave most of each button open.
TEST(Images, OverlaysAreOpenWhereTheHighlightShows) {
  const struct {
    const char* name;
    Rect rect;
  } kOpen[] = {
      {"frmOverlayStartup.png", {7, 10, 248, 48}},   {"frmOverlayStartup.png", {7, 206, 248, 242}},
      {"frmOverlayOptions.png", {61, 223, 200, 246}}, {"frmOverlayPlayers.png", {12, 222, 92, 250}},
      {"frmOverlayPlayers.png", {25, 46, 208, 62}},  {"frmOverlayNewPlayer.png", {40, 27, 219, 44}},
      {"frmOverlayMain.png", {13, 154, 191, 184}},   {"frmOverlayMain.png", {13, 216, 191, 246}},
  };
  for (const auto& open : kOpen) {
    SCOPED_TRACE(open.name);
    Png png(ImagePath(open.name));
    Rect inner{open.rect.x0 + 4, open.rect.y0 + 4, open.rect.x1 - 4, open.rect.y1 - 4};
    int area = (inner.x1 - inner.x0) * (inner.y1 - inner.y0);
    EXPECT_LT(png.Ink(inner), area * 6 / 10);
  }
}

TEST(Images, MessageButtonsFitTheirRectanglesInTheTopLeftOfEachCell) {
  Png png(ImagePath("frmOverlayMessageBox.png"));
  const int kWidths[4] = {60, 61, 60, 99};
  for (int i = 0; i < 4; ++i) {
    int x = (i % 2) * 128, y = (i / 2) * 128;
    Rect box = png.InkBox({x, y, x + 128, y + 128});
    EXPECT_GE(box.x0, x) << i;
    EXPECT_LE(box.x1, x + kWidths[i]) << i;
    EXPECT_LE(box.y1, y + 28) << i;
    EXPECT_GT(box.x1 - box.x0, kWidths[i] - 4) << i;
  }
}

TEST(Images, GameSelectCardsFillTheBoxThePointerIsTestedAgainst) {
  Png png(ImagePath("difficulty.png"));
  for (int frame = 1; frame <= 3; ++frame) {
    const int x = (frame % 2) * 128, y = (frame / 2) * 128;
    const Rect box = png.InkBox({x, y, x + 128, y + 128});
    EXPECT_EQ(box.x0 - x, flumox::kSelectCardLeft) << frame;
    EXPECT_EQ(box.y0 - y, flumox::kSelectCardTop) << frame;
    EXPECT_EQ(box.x1 - box.x0, flumox::kSelectCardWidth) << frame;
    EXPECT_EQ(box.y1 - box.y0, flumox::kSelectCardHeight) << frame;
  }
}

// A frame of gametext.png is drawn as its whole 64 x 64 cell: a neighbour's ink on its last
// row shows as a line under it (the lit Pause button's rim did, under the plain one).
TEST(Images, GameTextFramesKeepToTheirCells) {
  Png png(ImagePath("gametext.png"));
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(png.Ink({0, row * 64 - 1, 256, row * 64}), 0) << "above row " << row;
}

// Each options caption stands a few pixels from the box or track it names (panel pixels: tile
// set boxes end at 76 and 196, the tracks start at 128, the full-screen box at 125).
TEST(Images, OptionsCaptionsStandBesideTheirControls) {
  Png png(ImagePath("frmOverlayOptions.png"));
  const Rect gems = png.InkBox({77, 88, 160, 106}), shapes = png.InkBox({197, 88, 248, 106});
  EXPECT_GE(gems.x0, 80);
  EXPECT_LE(gems.x0, 86);
  EXPECT_GE(shapes.x0, 200);
  EXPECT_LE(shapes.x0, 206);
  struct Before {
    const char* name;
    int top, bottom, control;
  } const kBefore[] = {{"Music", 130, 150, 128}, {"Effects", 156, 176, 128}, {"Full Screen", 202, 221, 125}};
  for (const Before& b : kBefore) {
    const Rect ink = png.InkBox({12, b.top, 124, b.bottom});  // past the panel's ring
    EXPECT_LE(ink.x1, b.control - 4) << b.name;
    EXPECT_GE(ink.x1, b.control - 14) << b.name;
  }
}

// A three-button box's Yes stands 6 pixels in from the plate's left edge: the ring must end
// before it, so beside the button the plate shows its plain fill, and the button's own rim
// starts a pixel inside its rectangle.
TEST(Images, TheMessageBoxRingLeavesRoomBesideAThreeButtonYes) {
  Png plate(ImagePath("frmMessageBox.png"));
  for (int y = 92; y < 118; ++y)
    for (int x = 5; x <= 7; ++x) EXPECT_EQ(plate.Argb(x, y), plate.Argb(40, y)) << x << ", " << y;
  Png buttons(ImagePath("frmOverlayMessageBox.png"));
  EXPECT_GE(buttons.InkBox({128, 0, 256, 128}).x0, 128 + 1) << "Yes's rim";
}

TEST(Images, TutorialArrowsTouchTheirTipPoints) {
  // Up: tip at the top centre; down: bottom centre; left: left middle; right: right middle.
  Png png(ImagePath("arrows.png"));
  Rect up = png.InkBox({0, 0, 64, 64}), down = png.InkBox({64, 0, 128, 64});
  Rect left = png.InkBox({0, 64, 64, 128}), right = png.InkBox({64, 64, 128, 128});
  EXPECT_LE(up.y0, 1);
  EXPECT_GE(down.y1, 63);
  EXPECT_LE(left.x0, 1);
  EXPECT_GE(right.x1, 127);
  EXPECT_GT(png.Alpha(32, 1), 0);
  EXPECT_GT(png.Alpha(64 + 32, 62), 0);
}

TEST(Images, TrailStarsGrowTowardsFrameThirteen) {
  Png png(ImagePath("Star.png"));
  int previous = 0;
  for (int frame : {5, 7, 9, 11, 13}) {
    int x = (frame % 4) * 16, y = (frame / 4) * 16;
    int ink = png.Ink({x, y, x + 16, y + 16});
    EXPECT_GT(ink, previous) << frame;
    previous = ink;
  }
}

TEST(Images, ProgressBlockFitsTheSeventeenPixelStep) {
  Png png(ImagePath("Progress.png"));
  Rect block = png.InkBox({0, 0, 32, 32});
  EXPECT_GE(block.x1 - block.x0, 13);
  EXPECT_LE(block.x1 - block.x0, 16);
  // The status bar frame, drawn over the blocks, lets them show through its window:
  // blocks stand at y 445 from x 292 on screen, the frame at (281, 218).
  Png back(ImagePath("progback.png"));
  int covering = 0;
  for (int y = 227 + 3; y < 227 + 19; ++y)
    for (int x = 11 + 2; x < 11 + 13 * 17 + 14; ++x) covering += back.Alpha(x, y) > 64;
  EXPECT_EQ(covering, 0);
}

TEST(Images, LevelCardHalvesJoinWithoutASeam) {
  // The right half is drawn 254 px right of the left: their overlapping columns agree.
  Png left(ImagePath("getreadyleft.png")), right(ImagePath("getreadyright.png"));
  int differ = 0;
  for (int y = 0; y < 256; ++y)
    for (int dx = 0; dx < 2; ++dx) differ += left.Argb(254 + dx, y) != right.Argb(dx, y);
  EXPECT_EQ(differ, 0);
  EXPECT_GT(right.Ink({0, 0, 256, 256}), 0);
}

}  // namespace
