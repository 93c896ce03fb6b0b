// SPDX-License-Identifier: GPL-3.0-or-later
// Frantic's clock: add-ins on a countdown, postponed while the board moves, and level-ups;
// the window timers and their ticks.
#include "app/main_loop.h"
#include "board/launchers.h"
#include "board/launching.h"
#include "flow/game_flow.h"
#include "flow_fixture.h"

namespace flumox::testing {
namespace {

using Frantic = FlowTest;

TEST_F(Frantic, TheFirstAddInComesOnTheFirstFrameOfPlay) {
  NewGame(kModeFrantic, 1);
  Play();
  // Draining the sounds here means the check below sees only what this first frame played.
  SoundsPlayed();
  Frame();
  // On Easy an add-in grows four pieces, and the countdown restarts at the interval of 20.
  EXPECT_EQ(CountState(tsGrowing), 4);
  EXPECT_FALSE(game.state.AddInPending);
  EXPECT_EQ(game.state.AddInCountdown, 20);
  EXPECT_TRUE(Has(SoundsPlayed(), kSlotAddTiles));
}

TEST_F(Frantic, AnAddInWaitsWhileAShotMovesAndThenComesAFullIntervalLater) {
  NewGame(kModeFrantic, 1);
  Play();
  RunUntilIdle();
  // RunUntilIdle lets the opening add-in finish, so the board holds exactly its four pieces before
  // the shot.
  const int32_t before = game.board.Tiles->Count();
  ASSERT_EQ(before, 4);

  // Fire a launcher whose lane is open, and let the add-in fall due while the piece travels.
  int16_t n = 1;
  while (!game.board.Shooters.Item(Key(n)).Active) ++n;
  // The loop above picks the lowest-numbered active launcher, so the shot starts moving.
  FireLauncher(game, n);
  ASSERT_TRUE(game.board.ShotMoving);
  // A countdown of 0 makes the add-in fall due on the next frame, while ShotMoving is still true.
  game.state.AddInCountdown = 0;
  Frame();
  EXPECT_TRUE(game.state.AddInPending);
  EXPECT_EQ(game.state.AddInCountdown, 20) << "the countdown starts over while the add-in waits";
  EXPECT_EQ(CountState(tsGrowing), 0);

  int frames = 0;
  // The 600-frame cap makes a shot that never stops fail the test instead of hanging it.
  while (game.board.ShotMoving && frames++ < 600) {
    Frame();
    if (game.board.ShotMoving) {
      EXPECT_EQ(CountState(tsGrowing), 0);
    }
  }
  // The held add-in may land on the frame the shot stops or on the one after, so one more frame is
  // allowed.
  if (CountState(tsGrowing) == 0) Frame();
  EXPECT_EQ(CountState(tsGrowing), 4);
  EXPECT_FALSE(game.state.AddInPending);
  // At least 19 rather than 20 allows for one add-in tick between the add-in and this check.
  EXPECT_GE(game.state.AddInCountdown, 19) << "a full interval to the next add-in";
}

TEST_F(Frantic, TheGlowWarnsOneSecondBeforeAnAddIn) {
  NewGame(kModeFrantic, 1);
  Play();
  Frame();
  // Add-in ticks come every half second (six in three seconds below), so a countdown of 2 is one
  // second away; the glow is off again at 0.
  game.state.AddInCountdown = 3;
  UpdateModeClock(game);
  EXPECT_FALSE(game.state.WarningGlowOn);
  game.state.AddInCountdown = 2;
  UpdateModeClock(game);
  EXPECT_TRUE(game.state.WarningGlowOn);
  EXPECT_TRUE(game.res.WarningGlow.Active);
  game.state.AddInCountdown = 0;
  UpdateModeClock(game);
  EXPECT_FALSE(game.state.WarningGlowOn);
}

struct LevelUpCase {
  int16_t level;
  int32_t interval, count, points;
};

TEST_F(Frantic, LevelUpsShortenTheIntervalAndAddPieces) {
  // Each row shows the interval falling by 2 per level to a floor of 2, the count rising at levels
  // 5 and 9, and the points doubling from level 6.
  const LevelUpCase cases[] = {
      {2, 18, 3, 100}, {3, 16, 3, 100}, {4, 14, 3, 100}, {5, 12, 4, 100}, {6, 10, 4, 200},
      {7, 8, 4, 200},  {8, 6, 4, 200},  {9, 4, 5, 200},  {10, 2, 5, 200}, {11, 2, 5, 200},
      {12, 2, 5, 200}, {13, 2, 5, 200},
  };
  NewGame(kModeFrantic, 1);
  Play();
  Frame();
  for (const LevelUpCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level);
    GameState& s = game.state;
    // A countdown of 100 keeps add-ins out of the way, and a LevelTimer of 0 makes this
    // UpdateModeClock call level up.
    s.AddInCountdown = 100;
    s.LevelTimer = 0;
    SoundsPlayed();
    UpdateModeClock(game);
    EXPECT_EQ(s.FranticLevel, c.level);
    EXPECT_EQ(s.AddInInterval, c.interval);
    EXPECT_EQ(s.AddInCount, c.count);
    EXPECT_EQ(s.PointsPerPiece, c.points);
    EXPECT_EQ(s.LevelTimer, 45);
    // Past level 5 the backdrops cycle: level 7 gives 7 % 5 + 1 = 3, and level 10 gives 1.
    EXPECT_EQ(s.Backdrop, c.level > 5 ? c.level % 5 + 1 : c.level);
    EXPECT_EQ(Colors().size(), c.level >= 6 ? 3u : 2u);
    EXPECT_TRUE(Has(SoundsPlayed(), kSlotFranticUp));
    EXPECT_EQ(PopUpTexts().back(), "Level Up!");
    // At(Count()) reads the newest pop-up, the collection being indexed from 1.
    EXPECT_EQ(game.board.PopUpTexts.At(game.board.PopUpTexts.Count()).LocationX, 200);
  }
}

TEST_F(Frantic, HardStartsAtFiveAndItsFirstLevelUpBringsAThirdColour) {
  NewGame(kModeFrantic, 3);
  Play();
  Frame();
  EXPECT_EQ(game.state.FranticLevel, 5);
  const auto before = Colors();
  game.state.LevelTimer = 0;
  UpdateModeClock(game);
  EXPECT_EQ(game.state.FranticLevel, 6);
  const auto after = Colors();
  ASSERT_EQ(after.size(), 3u);
  // The first two colours stay in place and in order, and the level-up adds a new third colour.
  EXPECT_EQ(std::vector<int16_t>(after.begin(), after.begin() + 2), before);
  EXPECT_NE(after[2], before[0]);
  EXPECT_NE(after[2], before[1]);
  EXPECT_EQ(game.state.PointsPerPiece, 200);
  EXPECT_EQ(game.state.AddInInterval, 10);
}

TEST_F(Frantic, TheBarFollowsTheLevelClock) {
  NewGame(kModeFrantic, 2);
  Play();
  game.state.LevelTimer = 9;
  Frame();
  // The bar is the level clock over the level's 45 seconds, so a LevelTimer of 9 gives 0.2.
  EXPECT_FLOAT_EQ(game.state.BarTarget, 9.0f / 45.0f);
}

using Timers = FlowTest;

TEST_F(Timers, RunOnlyInFranticAndArcadePlayAndTickBetweenFrames) {
  NewGame(kModePuzzle, 1);
  Play();
  EXPECT_FALSE(game.state.tmrLevel.Enabled);
  EXPECT_FALSE(game.state.tmrAddin.Enabled);

  NewGame(kModeFrantic, 1);
  Play();
  ASSERT_TRUE(game.state.tmrLevel.Enabled);
  ASSERT_TRUE(game.state.tmrAddin.Enabled);
  const int32_t level = game.state.LevelTimer;
  const int32_t countdown = game.state.AddInCountdown;
  // Three seconds of frames with the message pump after each: three level ticks, six add-in ticks.
  for (int i = 0; i < 3 * 61 + 10; ++i) {
    // Each step is one frame at 61 fps; 193 frames run a little past three seconds, but not far
    // enough for a fourth level tick.
    h.clock().Advance(VirtualClock::kFrequency / 61);
    PumpMessages(game);
  }
  EXPECT_EQ(game.state.LevelTimer, level - 3);
  EXPECT_EQ(game.state.AddInCountdown, countdown - 6);

  // Leaving play disables both timers, so the five-second jump below changes nothing.
  SetActiveInterface(game, ifGameOver);
  EXPECT_FALSE(game.state.tmrLevel.Enabled);
  EXPECT_FALSE(game.state.tmrAddin.Enabled);
  h.clock().Advance(5 * VirtualClock::kFrequency);
  PumpMessages(game);
  EXPECT_EQ(game.state.LevelTimer, level - 3);
}

TEST_F(Timers, KeepTheirPeriodAtAnyFrameRate) {
  // 500 ms at 61 frames a second is 30.5 frames: the ticks must come 30 and 31 frames apart
  // in turn, not every 31 frames.
  for (const int64_t fps : {61, 30, 45, 144}) {
    // Turning the timers off first keeps the previous rate's timing out of this run.
    SetModeTimers(game, false);  // each rate starts its timers afresh
    NewGame(kModeFrantic, 1);
    Play();
    const int32_t level = game.state.LevelTimer;
    const int32_t countdown = game.state.AddInCountdown;
    const int64_t frame = VirtualClock::kFrequency / fps;
    const int64_t frames = 60 * fps;
    for (int64_t i = 0; i < frames; ++i) {
      h.clock().Advance(frame);
      PumpMessages(game);
    }
    // Truncating the frame length can leave the elapsed time a little under 60 s, so the expected
    // ticks follow the actual elapsed milliseconds.
    const int64_t elapsedMs = frames * frame * 1000 / VirtualClock::kFrequency;
    // These counts match only if each tick carries its remainder forward instead of restarting at
    // the frame that fired it.
    EXPECT_EQ(level - game.state.LevelTimer, elapsedMs / kLevelTimerInterval) << fps << " fps";
    EXPECT_EQ(countdown - game.state.AddInCountdown, elapsedMs / kAddinTimerInterval) << fps << " fps";
  }
}

TEST_F(Timers, TickOnceAfterAStallAndStartAfresh) {
  NewGame(kModeFrantic, 1);
  Play();
  const int32_t countdown = game.state.AddInCountdown;
  // The 123 extra counts move the stall off the old half-second grid, so the next tick shows
  // whether the timer restarted from this pump.
  h.clock().Advance(5 * VirtualClock::kFrequency + 123);
  PumpMessages(game);
  EXPECT_EQ(game.state.AddInCountdown, countdown - 1) << "no burst of the ten missed ticks";
  h.clock().Advance(VirtualClock::kFrequency / 2 - 1);
  PumpMessages(game);
  EXPECT_EQ(game.state.AddInCountdown, countdown - 1);
  // This count completes exactly half a second after the stall's pump, and only now does the
  // second tick come.
  h.clock().Advance(1);
  PumpMessages(game);
  EXPECT_EQ(game.state.AddInCountdown, countdown - 2) << "a full interval after the stall";
}

}  // namespace
}  // namespace flumox::testing
