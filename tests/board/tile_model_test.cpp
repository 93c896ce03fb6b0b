// SPDX-License-Identifier: GPL-3.0-or-later
// The grid and launcher tables, piece kinds and looks, keys, layouts and the knock-off.
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace flumox::testing {
namespace {

using Model = BoardTest;

// Cells are 32-pixel squares with no gap between them. Cell 81 lies 8 steps of 32 right of and
// below cell 1 (267 + 256 = 523). GridRight and GridBottom are cell 81's far edges, and the clip
// rect reaches one pixel past the grid on every side.
TEST_F(Model, GridTablesMatchTheBoard) {
  const BoardState& b = game.board;
  EXPECT_EQ(b.CellRects[1], (Rect{267, 85, 299, 117}));
  EXPECT_EQ(b.CellRects[81], (Rect{523, 341, 555, 373}));
  EXPECT_EQ(b.GridRight, 555);
  EXPECT_EQ(b.GridBottom, 373);
  EXPECT_EQ(b.GridClipRect, (Rect{266, 84, 556, 374}));
}

// Lay("") empties the board, so only the launchers and their tables are checked. The six cases
// cover the top, bottom, left and right sides, including corners of rows and columns.
TEST_F(Model, LaunchersStandAroundTheGridFacingTheirLanes) {
  Lay("");
  struct Case {
    int16_t launcher;
    int32_t x, y;
    int16_t direction;
    Rect body;
    int16_t firstCell, ninthCell;
  };
  const Case cases[] = {
      {1, 267, 39, dirDown, {267, 27, 299, 59}, 1, 73},
      {9, 523, 39, dirDown, {523, 27, 555, 59}, 9, 81},
      {10, 267, 387, dirUp, {267, 399, 299, 431}, 73, 1},
      {19, 221, 85, dirRight, {209, 85, 241, 117}, 1, 9},
      {28, 569, 85, dirLeft, {581, 85, 613, 117}, 9, 1},
      {36, 569, 341, dirLeft, {581, 341, 613, 373}, 81, 73},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.launcher);
    const cSprite& l = Launcher(c.launcher);
    EXPECT_EQ(l.LocationX, c.x);
    EXPECT_EQ(l.LocationY, c.y);
    EXPECT_EQ(l.Direction, c.direction);
    // Each body rect sits 12 pixels further from the grid than the launcher's location. Launcher
    // 1's y of 39 gives a body at 27..59, and launcher 28's x of 569 gives 581..613.
    EXPECT_EQ(game.board.LauncherBodyRects[c.launcher], c.body);
    // Lanes[n][launcher] is the n-th cell the launcher's shot crosses. From the top, column 1 runs
    // from 1 to 73 in steps of 9; from the right, row 1 runs from 9 down to 1.
    EXPECT_EQ(game.board.Lanes[1][c.launcher], c.firstCell);
    EXPECT_EQ(game.board.Lanes[9][c.launcher], c.ninthCell);
  }
  EXPECT_EQ(game.board.NextPreview.LocationX, 86);
  EXPECT_EQ(game.board.NextPreview.LocationY, 268);
  // (300, 200) falls inside the grid area, away from every launcher body, so it hits none.
  EXPECT_EQ(LauncherAt(game, 270, 30), 1);   // on launcher 1's housing
  EXPECT_EQ(LauncherAt(game, 300, 200), kNoLauncher);
}

TEST_F(Model, SetTileKindPicksSheetFramesAndRespectsForce) {
  // Distinct texture ids for the two tile sheets show which sheet SetTileKind picked. The
  // fixture's starting tile set uses the first.
  game.res.Textures[kTextureTilesRP] = 41;
  game.res.Textures[kTextureTiles2RP] = 44;
  cSprite t = NewTileSprite();
  t.Clip = true;
  SetTileKind(game, t, tcRed, tsResting, kFrameStart, false);
  EXPECT_EQ(t.Texture(), 41);
  EXPECT_EQ(t.StartFrame, 16);
  EXPECT_EQ(t.EndFrame, 31);
  EXPECT_EQ(t.FrameCurrent, 16);
  EXPECT_TRUE(t.Clip);

  // Same kind and state without force: nothing changes, even after a tile-set change.
  game.app.TileSet = 1;
  t.FrameCurrent = 20;
  SetTileKind(game, t, tcRed, tsResting, kFrameStart, false);
  EXPECT_EQ(t.Texture(), 41);
  EXPECT_EQ(t.FrameCurrent, 20);
  SetTileKind(game, t, tcRed, tsResting, kFrameStart, true);
  EXPECT_EQ(t.Texture(), 44);

  // A new state is applied even without force. kFrameRandom then lands anywhere in the falling
  // range, 0..15.
  SetTileKind(game, t, tcRed, tsFalling, kFrameRandom, false);
  EXPECT_EQ(t.StartFrame, 0);
  EXPECT_EQ(t.EndFrame, 15);
  EXPECT_GE(t.FrameCurrent, 0);
  EXPECT_LE(t.FrameCurrent, 15);

  // All twenty random draws give 32, which shows a resting Blocker's random frame never leaves 32.
  for (int i = 0; i < 20; ++i) {
    SetTileKind(game, t, tcBlocker, tsResting, kFrameRandom, true);
    EXPECT_EQ(t.FrameCurrent, 32);
  }
  // A numeric frame argument is used as the frame itself, so 7 is set even though it lies below
  // the kept StartFrame of 32.
  SetTileKind(game, t, tcNone, tsFalling, 7, false);  // colourless: sheet and range stay
  EXPECT_EQ(t.StartFrame, 32);
  EXPECT_EQ(t.FrameCurrent, 7);
}

TEST_F(Model, KeysCountFromTheLastReset) {
  // A key is "K" followed by the counter after it is incremented, so setting KeyCounter back to 0
  // makes the next key K1 again.
  EXPECT_EQ(NewKey(game), "K1");
  EXPECT_EQ(NewKey(game), "K2");
  EXPECT_EQ(NewKey(game), "K3");
  game.board.KeyCounter = 0;
  EXPECT_EQ(NewKey(game), "K1");
}

TEST_F(Model, LayoutStringsLayRestingPiecesAndRejectNonsense) {
  // Each entry is a one-digit kind followed by a cell number. RestingLayout lists the entries by
  // cell (1, 11, 39), not in the order they were laid.
  Lay("511|71|639");
  EXPECT_EQ(RestingLayout(), "71|511|639");
  struct Bad {
    const char* layout;
    int32_t error;
  };
  // A missing or non-digit kind or cell raises a type mismatch. Cell 82 lies past the last cell
  // and 0 before the first, so both raise a subscript error.
  for (const Bad& bad : {Bad{"5", kErrTypeMismatch}, Bad{"x11", kErrTypeMismatch}, Bad{"51a", kErrTypeMismatch},
                         Bad{"582", kErrSubscript}, Bad{"50", kErrSubscript}}) {
    SCOPED_TRACE(bad.layout);
    try {
      LayLayoutString(game, bad.layout);
      ADD_FAILURE() << "accepted";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.Number(), bad.error);
    }
  }
}

// The arguments are the sparkle flag, whether a zero sideways kick is allowed, and the most
// negative rise. Every call must leave the tile falling and colourless.
TEST_F(Model, KnockTileOffThrowsAPieceUpAndAway) {
  struct Case {
    bool zeroKick;
    int16_t maxRise;
    float timeScale;
  };
  for (const Case& c : {Case{false, -10, 1.0f}, Case{true, -20, 1.0f}, Case{false, -10, 2.0f}}) {
    SetMode(kModePuzzle, c.timeScale);
    for (int i = 0; i < 50; ++i) {
      cSprite t = NewTileSprite();
      t.Index = NewKey(game);
      SetTileKind(game, t, tcGreen, tsResting, kFrameStart, false);
      KnockTileOff(game, t, false, c.zeroKick, c.maxRise);
      EXPECT_EQ(t.Tile_State(), tsFalling);
      EXPECT_EQ(t.Tile_Color, tcNone);
      // Velocities scale with the time scale, so dividing by it recovers the per-pass values and
      // lets the same bounds hold at scale 2.
      const float kick = t.VelocityX() / c.timeScale, rise = t.VelocityY() / c.timeScale;
      EXPECT_TRUE(kick >= -4 && kick <= 4 && (c.zeroKick || kick != 0)) << kick;
      // With a most negative rise of -10, the upward speed lies between -9 and -4.
      EXPECT_TRUE(rise <= -4 && rise >= c.maxRise + 1) << rise;
    }
  }
  cSprite t = NewTileSprite();
  t.Index = "K99";
  // Passing true for the first flag adds a sparkle under the tile's own key.
  KnockTileOff(game, t, true, false, -10);
  EXPECT_TRUE(game.board.Sparkles.Contains("K99"));
}

}  // namespace
}  // namespace flumox::testing
