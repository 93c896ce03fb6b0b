// SPDX-License-Identifier: GPL-3.0-or-later
// The counter box, the level cards and the final-score panels, read back from what they draw.
#include "ui/game_panels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "state/game.h"
#include "flow/game_looks.h"
#include "flow/game_reset.h"
#include "flow/mode_clock.h"
#include "ui/drawn_frame.h"

namespace flumox {
namespace {

using testing::Centred;
using testing::DrawnLine;
using testing::PlacedSprite;

// The tints the panels are expected to draw with, compared against the first vertex's diffuse
// value of each glyph quad, which is how Lines() splits runs of text.
constexpr uint32_t kYellow = 0xFFFF00, kPurple = 0xC000C0, kCyan = 0x00FFFF, kGreen = 0x00FF00;

struct PanelsTest : testing::DrawnFrameTest {};

// CounterText alone, with nothing drawn: arcade cases read as minutes and seconds (85 gives 1:25),
// frantic cases halve the value, round up and pad to two digits (15 gives 08, 1 gives 01), and
// zero stays 00.
TEST_F(PanelsTest, CounterReadsMissesHalfSecondsRoundedUpAndTheLevelClock) {
  struct Case {
    GameModeId mode;
    int32_t value;
    const char* text;
  } cases[] = {
      {kModeArcade, 61, "1:01"}, {kModeArcade, 60, "1:00"}, {kModeArcade, 59, "0:59"}, {kModeArcade, 9, "0:09"},
      {kModeArcade, 8, "0:08"},  {kModeArcade, 1, "0:01"},  {kModeArcade, 85, "1:25"}, {kModeArcade, 300, "5:00"},
      {kModeFrantic, 20, "10"},  {kModeFrantic, 15, "08"},  {kModeFrantic, 2, "01"},   {kModeFrantic, 1, "01"},
      {kModeFrantic, 0, "00"},   {kModePuzzle, 99, "09"},   {kModePuzzle, 33, "03"},
  };
  for (const Case& c : cases) {
    game.app.GameMode = c.mode;
    // Writes one value into all three counters, so a case holds whichever field its mode reads;
    // every case value fits in int16_t.
    game.state.LevelTimer = game.state.AddInCountdown = game.state.MissDigits = static_cast<int16_t>(c.value);
    // The mode and value are streamed so a failing case can be told from the others in the table.
    EXPECT_EQ(CounterText(game), c.text) << "mode " << c.mode << ", " << c.value;
  }
}

// The counter box is drawn after UpdateCounter, and the warning light shows only once
// SetWarningGlow turns it on.
TEST_F(PanelsTest, CounterTextIsCentredInTheBoxAndTheLightFlashesOverIt) {
  game.app.GameMode = kModeArcade;
  game.state.LevelTimer = 59;
  UpdateCounter(game);
  DrawCounter(game);
  // Large text is upper-cased by Centred, and its pen is 102 minus half the width of "0:59" in
  // large glyphs.
  EXPECT_EQ(Lines(), std::vector<DrawnLine>{Centred("0:59", 102, 336, kYellow)});
  // With the glow still off, the sheet has no quad at all, not even a hidden one.
  EXPECT_TRUE(Placed(game.res.WarningGlow).empty());

  SetWarningGlow(game, true);
  std::vector<int32_t> frames;
  // Clear() before each frame leaves only that frame's quads, so Placed sees exactly one glow and
  // back() is this frame's last quad.
  for (int frame = 0; frame < 40; ++frame) {
    Clear();
    UpdateCounter(game);
    DrawCounter(game);
    const std::vector<PlacedSprite> glow = Placed(game.res.WarningGlow);
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(glow[0].x, 74);
    EXPECT_EQ(glow[0].y, 318);
    // The last quad is a large-font glyph, so the text is drawn after the light and lies on top of
    // it.
    EXPECT_EQ(device->quads.back().texture, game.res.LargeFontSprite.Texture()) << "text over the light";
    frames.push_back(glow[0].frame);
  }
  // At 0.3 a frame the light steps every fourth frame, through 0 to 6 and round again.
  EXPECT_EQ(frames[3], 2);
  EXPECT_EQ(frames[19], 6);
  // Frame 0 at index 23, after 6 at index 19, shows the cycle wrapping straight from 6 back to 0.
  EXPECT_EQ(frames[23], 0);
  // Over all 40 frames the light never goes past frame 6.
  EXPECT_EQ(*std::max_element(frames.begin(), frames.end()), 6);
}

// Works on a bare GameState: with step 1, each call moves TitleBobY one pixel from the base it is
// given, turning at ten pixels either side, so one full swing lasts 40 calls.
TEST(BobTitle, SwingsTenPixelsEitherSideInFortyFramesAndRestartsAtItsBase) {
  GameState s;
  s.TitleBobStep = 1;
  std::vector<int32_t> ys;
  for (int frame = 0; frame < 41; ++frame) {
    BobTitle(s, 151);
    ys.push_back(s.TitleBobY);
  }
  EXPECT_EQ(s.TitleBobBase, 151);
  // The first call takes 151 as its base and has already moved one pixel down, to 152.
  EXPECT_EQ(ys[0], 152);
  EXPECT_EQ(ys[9], 161);   // base + 10, and it turns
  EXPECT_EQ(ys[10], 160);
  EXPECT_EQ(ys[29], 141);  // base - 10 twenty frames later
  EXPECT_EQ(ys[39], 151);
  EXPECT_EQ(ys[40], ys[0]);
  // Every call moves exactly one pixel, so the turns never hold a position for two frames.
  for (size_t i = 1; i < ys.size(); ++i) EXPECT_EQ(std::abs(ys[i] - ys[i - 1]), 1) << i;

  // A restart keeps the direction it was moving in.
  for (int frame = 0; frame < 15; ++frame) BobTitle(s, 151);
  ASSERT_EQ(s.TitleBobStep, -1);
  // With TitleBobY zeroed and a new base of 55, the next call starts again from 55 and takes one
  // step up, giving 54.
  s.TitleBobY = 0;
  BobTitle(s, 55);
  EXPECT_EQ(s.TitleBobY, 54);
}

// Each CountBonus call raises BonusShown by 1000 and clamps it to EndBonus: 0, 1000, 2000, then
// 2500 and held there; a count above the bonus drops to it in one call.
TEST(CountBonus, ClimbsAThousandAFrameAndStopsAtTheBonus) {
  struct Case {
    int32_t shownBefore, endBonus;
    std::vector<int32_t> shown;  // after each frame
  } cases[] = {
      {0, 2500, {1000, 2000, 2500, 2500}},
      {0, 0, {0, 0}},
      {0, 1000, {1000, 1000}},
      {5000, 2500, {2500}},  // a stale count never shows more than the bonus
  };
  for (const Case& c : cases) {
    GameState s;
    s.BonusShown = c.shownBefore;
    s.EndBonus = c.endBonus;
    std::vector<int32_t> shown;
    for (size_t i = 0; i < c.shown.size(); ++i) {
      CountBonus(s);
      shown.push_back(s.BonusShown);
    }
    // Only endBonus is streamed; it is distinct in every case except the first and last, which
    // differ in shownBefore.
    EXPECT_EQ(shown, c.shown) << c.endBonus;
  }
}

// Game_Reset sets up the first easy arcade level, and BobCardTitle moves the title before the card
// is drawn.
TEST_F(PanelsTest, FirstEasyArcadeLevelCard) {
  game.app.GameMode = kModeArcade;
  game.app.Difficulty = 1;
  Game_Reset(game);
  BobCardTitle(game);
  DrawLevelStart(game);
  const std::vector<PlacedSprite> left = Placed(game.res.GetReadyLeft), right = Placed(game.res.GetReadyRight);
  ASSERT_EQ(left.size(), 1u);
  ASSERT_EQ(right.size(), 1u);
  // The two halves of the get-ready graphic sit on one row, 254 pixels apart.
  EXPECT_EQ(std::pair(left[0].x, left[0].y), std::pair(205, 126));
  EXPECT_EQ(std::pair(right[0].x, right[0].y), std::pair(459, 126));
  // The small "Click to Start" line is not upper-cased by Centred, unlike the three large lines
  // above it.
  EXPECT_EQ(Lines(), (std::vector<DrawnLine>{
                         Centred("Level 1", 415, 152, kGreen),
                         Centred("Clear this level", 415, 196, kPurple),
                         Centred("In 1:25!", 415, 241, kCyan),
                         Centred("Click to Start", 415, 281, kYellow, true),
                     }));
}

// Level 7 is finished, so the small prompt names level 8; the bonus and points lines are centred
// five pixels left of the others.
TEST_F(PanelsTest, LevelCompleteCard) {
  game.screen.PraiseText = "Superb";
  game.state.TimeBonus = 1200;
  game.state.LevelPoints = 3450;
  game.state.ArcadeLevel = 7;
  game.state.TitleBobStep = -1;
  BobCardTitle(game);
  DrawLevelComplete(game);
  EXPECT_EQ(Placed(game.res.GetReadyLeft).size(), 1u);
  EXPECT_EQ(Placed(game.res.GetReadyRight).size(), 1u);
  EXPECT_EQ(Lines(), (std::vector<DrawnLine>{
                         Centred("Superb", 415, 150, kYellow),
                         Centred("Time Bonus: 1200", 410, 191, kCyan),
                         Centred("You scored", 415, 221, kPurple),
                         Centred("3450 Points!", 410, 251, kCyan),
                         Centred("Click to Start to Level 8", 415, 286, kYellow, true),
                     }));
}

// Clocks and glow start switched on, and the bonus counter starts at zero, so each test can see
// whether the panel turns them off and how far the bonus has counted.
struct FinalScoreTest : PanelsTest {
  FinalScoreTest() {
    GameState& s = game.state;
    s.ShowingFinalScore = true;
    s.ScoreBeforeBonus = 48200;
    s.EndBonus = 2500;
    s.BonusShown = 0;
    s.TotalLaunches = 37;
    s.TotalHits = 21;
    s.TimeBonus = 900;
    s.LevelPoints = 6100;
    SetModeTimers(game, true);
    SetWarningGlow(game, true);
  }
  // One frame of the panel: quads are cleared, then the update runs before the drawing, and the
  // text drawn is returned.
  std::vector<DrawnLine> Frame() {
    Clear();
    UpdateFinalScore(game);
    DrawFinalScore(game);
    return Lines();
  }
};

// In puzzle mode the clocks and the glow go off on the first frame; the shown bonus counts up by
// 1000 a frame and is added to the score: 48200 + 1000 = 49200, then 2000, then 2500, which gives
// 50700.
TEST_F(FinalScoreTest, PuzzlePanelStopsTheClocksAndCountsTheBonusUp) {
  game.app.GameMode = kModePuzzle;
  std::vector<DrawnLine> lines = Frame();
  EXPECT_FALSE(game.state.tmrLevel.Enabled);
  EXPECT_FALSE(game.state.tmrAddin.Enabled);
  EXPECT_FALSE(game.res.WarningGlow.Active);
  EXPECT_FALSE(game.state.WarningGlowOn);
  EXPECT_EQ(Placed(game.res.SelectionSprite), (std::vector<PlacedSprite>{{3, 194, 8, 433, 436}}));
  // The backdrop is the first quad of the frame, so every line of text is drawn over it.
  EXPECT_EQ(device->quads.front().texture, game.res.SelectionSprite.Texture()) << "backdrop under the text";
  EXPECT_EQ(lines, (std::vector<DrawnLine>{
                       Centred("You did it!!", 410, 56, kYellow),
                       Centred("Your Score", 410, 105, kPurple),
                       Centred("48200", 410, 135, kYellow),
                       Centred("Total Shots", 410, 165, kCyan),
                       Centred("37", 410, 195, kYellow),
                       Centred("Pops", 410, 225, kPurple),
                       Centred("21", 410, 255, kYellow),
                       Centred("Bonus Points!", 410, 285, kCyan),
                       Centred("1000", 410, 315, kYellow),
                       Centred("Final Score!", 410, 345, kPurple),
                       Centred("49200", 410, 375, kYellow),
                       Centred("(Click to return to game)", 410, 412, kCyan, true),
                   }));
  lines = Frame();
  EXPECT_EQ(lines[8], Centred("2000", 410, 315, kYellow));
  lines = Frame();
  EXPECT_EQ(lines[8], Centred("2500", 410, 315, kYellow));
  EXPECT_EQ(lines[10], Centred("50700", 410, 375, kYellow));
}

// Arcade keeps the level clock and the glow running. A bonus of 100000 still shows only 1000 after
// one frame, and the final line is 48200 + 1000.
TEST_F(FinalScoreTest, ArcadePanelLeavesTheClocksAlone) {
  game.app.GameMode = kModeArcade;
  game.state.EndBonus = 100000;
  const std::vector<DrawnLine> lines = Frame();
  EXPECT_TRUE(game.state.tmrLevel.Enabled);
  EXPECT_TRUE(game.state.WarningGlowOn);
  EXPECT_EQ(Placed(game.res.SelectionSprite), (std::vector<PlacedSprite>{{3, 194, 8, 433, 436}}));
  EXPECT_EQ(lines, (std::vector<DrawnLine>{
                       Centred("You did it!!", 410, 56, kYellow),
                       Centred("Time Bonus: 900", 410, 105, kCyan),
                       Centred("You scored", 410, 135, kPurple),
                       Centred("6100 Points!", 410, 165, kCyan),
                       Centred("End Game Bonus!", 410, 215, kGreen),
                       Centred("1000", 410, 245, kYellow),
                       Centred("Final Score!", 410, 275, kPurple),
                       Centred("49200", 410, 305, kYellow),
                       Centred("(Click to return to game)", 410, 412, kCyan, true),
                   }));
}

// With the panel down, neither call draws a quad, stops a clock or counts the bonus, in either
// mode.
TEST_F(FinalScoreTest, NothingWhileThePanelIsDown) {
  game.state.ShowingFinalScore = false;
  for (GameModeId mode : {kModePuzzle, kModeArcade}) {
    game.app.GameMode = mode;
    EXPECT_TRUE(Frame().empty()) << mode;
    EXPECT_TRUE(device->quads.empty()) << mode;
    EXPECT_TRUE(game.state.tmrLevel.Enabled) << mode;
    EXPECT_TRUE(game.state.WarningGlowOn) << mode;
    EXPECT_EQ(game.state.BonusShown, 0) << mode;
  }
}

}  // namespace
}  // namespace flumox
