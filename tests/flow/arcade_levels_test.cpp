// SPDX-License-Identifier: GPL-3.0-or-later
// Arcade: the band table, the level clock with its alarm and time-out, clears and level 40.
#include "flow/arcade_levels.h"
#include "flow/game_flow.h"
#include "flow/level_colors.h"
#include "flow_fixture.h"

namespace flumox::testing {
namespace {

using Arcade = FlowTest;

// One expected result of SetArcadeLevel for a level and difficulty. seconds is checked against
// both LevelSeconds and LevelTimer, so a new level starts with a full clock.
struct BandCase {
  int16_t level, difficulty;
  int32_t seconds, powerUpInterval, colors, bonusPerSecond, pointsPerPiece, pieces, blockers, holes;
  bool finalLevel;
  int16_t backdrop;
};

// The rows show the table's shape: at each listed level, difficulties 2 and 3 take 10 and 20
// seconds off difficulty 1 and add one and two to the power-up interval, while every other value
// depends on the level alone. Levels 8, 24 and 40 get the large board of 64 pieces, 14 blockers
// and 3 holes with BandFinalLevel set. Levels 1, 9 and 33 get the small one of 8, 1 and 7.
TEST_F(Arcade, LevelParametersFollowTheBandTable) {
  const BandCase cases[] = {
      {1, 1, 85, 5, 2, 100, 50, 8, 1, 7, false, 1},     {1, 2, 75, 6, 2, 100, 50, 8, 1, 7, false, 1},
      {1, 3, 65, 7, 2, 100, 50, 8, 1, 7, false, 1},     {8, 1, 85, 5, 2, 100, 50, 64, 14, 3, true, 1},
      {8, 2, 75, 6, 2, 100, 50, 64, 14, 3, true, 1},    {8, 3, 65, 7, 2, 100, 50, 64, 14, 3, true, 1},
      {9, 1, 120, 6, 3, 200, 100, 8, 1, 7, false, 2},   {9, 2, 110, 7, 3, 200, 100, 8, 1, 7, false, 2},
      {9, 3, 100, 8, 3, 200, 100, 8, 1, 7, false, 2},   {24, 1, 180, 7, 4, 300, 150, 64, 14, 3, true, 3},
      {24, 2, 170, 8, 4, 300, 150, 64, 14, 3, true, 3}, {24, 3, 160, 9, 4, 300, 150, 64, 14, 3, true, 3},
      {33, 1, 300, 9, 6, 500, 250, 8, 1, 7, false, 5},  {33, 2, 290, 10, 6, 500, 250, 8, 1, 7, false, 5},
      {33, 3, 280, 11, 6, 500, 250, 8, 1, 7, false, 5}, {40, 1, 300, 9, 6, 500, 250, 64, 14, 3, true, 5},
      {40, 2, 290, 10, 6, 500, 250, 64, 14, 3, true, 5}, {40, 3, 280, 11, 6, 500, 250, 64, 14, 3, true, 5},
      // Between the listed levels: the level's place in its band sets the board.
      {26, 2, 230, 9, 5, 400, 200, 16, 2, 7, false, 4}, {31, 1, 240, 8, 5, 400, 200, 56, 12, 7, false, 4},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " difficulty " << c.difficulty);
    // SetArcadeLevel reads the difficulty that SetMode stores in game.app, so it is set again for
    // each row on the one shared game.
    SetMode(kModeArcade, c.difficulty);
    game.state.ArcadeLevel = c.level;
    SetArcadeLevel(game);
    const GameState& s = game.state;
    EXPECT_EQ(s.LevelSeconds, c.seconds);
    EXPECT_EQ(s.LevelTimer, c.seconds);
    EXPECT_EQ(s.PowerUpInterval, c.powerUpInterval);
    EXPECT_EQ(s.LevelColors, c.colors);
    EXPECT_EQ(s.TimeBonusPerSecond, c.bonusPerSecond);
    EXPECT_EQ(s.PointsPerPiece, c.pointsPerPiece);
    EXPECT_EQ(s.LevelPieces, c.pieces);
    EXPECT_EQ(s.LevelBlockers, c.blockers);
    EXPECT_EQ(s.LevelHoles, c.holes);
    EXPECT_EQ(s.BandFinalLevel, c.finalLevel);
    EXPECT_EQ(s.Backdrop, c.backdrop);
  }
}

// Difficulty 0 matches no column of the table. After level 9 at difficulty 1 (120 seconds, 3
// colours) and a clock run down to 3, asking for level 33 keeps every band value and only reloads
// the timer from the LevelSeconds already stored. Level 33's 6 colours never arrive.
TEST_F(Arcade, UnknownDifficultyOnlyRestartsTheClock) {
  SetMode(kModeArcade, 1);
  game.state.ArcadeLevel = 9;
  SetArcadeLevel(game);
  game.state.LevelTimer = 3;
  game.app.Difficulty = 0;
  game.state.ArcadeLevel = 33;
  SetArcadeLevel(game);
  EXPECT_EQ(game.state.LevelColors, 3);
  EXPECT_EQ(game.state.LevelTimer, 120);
}

// The clock runs on window timer ticks between frames; at 10 seconds the alarm sounds and the
// glow comes on; at 0 the board explodes on that very frame and the game is over.
TEST_F(Arcade, AlarmAtTenSecondsThenTheTimeOut) {
  // Level 1 at difficulty 3 allows 65 seconds. Frame advances the virtual clock by a 61st of a
  // second, so the cap of 70 * 61 frames leaves five spare seconds before the loop gives up.
  NewGame(kModeArcade, 3);
  Play();
  ASSERT_TRUE(game.state.tmrLevel.Enabled);
  SoundsPlayed();
  bool alarmSeen = false;
  int frames = 0;
  while (game.screen.ActiveInterface == ifGame && frames < 70 * 61) {
    // Read before the frame, so a sound heard in this frame is tied to the second the clock showed
    // when the frame began.
    const int32_t before = game.state.LevelTimer;
    Frame();
    ++frames;
    const auto played = SoundsPlayed();
    if (Has(played, kSlotAlarm)) {
      EXPECT_EQ(before, 10) << "the alarm sounds in the tenth second only";
      EXPECT_TRUE(game.state.WarningGlowOn);
      EXPECT_TRUE(game.res.WarningGlow.Active);
      alarmSeen = true;
    }
    if (before > 10) {
      EXPECT_FALSE(game.state.WarningGlowOn);
    }
  }
  EXPECT_TRUE(alarmSeen);
  EXPECT_EQ(game.screen.ActiveInterface, ifGameOver);
  // 65 seconds' worth of frames at 61 frames a second, allowing up to two more seconds.
  EXPECT_GE(frames, 65 * 61);
  EXPECT_LE(frames, 67 * 61);
  EXPECT_FALSE(game.screen.GameRunning);
  EXPECT_FALSE(game.state.tmrLevel.Enabled);
  EXPECT_FALSE(game.state.tmrAddin.Enabled);
  EXPECT_FALSE(game.state.WarningGlowOn);
  // stopped holds the slots stopped since the previous SoundsPlayed call, so this shows the alarm
  // was put out by the time the game ended.
  EXPECT_TRUE(Has(stopped, kSlotAlarm));
  EXPECT_EQ(CountState(tsFalling), game.board.Tiles->Count());
  EXPECT_EQ(game.state.BarTarget, 1.0f);
}

// With the clock already at 0, a single UpdateModeClock ends the game and sets boardUpdateEnds,
// which tells the caller not to run the rest of the board update in that frame.
TEST_F(Arcade, TimeOutSkipsTheRestOfTheFrame) {
  NewGame(kModeArcade, 1);
  Play();
  game.state.LevelTimer = 0;
  const ModeClockResult result = UpdateModeClock(game);
  EXPECT_TRUE(result.boardUpdateEnds);
  EXPECT_EQ(game.screen.ActiveInterface, ifGameOver);
}

// Worked numbers at level 1, difficulty 1: 10 seconds left at 100 a second gives a time bonus of
// 1000, raising 5000 to 6000. LevelPoints is the gain since the level began, 6000 - 1000 = 5000,
// bonus included.
TEST_F(Arcade, ClearingALevelPaysTheTimeBonusAndShowsTheCard) {
  NewGame(kModeArcade, 1);
  Play();
  GameState& s = game.state;
  s.Score = 5000;
  s.LevelStartScore = 1000;
  s.LevelTimer = 10;
  UpdateModeClock(game);  // the alarm's second
  ASSERT_TRUE(s.WarningGlowOn);
  SoundsPlayed();
  BoardCleared(game);
  SoundsPlayed();
  EXPECT_EQ(s.TimeBonus, 1000);
  EXPECT_EQ(s.LevelPoints, 5000);
  EXPECT_EQ(s.Score, 6000);
  EXPECT_EQ(game.screen.ActiveInterface, ifLevelComplete);
  EXPECT_EQ(game.screen.LastCardInterface, ifLevelComplete);
  EXPECT_FALSE(s.tmrLevel.Enabled);
  EXPECT_FALSE(s.WarningGlowOn);
  EXPECT_TRUE(Has(stopped, kSlotAlarm));
  // The card stays up with the clock stopped on 10: the alarm does not come back.
  for (int i = 0; i < 61; ++i) Frame();
  EXPECT_FALSE(Has(SoundsPlayed(), kSlotAlarm));
  EXPECT_FALSE(s.WarningGlowOn);

  // The next level takes the score after the bonus as its start score, and restarts the launch
  // count and the 85-second clock for difficulty 1.
  AdvanceLevel(game);
  EXPECT_EQ(s.ArcadeLevel, 2);
  EXPECT_EQ(game.screen.ActiveInterface, ifGetReady);
  EXPECT_EQ(s.LevelStartScore, 6000);
  EXPECT_EQ(s.TotalLaunches, 0);
  EXPECT_EQ(s.LevelTimer, 85);
  EXPECT_EQ(game.board.Tiles->Count(), 16 + 2);
}

// Level 40 at difficulty 2 pays 500 a second, so 30 seconds give 15000. ScoreBeforeBonus is then
// 715000 and LevelPoints is 715000 - 650000 = 65000. The end bonus of 100000 brings the score to
// 815000, and the screen stays on ifGame to show the final score instead of moving to a card.
TEST_F(Arcade, ClearingLevelFortyEndsTheGameWithItsBonus) {
  NewGame(kModeArcade, 2);
  GameState& s = game.state;
  // NewGame lays level 1, so level 40's values and board are set up by hand before play starts.
  s.ArcadeLevel = 40;
  SetArcadeLevel(game);
  Game_InitLevel(game);
  Play();
  s.Score = 700000;
  s.LevelStartScore = 650000;
  s.LevelTimer = 30;
  SoundsPlayed();
  BoardCleared(game);
  EXPECT_EQ(s.TimeBonus, 30 * 500);
  EXPECT_EQ(s.LevelPoints, 65000);
  EXPECT_EQ(s.ScoreBeforeBonus, 715000);
  EXPECT_EQ(s.EndBonus, 100000);
  EXPECT_EQ(s.Score, 815000);
  EXPECT_EQ(s.BonusShown, 0);
  EXPECT_TRUE(s.ShowingFinalScore);
  EXPECT_FALSE(game.screen.GameRunning);
  EXPECT_EQ(game.screen.ActiveInterface, ifGame);
  EXPECT_TRUE(Has(SoundsPlayed(), kSlotMusicEnd));
  EXPECT_FALSE(s.tmrLevel.Enabled);
}

TEST_F(Arcade, AFailedLayoutStepIsTriedAgain) {
  NewGame(kModeArcade, 1);
  EnableLog();
  // The first colour draw overflows; the step is run again and the level is laid.
  game.random.Script({1e10});
  Game_InitLevel(game);
  // The logged error shows the first attempt failed. The 2 colours, the 9 tiles and the full set
  // of launchers show that the repeated step laid level 1 completely.
  EXPECT_NE(LogText().find("Error in Game_InitLevel Err: 6"), std::string::npos);
  EXPECT_EQ(Colors().size(), 2u);
  EXPECT_EQ(game.board.Tiles->Count(), 9);
  EXPECT_EQ(game.board.Shooters.Count(), kLauncherCount);
}

TEST_F(Arcade, AStepThatKeepsFailingIsGivenUp) {
  NewGame(kModeArcade, 1);
  EnableLog();
  // Emptied so that the final count shows the failing step laid no launchers.
  game.board.Shooters = {};
  game.state.LevelColors = 7;  // more colours than there are
  Game_InitLevel(game);
  EXPECT_NE(LogText().find("Error in Game_InitLevel Err: 5"), std::string::npos);
  EXPECT_EQ(game.board.Tiles->Count(), 0);
  EXPECT_EQ(game.board.Shooters.Count(), 0);
}

}  // namespace
}  // namespace flumox::testing
