// SPDX-License-Identifier: GPL-3.0-or-later
// The tutorial's box: how its text wraps (a word too wide included), where the lines, the
// click marker and the arrow are drawn, and how the arrow bounces.
#include "ui/tutorial_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/tutorial.h"
#include "state/game.h"
#include "ui/drawn_frame.h"

namespace flumox {

inline bool operator==(const WrappedLine& a, const WrappedLine& b) { return a.text == b.text && a.width == b.width; }
inline void PrintTo(const WrappedLine& l, std::ostream* os) { *os << "\"" << l.text << "\" " << l.width; }

namespace {

using testing::DrawnLine;
using testing::PlacedSprite;

constexpr uint32_t kYellow = 0xFFFF00;
constexpr int32_t kBoxLimit = 216;  // the 256-pixel box less 40

// "a" is 8 pixels wide, "aa" 17, "aaaa" 35, "aaaaa" 44; a space counts 4.
TEST(TutorialTextLines, WrapByTheMeasureOfEachWordAndTheSpaceAfterIt) {
  struct Case {
    const char* name;
    const char* text;
    int32_t limit;
    std::vector<WrappedLine> lines;
  } cases[] = {
      {"one line", "aa aa", 100, {{"aa aa", 42}}},
      {"the closing width keeps the space after the last word", "aa aa aa", 40, {{"aa aa", 42}, {"aa", 25}}},
      {"a word reaching the limit exactly goes to the next line", "aa aa", 38, {{"aa", 21}, {"aa", 25}}},
      {"a double space is an empty word", "aa  aa", 100, {{"aa aa", 45}}},
      {"no text", "", 100, {{"", 0}}},
      {"a word too wide alone is broken at the limit", "aaaaaaa", 40, {{"aaaa", 39}, {"aaa", 34}}},
      {"one in a sentence starts its own line first", "aa aaaaaaaa aa", 40,
       {{"aa", 21}, {"aaaa", 43}, {"aaaa", 43}, {"aa", 25}}},
  };
  for (const Case& c : cases) EXPECT_EQ(TutorialTextLines(c.text, c.limit), c.lines) << c.name;
}

// However long the word, the layout ends and no piece runs past the line limit.
TEST(TutorialTextLines, AnyLongWordFitsThePieceByPiece) {
  for (const std::string& word : {std::string(2000, 'W'), std::string(300, 'i'), std::string("Supercalifragilistic") + std::string(40, 'M')}) {
    const std::vector<WrappedLine> lines = TutorialTextLines(word, kBoxLimit);
    std::string joined;
    for (const WrappedLine& l : lines) {
      ASSERT_FALSE(l.text.empty());
      EXPECT_LT(TextWidthSmall(l.text), kBoxLimit) << l.text;
      joined += l.text;
    }
    EXPECT_EQ(joined, word);
  }
}

// Every line the tutorial shows lies inside its box, each wrapped line as full as the next word
// allows. (Drawn, a space takes two pixels more than the measure gives it, so a line may pass the
// limit by a little; the box's margins take that up.)
TEST(TutorialTextLines, EveryScriptTextLiesInsideItsBox) {
  for (const auto* part : {&PuzzleTutorialLines(), &ArcadeTutorialLines()}) {
    for (const std::string& line : *part) {
      const std::string text = line.substr(0, line.find('|'));
      if (text == "SET" || text == "PULL" || text == "FIRE" || text == "ARCADE") continue;
      const std::vector<WrappedLine> lines = TutorialTextLines(text, kBoxLimit);
      EXPECT_LE(lines.size(), 6u) << text;
      for (size_t i = 0; i < lines.size(); ++i) {
        const int32_t pen = 128 - lines[i].width / 2;
        EXPECT_GE(pen, 0) << text;
        EXPECT_LE(pen + TextWidthSmall(lines[i].text), 256) << text;
        if (i + 1 < lines.size()) {
          const std::string& next = lines[i + 1].text;
          EXPECT_GE(lines[i].width + TextWidthSmall(next.substr(0, next.find(' '))), kBoxLimit) << text;
        }
      }
    }
  }
}

struct TutorialBoxTest : testing::DrawnFrameTest {
  TutorialBoxTest() {
    InitArrowSprites(game);
    cSprite& box = game.res.MessageBoxPanel;
    box.LocationX = 285;
    box.LocationY = 150;
    box.Active = true;
    game.res.TutorialArrow.Active = false;
    game.state.TutorialRunning = true;
  }

  void Arrow(int16_t d, int32_t x, int32_t y, float vx, float vy) {
    cSprite& a = game.res.TutorialArrow;
    a.Active = true;
    a.Direction = d;
    a.LocationX = x;
    a.LocationY = y;
    a.StartX = static_cast<float>(x);
    a.StartY = static_cast<float>(y);
    a.SetVelocityX(vx);
    a.SetVelocityY(vy);
  }
};

// Lines centre on the box's middle by their closing width, rounded half to even, and stack
// around 64 pixels below the box's top.
TEST_F(TutorialBoxTest, LinesAreCentredOnTheBoxByTheirClosingWidth) {
  struct Case {
    std::string text;
    std::vector<DrawnLine> lines;
  } cases[] = {
      {"Hit", {{"Hit", true, 398, 206, kYellow}}},  // 413 - 29 / 2
      {"Yes", {{"Yes", true, 398, 206, kYellow}}},  // 413 - 31 / 2
      {"aa aa aa aa aa aa aa aa aa aa aa",
       {{"aa aa aa aa aa aa aa aa aa aa", true, 308, 198, kYellow}, {"aa", true, 400, 214, kYellow}}},
  };
  for (const Case& c : cases) {
    Clear();
    DrawTutorialText(game, c.text, kYellow);
    EXPECT_EQ(Lines(), c.lines) << c.text;
  }
  EXPECT_TRUE(game.res.SmallFontSprite.Clip) << "the font sprite is left as it was";
}

// Whatever a glyph's width, its ink starts one pixel after the ink of the glyph before it.
TEST_F(TutorialBoxTest, GlyphsStandOnePixelApart) {
  const std::string text = "Bomb #13: WE MIX 9 AND 13 WIDE GLYPHS, odd & even!";
  DrawTutorialText(game, text, kYellow);
  const std::vector<PlacedSprite> glyphs = Placed(game.res.SmallFontSprite);
  ASSERT_GT(glyphs.size(), text.size() / 2);
  const auto width = [](const PlacedSprite& g) { return static_cast<int32_t>(kSmallGlyphWidths[static_cast<size_t>(g.frame)]); };
  const auto ink = [&](const PlacedSprite& g) { return g.x + (16 - width(g)) / 2; };
  for (size_t i = 1; i < glyphs.size(); ++i) {
    if (glyphs[i].y != glyphs[i - 1].y) continue;
    EXPECT_EQ(ink(glyphs[i]), ink(glyphs[i - 1]) + width(glyphs[i - 1]) + 1)
        << "glyph " << i << " '" << static_cast<char>(glyphs[i].frame + 32) << "'";
  }
}

TEST_F(TutorialBoxTest, TheBoxShowsItsLineTheClickMarkerAndTheArrow) {
  game.state.TutorialLine = "Hit";
  Arrow(kArrowUp, 128, 395, 0, 0);
  UpdateTutorial(game);
  DrawTutorial(game);
  EXPECT_EQ(Placed(game.res.MessageBoxPanel), (std::vector<PlacedSprite>{{1, 285, 150, 256, 256}}));
  EXPECT_EQ(Placed(game.res.GameTextSprite), (std::vector<PlacedSprite>{{7, 481, 264, 64, 64}}));
  EXPECT_EQ(Placed(game.res.TutorialArrow), (std::vector<PlacedSprite>{{0, 128, 395, 64, 64}}));
  EXPECT_EQ(Lines(), (std::vector<DrawnLine>{{"Hit", true, 398, 206, kYellow}}));

  Clear();
  game.res.MessageBoxPanel.Active = false;  // a command or a shot: nothing shows
  DrawTutorial(game);
  EXPECT_TRUE(device->quads.empty());
}

// The arrow bounces within 20 pixels of its start on the side away from its tip, put back on
// the limit it passes; positions round half to even.
TEST_F(TutorialBoxTest, TheArrowBouncesAwayFromItsTip) {
  struct Case {
    const char* name;
    int16_t d;
    float vx, vy, timeScale;
    std::vector<int32_t> positions;  // after frames 1, 2, 20, 21, 22, 41, 42, 43
  } cases[] = {
      {"up", kArrowUp, 0, 1, 1, {301, 302, 320, 320, 319, 300, 300, 301}},
      {"down", kArrowDown, 0, -1, 1, {299, 298, 280, 280, 281, 300, 300, 299}},
      {"left", kArrowLeft, 1, 0, 1, {301, 302, 320, 320, 319, 300, 300, 301}},
      {"right", kArrowRight, -1, 0, 1, {299, 298, 280, 280, 281, 300, 300, 299}},
      {"still", kArrowUp, 0, 0, 1, {300, 300, 300, 300, 300, 300, 300, 300}},
      {"fast frames", kArrowUp, 0, 1, 2.5f, {302, 304, 302, 300, 300, 304, 302, 300}},
  };
  const std::vector<int> at{1, 2, 20, 21, 22, 41, 42, 43};
  for (const Case& c : cases) {
    Arrow(c.d, 300, 300, c.vx, c.vy);
    game.clock.TimeScale = c.timeScale;
    std::vector<int32_t> seen;
    for (int frame = 1; frame <= at.back(); ++frame) {
      UpdateTutorial(game);
      const cSprite& a = game.res.TutorialArrow;
      if (std::find(at.begin(), at.end(), frame) != at.end())
        seen.push_back(c.d == kArrowUp || c.d == kArrowDown ? a.LocationY : a.LocationX);
    }
    EXPECT_EQ(seen, c.positions) << c.name;
  }
}

}  // namespace
}  // namespace flumox
