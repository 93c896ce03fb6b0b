// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzle: the miss cycle and its pushes, points by colours left, the last colour, the end bonus.
#include "board/match_finding.h"
#include "flow/board_filling.h"
#include "flow/game_flow.h"
#include "flow_fixture.h"

namespace flumox::testing {
namespace {

using Puzzle = FlowTest;

// On Easy the cycles allow 9, 8, ... 1 misses, each ending in a push of new pieces; after the
// cycle of one the stage goes up, the backdrop moves on and the cycles start again at 9.
TEST_F(Puzzle, MissCycleOnEasyThroughAStageChange) {
  NewGame(kModePuzzle, 1);
  Play();
  GameState& s = game.state;
  int misses = 0;
  for (int16_t cycle = 9; cycle >= 1; --cycle) {
    SCOPED_TRACE(::testing::Message() << "cycle " << cycle);
    ASSERT_EQ(s.MissCycle, cycle);
    ASSERT_EQ(s.MissesLeft, cycle);
    for (int16_t left = cycle - 1; left >= 1; --left) {
      CountMiss(game);
      ++misses;
      EXPECT_EQ(s.MissesLeft, left);
      EXPECT_EQ(s.MissDigits, left * 10 + cycle);
      EXPECT_FLOAT_EQ(s.BarTarget, static_cast<float>(left) / cycle);
      EXPECT_EQ(s.WarningGlowOn, left == 1);
    }
    const int32_t pieces = game.board.Tiles->Count();
    SoundsPlayed();
    CountMiss(game);
    ++misses;
    // Six colours left: four pieces are pushed in.
    EXPECT_EQ(game.board.Tiles->Count(), pieces + 4);
    EXPECT_TRUE(Has(SoundsPlayed(), kSlotAddTiles));
    EXPECT_EQ(s.BarTarget, 1.0f);
    RunUntilIdle();
  }
  EXPECT_EQ(misses, 45);
  EXPECT_EQ(s.TotalMisses, 45);
  EXPECT_EQ(s.PuzzleStage, 2);
  EXPECT_EQ(s.Backdrop, 2);
  EXPECT_EQ(s.MissCycle, 9);
  EXPECT_EQ(s.MissesLeft, 9);
  EXPECT_EQ(s.MissDigits, 99);
  EXPECT_FALSE(s.WarningGlowOn);
  EXPECT_EQ(game.screen.ActiveInterface, ifGame);
}

TEST_F(Puzzle, ThePushGrowsTenPiecesLessOneForEachColourLeft) {
  for (int16_t colors = 2; colors <= 6; ++colors) {
    NewGame(kModePuzzle, 3);
    Play();
    game.board.Tiles.emplace();
    game.board.ActiveColors = {};
    for (int16_t c = 1; c <= colors; ++c) game.board.ActiveColors.Add(c, ColorKey(c));
    game.state.MissesLeft = 1;
    CountMiss(game);
    EXPECT_EQ(game.board.Tiles->Count(), 10 - colors) << colors << " colours";
    EXPECT_EQ(game.state.MissCycle, 4);
    EXPECT_EQ(game.state.MissDigits, 44);
  }
}

TEST_F(Puzzle, PointsPerPieceGrowAsColoursGo) {
  NewGame(kModePuzzle, 2);
  const std::pair<int16_t, int32_t> cases[] = {{6, 50}, {5, 100}, {4, 150}, {3, 200}, {2, 250}};
  for (const auto& [colors, points] : cases) {
    game.board.ActiveColors = {};
    for (int16_t c = 1; c <= colors; ++c) game.board.ActiveColors.Add(c, ColorKey(c));
    MessageQueue queue;
    SetPuzzlePoints(game, queue);
    EXPECT_EQ(game.state.PointsPerPiece, points) << colors << " colours";
    EXPECT_TRUE(queue.empty());
  }
  // No colour left changes nothing.
  game.board.ActiveColors = {};
  MessageQueue queue;
  SetPuzzlePoints(game, queue);
  EXPECT_EQ(game.state.PointsPerPiece, 250);
}

// One colour left: three misses once per game, and the third miss ends the game although
// pieces could still be pushed in.
TEST_F(Puzzle, TheLastColourGivesThreeMissesOnce) {
  NewGame(kModePuzzle, 1);
  Play();
  game.board.Tiles.emplace();
  LayLayoutString(game, "341|342|343|344|350|351");
  game.board.ActiveColors = {};
  game.board.ActiveColors.Add(tcRed, ColorKey(tcRed));
  GameState& s = game.state;
  s.MissesLeft = 6;
  MessageQueue queue;
  SetPuzzlePoints(game, queue);
  EXPECT_EQ(s.PointsPerPiece, 300);
  EXPECT_EQ(s.MissesLeft, 3);
  EXPECT_EQ(s.MissCycle, 3);
  EXPECT_EQ(s.MissDigits, 33);
  EXPECT_TRUE(s.LastColorWarned);
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0].text, "Only 3 misses left!");
  EXPECT_EQ(queue[0].color, 0xFF0000);

  // Once only.
  CountMiss(game);
  queue.clear();
  SetPuzzlePoints(game, queue);
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(s.MissesLeft, 2);

  CountMiss(game);
  EXPECT_TRUE(s.WarningGlowOn);
  SoundsPlayed();
  CountMiss(game);
  EXPECT_EQ(game.screen.ActiveInterface, ifGameOver);
  EXPECT_FALSE(game.screen.GameRunning);
  EXPECT_EQ(CountState(tsGrowing), 0) << "no push when the game is lost";
  EXPECT_EQ(CountState(tsFalling), 6);
  const auto played = SoundsPlayed();
  EXPECT_TRUE(Has(played, kSlotExplode));
  EXPECT_TRUE(Has(played, kSlotGameOver));
  EXPECT_FALSE(Has(played, kSlotAddTiles));
}

struct BonusCase {
  int32_t score, launches, hits, bonus;
};

TEST_F(Puzzle, ClearingTheBoardPaysTheEndBonus) {
  const BonusCase cases[] = {
      {10000, 20, 10, 630000},  // (10000 + 1250000) x 0.5
      {1, 2, 1, 626},           // 625.5 goes to the even neighbour
      {3, 2, 1, 1876},          // 1876.5 likewise
      {5000, 40, 40, 317500},
      {2500, 0, 0, 0},          // no launch counted (scripted play): no bonus, no division by zero
  };
  for (const BonusCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.score << " points, " << c.launches << " launches");
    NewGame(kModePuzzle, 1);
    Play();
    GameState& s = game.state;
    s.Score = c.score;
    s.TotalLaunches = c.launches;
    s.TotalHits = c.hits;
    s.WarningGlowOn = true;
    SoundsPlayed();
    BoardCleared(game);
    EXPECT_EQ(s.EndBonus, c.bonus);
    EXPECT_EQ(s.ScoreBeforeBonus, c.score);
    EXPECT_EQ(s.Score, c.score + c.bonus);
    EXPECT_TRUE(s.ShowingFinalScore);
    EXPECT_FALSE(game.screen.GameRunning);
    EXPECT_FALSE(s.WarningGlowOn);
    EXPECT_TRUE(Has(SoundsPlayed(), kSlotMusicEnd));
  }
}

}  // namespace
}  // namespace flumox::testing
