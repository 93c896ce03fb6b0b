// SPDX-License-Identifier: GPL-3.0-or-later
// The tile pass: shots, pushes and stops in every direction, growing, falling and launching.
#include <gtest/gtest.h>

#include "audio/sound_slots.h"
#include "board_fixture.h"

namespace flumox::testing {
namespace {

using Motion = BoardTest;

TEST_F(Motion, ShotsComeToRestOnWholeCells) {
  struct Case {
    const char* name;
    const char* layout;
    int16_t launcher;
    const char* after;
  };
  const Case cases[] = {
      {"empty lane, from the top", "", 1, "373"},
      {"empty lane, from the bottom", "", 10, "31"},
      {"empty lane, from the left", "", 19, "39"},
      {"empty lane, from the right", "", 28, "31"},
      {"push down to the edge", "510", 1, "364|573"},
      {"push up to the edge", "564", 10, "51|310"},
      {"push right to the edge", "52", 19, "38|59"},
      {"push left to the edge", "58", 28, "51|32"},
      {"push down to a piece", "510|555", 1, "337|546|555"},
      {"push up to a piece", "564|519", 10, "519|528|337"},
      {"push right to a piece", "52|56", 19, "34|55|56"},
      {"push that cannot move", "510|519", 1, "31|510|519"},
      {"stop at a Blocker", "719", 1, "310|719"},
      {"a Blocker holds the pushed piece", "510|719", 1, "31|510|719"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.board.KeyCounter = 0;
    Lay(c.layout);
    Fire(c.launcher);
    EXPECT_TRUE(game.board.ShotMoving);
    RunUntilIdle();
    EXPECT_FALSE(game.board.ShotMoving);
    EXPECT_TRUE(game.board.TrailsHoming);
    EXPECT_EQ(RestingLayout(), c.after);
    EXPECT_EQ(CountState(tsMoving), 0);
  }
}

// Whatever the frame rate, a shot still pushes the first piece it meets and everything comes
// to rest on whole cells: the 2-pixel sweep finds the piece even when a frame's step is
// larger than the gap, and the step is clamped to a cell's width.
TEST_F(Motion, ShotsAtAnyFrameRateRestOnWholeCells) {
  struct Case {
    GameModeId mode;
    float timeScale;  // speeds 4, 10.4, 13, 20, 31.2 and 39 (clamped to 32) pixels a pass
  };
  const Case cases[] = {{kModePuzzle, 0.5f}, {kModePuzzle, 1.3f}, {kModeFrantic, 1.3f},
                        {kModeArcade, 2.0f}, {kModePuzzle, 3.9f}, {kModeFrantic, 3.9f}};
  struct Shot {
    const char* layout;
    int16_t launcher;
    const char* after;
  };
  const Shot shots[] = {
      {"", 1, "373"},
      {"510|555", 1, "337|546|555"},
      {"52|56", 19, "34|55|56"},
      {"564|519", 10, "519|528|337"},
      {"58", 28, "51|32"},
      {"510|519", 1, "31|510|519"},
      {"719", 1, "310|719"},
  };
  for (const Case& c : cases) {
    for (const Shot& shot : shots) {
      SCOPED_TRACE(std::to_string(c.timeScale) + " " + shot.layout);
      SetMode(c.mode, c.timeScale);
      Lay(shot.layout);
      Fire(shot.launcher);
      RunUntilIdle();
      EXPECT_FALSE(game.board.ShotMoving);
      EXPECT_EQ(RestingLayout(), shot.after);
      EXPECT_EQ(CountState(tsMoving), 0);
    }
  }
}

// Frantic drops pieces in while a shot is under way. A shot that meets one before it has
// grown to full size must still leave both on whole cells, as if the cell were already full.
TEST_F(Motion, APieceMetWhileGrowingTakesItsWholeCell) {
  struct Case {
    const char* name;
    const char* layout;
    int32_t growingCell;
    int16_t launcher;
    int32_t passesAhead;  // passes the shot is from the growing piece's cell when it appears
    const char* after;
  };
  const Case cases[] = {
      {"pushed down to the edge just after it appears", "", 37, 1, 1, "364|273"},
      {"pushed down to the edge half grown", "", 37, 1, 3, "364|273"},
      {"pushed right to the edge", "", 5, 19, 2, "38|29"},
      {"stopped on, it cannot move", "573", 64, 1, 2, "355|264|573"},
      {"pushed up to a piece", "519", 46, 10, 2, "519|228|337"},
  };
  for (const GameModeId mode : {kModePuzzle, kModeFrantic}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (mode == kModeFrantic ? " (Frantic)" : " (Puzzle)"));
      SetMode(mode);
      game.board.KeyCounter = 0;
      Lay(c.layout);
      Fire(c.launcher);
      const cSprite& shot = game.board.Tiles->At(game.board.Tiles->Count());
      const Rect& cell = game.board.CellRects[c.growingCell];
      const int32_t ahead = static_cast<int32_t>(game.clock.TileSpeed) * c.passesAhead + kTileSize;
      int passes = 0;
      while (passes++ < 200 && std::abs(shot.LocationX - cell.left) + std::abs(shot.LocationY - cell.top) > ahead)
        UpdateTiles(game);
      AddGrowing(c.growingCell);
      RunUntilIdle();
      EXPECT_EQ(RestingLayout(), c.after);
      EXPECT_EQ(CountState(tsGrowing), 0);
    }
  }
}

TEST_F(Motion, LaunchMakesTheMovingPieceItsTrailAndSound) {
  struct Case {
    int16_t kind;
    int32_t dotColor;
  };
  for (const Case& c : {Case{tcRed, 0xFF0000}, Case{tcBlaster, 0x00FF00}, Case{tcWildCard, 0xFFFFFF},
                        Case{tcBomb, 0xFF0000}}) {
    SCOPED_TRACE(c.kind);
    Lay("");
    game.board.MouseArrows.emplace();
    SoundsPlayed();
    const int32_t launches = game.state.TotalLaunches;
    LaunchNewTile(game, 267.0f, 39.0f, c.kind, dirDown);
    const cSprite& tile = game.board.Tiles->At(game.board.Tiles->Count());
    EXPECT_EQ(tile.LocationX, 267);
    EXPECT_EQ(tile.LocationY, 39);
    EXPECT_EQ(tile.VelocityY(), kPuzzleTileSpeed);
    EXPECT_TRUE(tile.Launching);
    EXPECT_EQ(game.state.TotalLaunches, launches + 1);
    EXPECT_FALSE(game.board.MouseArrows);
    EXPECT_EQ(SoundsPlayed(), std::vector<int32_t>{kSlotLaunch});
    ASSERT_EQ(game.board.Trails->Count(), 5);
    const cSprite& dot = game.board.Trails->Item("K1");
    EXPECT_EQ(dot.LocationX, 275);
    EXPECT_EQ(dot.LocationY, 39);
    EXPECT_EQ(dot.Color, c.dotColor);
    EXPECT_EQ(dot.Follower, tile.Index);
    EXPECT_EQ(game.board.Trails->Item("K5").FrameCurrent, 5);
  }
  Lay("");
  game.state.TutorialRunning = true;
  const int32_t launches = game.state.TotalLaunches;
  LaunchNewTile(game, 267.0f, 39.0f, tcRed, dirDown);
  EXPECT_EQ(game.state.TotalLaunches, launches);
}

TEST_F(Motion, GrowingPiecesTakeTheirPassesThenReloadTheLaunchers) {
  struct Case {
    GameModeId mode;
    float timeScale;
    int passes;
    int32_t firstX;  // after one pass, from 282 (cell 37's centre)
  };
  const Case cases[] = {
      {kModePuzzle, 1.0f, 16, 281},
      {kModeFrantic, 1.0f, 8, 280},
      {kModePuzzle, 1.5f, 11, 280},  // 3 px a pass: 282 - 1.5 rounds to the even 280
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passes);
    SetMode(c.mode, c.timeScale);
    Lay("281");
    const cSprite& grown = AddGrowing(37);
    Launcher(5).Active = false;
    int passes = 0;
    while (grown.Tile_State() == tsGrowing && passes < 50) {
      UpdateTiles(game);
      if (++passes == 1) {
        EXPECT_EQ(grown.LocationX, c.firstX);
      }
      if (grown.Tile_State() == tsGrowing) {
        EXPECT_TRUE(game.board.TilesGrowing);
        EXPECT_FALSE(Launcher(5).Active);
      }
    }
    EXPECT_EQ(passes, c.passes);
    EXPECT_EQ(RestingLayout(), "237|281");
    EXPECT_EQ(grown.Width, 32);
    EXPECT_FALSE(game.board.TilesGrowing);
    EXPECT_TRUE(Launcher(5).Active);  // the pass that finished the growth reloaded them
  }
}

TEST_F(Motion, FallingPiecesAccelerateAndLeaveBelowTheBoard) {
  SetMode(kModeFrantic, 2.0f);
  // The mode clock stands still, so the board's call for an add-in stays to be seen.
  game.screen.GameRunning = false;
  Lay("373");
  cSprite& t = game.board.Tiles->At(1);
  AddSparkle(game, t);
  t.SetTile_State(tsFalling);
  t.Tile_Color = tcNone;
  t.SetVelocityY(-5);
  UpdateTiles(game);
  EXPECT_EQ(t.LocationY, 336);
  EXPECT_FLOAT_EQ(t.VelocityY(), -4.2f);
  UpdateTiles(game);
  EXPECT_EQ(t.LocationY, 332);  // 331.8 to the nearest pixel
  // The piece is dropped in the pass that takes it below the board, not before: read it
  // while it is there.
  int32_t lastY = t.LocationY;
  int passes = 2;
  while (game.board.Tiles->Count() > 0 && passes < 100) {
    lastY = game.board.Tiles->At(1).LocationY;
    UpdateTiles(game);
    ++passes;
  }
  EXPECT_EQ(game.board.Tiles->Count(), 0);
  EXPECT_LT(lastY, 437);
  EXPECT_EQ(game.board.Sparkles.Count(), 0);
  EXPECT_TRUE(game.state.AddInPending);  // Frantic refills an emptied board at once
}

}  // namespace
}  // namespace flumox::testing
