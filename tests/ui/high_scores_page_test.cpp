// SPDX-License-Identifier: GPL-3.0-or-later
// The high-score page: where its tables are drawn, the arrows, the reset and leaving the page.
#include "ui/screen_high_scores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "core/words.h"
#include "flow/flow_fixture.h"
#include "flow/high_scores.h"
#include "gfx/bitmap_text.h"
#include "gfx/glyph_widths.h"
#include "ui/dispatch.h"
#include "ui/drawn_frame.h"
#include "ui/regions.h"
#include "ui/screens.h"

namespace flumox {
namespace {

using testing::DrawnLine;
using testing::LeftAligned;

constexpr uint32_t kGreen = 0x00FF00, kYellow = 0xFFFF00, kWhite = 0xFFFFFF;

// The pen is x less the small-text width, so the text ends at x: "Today: 4200" ends at 560.
DrawnLine RightAligned(const std::string& text, int32_t x, int32_t y, uint32_t color) {
  return {text, true, x - TextWidthSmall(text), y, color};
}

struct PageDrawing : testing::DrawnFrameTest {
  // The small texts drawn, one per run of glyphs: a row holds texts far apart, kept apart here.
  std::vector<DrawnLine> Texts() const {
    constexpr int32_t kCell = 16, kFarApart = 24;
    const TextureId small = game.res.SmallFontSprite.Texture();
    std::vector<DrawnLine> texts;
    float lastLeft = 0;
    for (const auto& q : device->quads) {
      if (q.texture != small) continue;
      // The frame is found assuming 16 frames to a row of the small sheet, with AnimDimensionsY as
      // the height of one row in texture units.
      const int32_t frame = static_cast<int32_t>(std::lround(q.v[1].tu * kCell)) +
                            kCell * static_cast<int32_t>(std::lround(q.v[1].tv / game.res.SmallFontSprite.AnimDimensionsY));
      const int32_t width = kSmallGlyphWidths[static_cast<size_t>(frame)];
      const auto top = static_cast<int32_t>(q.Top());
      if (texts.empty() || texts.back().y != top || texts.back().color != q.v[0].diffuse ||
          q.Left() - lastLeft > kFarApart)
        texts.push_back({"", true, static_cast<int32_t>(q.Left()) + (kCell - width) / 2, top, q.v[0].diffuse});
      // A glyph is read back as frame + 32, so only plain ASCII comes out right.
      texts.back().text += static_cast<char>(frame + 32);
      // The gap is measured from the glyph just before, not from the start of the run.
      lastLeft = q.Left();
    }
    return texts;
  }

  // The check sprite is what the page arrows are drawn with, and the store is a file in the test's
  // own directory. The reset button starts at frame 6.
  PageDrawing() {
    InitCheckSprite(game);
    game.stores.HighScores.Init(h.dir / "HighScores.dat");
    game.app.Difficulty = 2;
    game.app.HighScorePage = 0;  // shows the difficulty played
    game.screen.HighScoresShown = true;
    game.app.ResetButtonFrame = 6;  // as start-up sets it
  }
};

TEST_F(PageDrawing, ThreeBlocksOfFiveRowsWithTodaysBest) {
  game.app.GameMode = kModeArcade;
  game.app.CurrentPlayer = "Ann";
  game.state.Score = 4200;
  game.state.ArcadeLevel = 7;
  // Ann's score of 4200 at level 7 goes into the arcade table for difficulty 2.
  HighScore_Check(game);

  UpdateHighScores(game);
  RenderHighScores(game);
  const std::vector<DrawnLine> lines = Texts();
  const DrawnLine expected[] = {
      testing::Centred("MEDIUM", 410, 64, kYellow, true),
      LeftAligned("Arcade Mode:", 240, 90, kGreen),
      RightAligned("Today: 4200", 560, 90, kGreen),
      LeftAligned("Name:", 255, 105, kYellow),
      testing::Centred("Level:", 425, 105, kYellow, true),
      RightAligned("Score:", 560, 105, kYellow),
      LeftAligned("Ann", 255, 120, kWhite),
      RightAligned("7", 430, 120, kWhite),
      RightAligned("4200", 560, 120, kWhite),
      LeftAligned("Empty", 255, 180, kWhite),
      LeftAligned("Puzzle Mode:", 240, 202, kGreen),
      testing::Centred("Moves:", 425, 217, kYellow, true),
      RightAligned("Today: 0", 560, 202, kGreen),
      LeftAligned("Frantic Mode:", 240, 314, kGreen),
  };
  // Each expected text is looked up anywhere in the list, so order and extra texts do not matter.
  for (const DrawnLine& line : expected)
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << ::testing::PrintToString(line);
  // The update turned page 0 into the difficulty being played.
  EXPECT_EQ(game.app.HighScorePage, 2);

  // Page 2 shows both arrows; the reset button sits bottom right.
  const std::vector<testing::PlacedSprite> arrows = Placed(game.res.CheckSprite);
  // The left arrow is frame 2 and the right arrow frame 3; they sit one pixel apart in height.
  EXPECT_EQ(arrows, (std::vector<testing::PlacedSprite>{{2, 315, 55, 32, 32}, {3, 470, 54, 32, 32}}));
  // So does the records button top left, where its region is.
  const std::vector<testing::PlacedSprite> buttons = Placed(game.res.GameTextSprite);
  const Rect& records = game.ui.regions.HighScoreRects[4];
  // The reset button is drawn at frame 6, as the fixture set it, and the records button at frame
  // 14 at the corner of its region.
  EXPECT_EQ(buttons, (std::vector<testing::PlacedSprite>{{6, 560, 411, 64, 64}, {14, records.left, records.top, 64, 64}}));

  Clear();
  game.screen.HighScoresShown = false;
  UpdateHighScores(game);
  RenderHighScores(game);
  EXPECT_TRUE(Texts().empty()) << "nothing while another screen is up";
}

// An unfilled row is drawn with the player's language's word while the file keeps the English
// name; a player who is really called Empty keeps theirs.
TEST_F(PageDrawing, UnfilledRowsAreDrawnInThePlayersLanguage) {
  game.app.GameMode = kModeArcade;
  game.app.CurrentPlayer = "Empty";
  game.state.Score = 900;
  HighScore_Check(game);

  // The German words are loaded only for this update and drawing.
  SetUpWords(std::string(FLUMOX_MEDIA_DIR) + "/locale", "de");
  UpdateHighScores(game);
  RenderHighScores(game);
  SetUpWords("", "");
  const std::vector<DrawnLine> lines = Texts();
  EXPECT_NE(std::find(lines.begin(), lines.end(), LeftAligned("Empty", 255, 120, kWhite)), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), LeftAligned("Leer", 255, 180, kWhite)), lines.end());
  // Only the player's own row is drawn as "Empty"; the unfilled rows are drawn in German.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const DrawnLine& l) { return l.text == "Empty"; }), 1);

  std::vector<Entry> entries;
  game.stores.HighScores.GetSectionEntries(HighScoreSection(kModeArcade, 2), entries);
  ASSERT_EQ(entries.size(), 5u);
  // The stored entry for an unfilled row still holds the English word.
  EXPECT_EQ(entries.back().name, "0Empty");
  EXPECT_EQ(entries.back().value, "0|0~0");
}

// The page's day roll and default tables are written by the update: a frame that is not
// drawn writes them all the same, and the drawing alone writes nothing.
TEST_F(PageDrawing, TheUpdateWritesTheTablesAndTheDrawingNothing) {
  // Drawing alone leaves the arcade section empty and the page still at 0.
  RenderHighScores(game);
  std::vector<Entry> entries;
  EXPECT_EQ(game.stores.HighScores.GetSectionEntries(HighScoreSection(kModeArcade, 2), entries), 0);
  EXPECT_EQ(game.app.HighScorePage, 0);

  UpdateHighScores(game);
  EXPECT_EQ(game.app.HighScorePage, 2);
  // After the update the section holds its full set of rows, and today's puzzle entry has a date.
  EXPECT_EQ(game.stores.HighScores.GetSectionEntries(HighScoreSection(kModeArcade, 2), entries), kHighScoreEntries);
  EXPECT_NE(game.stores.HighScores.GetSetting(TodaySection(kModePuzzle, 2), "Date"), "");
}

class PageHandlers : public testing::FlowTest {
 protected:
  PageHandlers() {
    game.app.WindowedMode = true;
    BuildRegions(game);
    game.stores.HighScores.Init(h.dir / "HighScores.dat");
    // Stands in for the modal dialog: each message shown is recorded, and each answer is taken
    // from the front of the queue, or -1 once the queue is empty.
    game.hooks.RunModalFrame = [this](Game& g) {
      asked.push_back(g.ui.box.MessageText);
      g.ui.box.MessageResult = answers.empty() ? int16_t{-1} : answers.front();
      if (!answers.empty()) answers.pop_front();
    };
  }
  void Press(int32_t x, int32_t y) {
    DispatchMouseMove(game, x, y);
    DispatchMouseDown(game, kLeftButton);
  }
  void Release(int32_t x, int32_t y) {
    DispatchMouseMove(game, x, y);
    DispatchMouseUp(game, kLeftButton);
  }
  void Click(int32_t x, int32_t y) {
    Press(x, y);
    Release(x, y);
  }

  std::deque<int16_t> answers;
  std::vector<std::string> asked;
};

// The two arrows share one row; the reset button is at the bottom right.
constexpr int32_t kLeftX = 331, kRightX = 488, kArrowY = 68, kResetX = 590, kResetY = 425;

TEST_F(PageHandlers, TheArrowsTurnThePagesWithinThree) {
  struct Case {
    const char* name;
    int16_t page;
    int32_t pressX, releaseX;
    int16_t expected;
  } cases[] = {
      {"left from 2", 2, kLeftX, kLeftX, 1},         {"left on 1 is drawn nowhere and does nothing", 1, kLeftX, kLeftX, 1},
      {"right from 2", 2, kRightX, kRightX, 3},      {"right on 3 does nothing", 3, kRightX, kRightX, 3},
      {"pressed on one arrow, released on the other", 2, kLeftX, kRightX, 2},
  };
  // Every case starts again on the high-score page, and no case may leave it.
  for (const Case& c : cases) {
    SetActiveInterface(game, ifHighScores);
    game.app.HighScorePage = c.page;
    Press(c.pressX, kArrowY);
    Release(c.releaseX, kArrowY);
    EXPECT_EQ(game.app.HighScorePage, c.expected) << c.name;
    EXPECT_EQ(game.screen.ActiveInterface, ifHighScores) << c.name;
  }
  // A press off everything and a release on an arrow is no click on the arrow.
  game.app.HighScorePage = 2;
  // A press off everything followed by a release on an arrow turns no page.
  Press(400, 300);
  Release(kLeftX, kArrowY);
  EXPECT_EQ(game.app.HighScorePage, 2);
}

TEST_F(PageHandlers, ResetAsksFirst) {
  game.app.CurrentPlayer = "Ann";
  game.app.GameMode = kModeFrantic;
  game.state.Score = 900;
  HighScore_Check(game);
  SetActiveInterface(game, ifHighScores);

  // Answering no leaves Ann's 900 at the top of the frantic table.
  answers = {kMsgResultNo};
  Click(kResetX, kResetY);
  EXPECT_EQ(asked, std::vector<std::string>{"Are you sure you want to reset all High Scores?"});
  EXPECT_EQ(HighScoreTable(game, kModeFrantic, 1)[0].score, 900);

  // Answering yes zeroes the table and today's best, and the page stays up.
  answers = {kMsgResultYes};
  Click(kResetX, kResetY);
  EXPECT_EQ(HighScoreTable(game, kModeFrantic, 1)[0].score, 0);
  EXPECT_EQ(TodaysBest(game, kModeFrantic, 1), 0);
  EXPECT_EQ(game.screen.ActiveInterface, ifHighScores);
}

TEST_F(PageHandlers, AClickElsewhereOrAKeyLeavesThePage) {
  SetActiveInterface(game, ifHighScores);
  // A left click away from the arrows and the reset button goes back to start-up.
  Click(400, 300);
  EXPECT_EQ(game.screen.ActiveInterface, ifStartup);

  SetActiveInterface(game, ifHighScores);
  // A key press leaves the page in the same way.
  HandleKeyDown(game, 65, 0);
  EXPECT_EQ(game.screen.ActiveInterface, ifStartup);
}

}  // namespace
}  // namespace flumox
