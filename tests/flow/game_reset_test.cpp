// SPDX-License-Identifier: GPL-3.0-or-later
// Game_Reset: the start values of each mode by difficulty, the cleared counters, the backdrop.
#include "flow/game_looks.h"
#include "flow_fixture.h"

namespace flumox::testing {
namespace {

using GameReset = FlowTest;

// One row of Game_Reset's start values. addInInterval is checked against both AddInInterval and
// AddInCountdown, and levelSeconds against both LevelSeconds and LevelTimer.
struct StartCase {
  GameModeId mode;
  int16_t difficulty;
  int16_t misses, missDigits, franticLevel;
  int32_t addInInterval, addInCount;
  bool addInPending;
  int32_t levelSeconds;
  int16_t arcadeLevel;
  int32_t powerUpInterval;
};

// Each mode fills only its own values. Puzzle gives 9, 7 or 5 misses. Frantic gives a starting
// level of 1, 3 or 5 with add-ins every 20, 16 or 12. Arcade gives the band table's level 1. Every
// other field stays 0.
TEST_F(GameReset, StartValuesByModeAndDifficulty) {
  const StartCase cases[] = {
      {kModePuzzle, 1, 9, 99, 0, 0, 0, false, 0, 0, 0},
      {kModePuzzle, 2, 7, 77, 0, 0, 0, false, 0, 0, 0},
      {kModePuzzle, 3, 5, 55, 0, 0, 0, false, 0, 0, 0},
      {kModeFrantic, 1, 0, 0, 1, 20, 4, true, 45, 0, 0},
      {kModeFrantic, 2, 0, 0, 3, 16, 4, true, 45, 0, 0},
      {kModeFrantic, 3, 0, 0, 5, 12, 4, true, 45, 0, 0},
      {kModeArcade, 1, 0, 0, 0, 0, 0, false, 85, 1, 5},
      {kModeArcade, 2, 0, 0, 0, 0, 0, false, 75, 1, 6},
      {kModeArcade, 3, 0, 0, 0, 0, 0, false, 65, 1, 7},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " difficulty " << c.difficulty);
    // Zeroed before each reset, so an Arcade value cannot be left over from the row before, and
    // the other modes must leave these fields at 0.
    game.state.PowerUpInterval = 0;
    game.state.ArcadeLevel = 0;
    NewGame(c.mode, c.difficulty);
    const GameState& s = game.state;
    EXPECT_EQ(s.MissesLeft, c.misses);
    EXPECT_EQ(s.MissCycle, c.misses);
    EXPECT_EQ(s.MissDigits, c.missDigits);
    EXPECT_EQ(s.FranticLevel, c.franticLevel);
    EXPECT_EQ(s.AddInInterval, c.addInInterval);
    EXPECT_EQ(s.AddInCountdown, c.addInInterval);
    EXPECT_EQ(s.AddInCount, c.addInCount);
    EXPECT_EQ(s.AddInPending, c.addInPending);
    EXPECT_EQ(s.LevelSeconds, c.levelSeconds);
    EXPECT_EQ(s.LevelTimer, c.levelSeconds);
    EXPECT_EQ(s.ArcadeLevel, c.arcadeLevel);
    EXPECT_EQ(s.PowerUpInterval, c.powerUpInterval);
    // Arcade swaps in its own overlay. The fixture's distinct texture ids let the comparison tell
    // the two images apart.
    const TextureSlot overlay = c.mode == kModeArcade ? kTextureArcadeOverlay : kTextureMainOverlay;
    EXPECT_EQ(game.res.MainOverlay.Texture(), game.res.Textures[overlay]);
    EXPECT_EQ(s.PointsPerPiece, 50);
    EXPECT_FALSE(game.screen.GameRunning);
    if (c.mode == kModeArcade) {
      EXPECT_EQ(s.TimeBonusPerSecond, 100);
      EXPECT_EQ(s.LevelColors, 2);
      EXPECT_EQ(s.LevelPieces, 8);
      EXPECT_EQ(s.LevelBlockers, 1);
      EXPECT_EQ(s.LevelHoles, 7);
      EXPECT_FALSE(s.BandFinalLevel);
      EXPECT_EQ(game.board.Tiles->Count(), 9);
    }
  }
}

// Difficulty 0 leaves Frantic's per-difficulty values at 0, yet the values that do not depend on
// difficulty are still set. Puzzle at difficulty 4 gets no miss cycle, but its board of 41 tiles
// is still laid.
TEST_F(GameReset, ADifficultyOutsideTheRangeLeavesItsValuesAtZero) {
  NewGame(kModeFrantic, 0);
  EXPECT_EQ(game.state.FranticLevel, 0);
  EXPECT_EQ(game.state.AddInInterval, 0);
  // A Frantic level lasts 45 seconds at every difficulty, and every add-in brings 4 pieces.
  EXPECT_EQ(game.state.LevelSeconds, 45);
  EXPECT_EQ(game.state.LevelTimer, 45);
  EXPECT_EQ(game.state.AddInCount, 4);
  EXPECT_TRUE(game.state.AddInPending);
  NewGame(kModePuzzle, 4);
  EXPECT_EQ(game.state.MissCycle, 0);
  EXPECT_EQ(game.board.Tiles->Count(), 41);
}

// Fills the state as a played game would leave it, then checks that a second reset puts each field
// back to its start value.
TEST_F(GameReset, ClearsTheLastGame) {
  NewGame(kModePuzzle, 1);
  GameState& s = game.state;
  s.Score = 1234;
  s.TotalLaunches = 9;
  s.TotalHits = 3;
  s.LastColorWarned = true;
  s.PuzzleStage = 4;
  s.ScriptAimed = true;
  s.GameId = 77;
  s.BonusShown = 5;
  game.screen.GameRunning = true;
  game.screen.GamePaused = true;
  game.board.ShotMoving = true;
  // Engages the optional trail so the has_value check below proves the reset emptied it.
  game.board.Trails.emplace();
  SetBackdrop(game, 3);
  NewGame(kModePuzzle, 1);
  EXPECT_EQ(s.Score, 0);
  EXPECT_EQ(s.TotalLaunches, 0);
  EXPECT_EQ(s.TotalHits, 0);
  EXPECT_FALSE(s.LastColorWarned);
  EXPECT_EQ(s.PuzzleStage, 1);
  EXPECT_FALSE(s.ScriptAimed);
  EXPECT_FALSE(game.screen.GameRunning);
  EXPECT_FALSE(game.screen.GamePaused);
  EXPECT_FALSE(game.board.ShotMoving);
  EXPECT_FALSE(game.board.Trails.has_value());
  EXPECT_EQ(s.Backdrop, 1);
  EXPECT_EQ(s.BarTarget, 1.0f);
  // Left for the saved game and the final-score panel.
  EXPECT_EQ(s.GameId, 77);
  EXPECT_EQ(s.BonusShown, 5);
  // Keys start over: the first piece of the new board is K1.
  EXPECT_EQ(game.board.Tiles->KeyAt(1), "K1");
}

// Backdrops 1 to 5 show as asked. Each case above five equals n mod 5 plus one, so 6 gives 2, 10
// gives 1 and 15 gives 1.
TEST_F(GameReset, BackdropsWrapRoundAfterTheFifth) {
  const std::pair<int16_t, int16_t> cases[] = {{1, 1}, {5, 5}, {6, 2}, {7, 3}, {9, 5}, {10, 1}, {11, 2}, {15, 1}};
  SetBackdrop(game, 4);
  for (const auto& [n, shown] : cases) {
    SetBackdrop(game, n);
    EXPECT_EQ(game.state.Backdrop, shown) << "n " << n;
    EXPECT_EQ(game.res.BoardBackdrop.Index, std::to_string(shown));
    // Backdrop n uses the nth backdrop texture, counting from kTextureBackdrop1.
    EXPECT_EQ(game.res.BoardBackdrop.Texture(), game.res.Textures[kTextureBackdrop1 - 1 + shown]);
  }
  // The same backdrop again does not grow it in anew.
  game.res.BoardBackdrop.Width = 200;
  // The last case left backdrop 1 showing, and 10 also maps to 1, so the width marker survives. 3
  // is a change, so it starts again at width 1.
  SetBackdrop(game, 10);
  EXPECT_EQ(game.res.BoardBackdrop.Width, 200);
  SetBackdrop(game, 3);
  EXPECT_EQ(game.res.BoardBackdrop.Width, 1);
}

}  // namespace
}  // namespace flumox::testing
