// SPDX-License-Identifier: GPL-3.0-or-later
// Launchers: which may fire, the blocked game, the pull-back, and the helper arrows.
#include <gtest/gtest.h>

#include "audio/sound_slots.h"
#include "board_fixture.h"

namespace flumox::testing {
namespace {

using Launchers = BoardTest;

// Marks a case with no extra growing or falling piece; board cells start at 1.
constexpr int16_t kNone = 0;

TEST_F(Launchers, LaneRuleDecidesWhoMayFire) {
  struct Case {
    const char* name;
    const char* layout;
    GameModeId mode;
    int16_t piece;
    int16_t growingCell, fallingCell;
    bool active;
  };
  // Layout entries are a colour digit followed by a cell number, and launcher 1 fires down column
  // 1 (cells 1, 10, 19, …). A growing piece counts as occupying its cell, but a falling one does
  // not. Blasters and Bombs in Arcade fire even where a plain piece could not.
  const Case cases[] = {
      {"empty lane", "", kModePuzzle, tcRed, kNone, kNone, true},
      {"one piece with room behind", "31", kModePuzzle, tcRed, kNone, kNone, true},
      {"two pieces", "31|510", kModePuzzle, tcRed, kNone, kNone, false},
      {"Blocker first", "71", kModePuzzle, tcRed, kNone, kNone, false},
      {"Blocker further in", "51|719", kModePuzzle, tcRed, kNone, kNone, true},
      {"growing piece second", "31", kModePuzzle, tcRed, 10, kNone, false},
      {"growing piece first", "510", kModePuzzle, tcRed, 1, kNone, false},
      {"falling piece ignored", "510", kModePuzzle, tcRed, kNone, 1, true},
      {"Blaster into a full lane", "31|510", kModeArcade, tcBlaster, kNone, kNone, true},
      {"Bomb at a Blocker", "71", kModeArcade, tcBomb, kNone, kNone, true},
      {"Wild Card into a full lane", "31|510", kModeArcade, tcWildCard, kNone, kNone, false},
      {"Blaster outside Arcade", "31|510", kModePuzzle, tcBlaster, kNone, kNone, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetMode(c.mode);
    // "281" is a colour-2 piece at cell 81.
    Lay(Join(c.layout, "281"));  // a piece in the far corner keeps other lanes open
    auto add = [&](int16_t cell, bool growing, bool falling) {
      cSprite piece = MakeNewPiece(game, tcGreen, cell, growing);
      if (falling) piece.SetTile_State(tsFalling);
      const std::string key = piece.Index;
      game.board.Tiles->Add(std::move(piece), key);
    };
    if (c.growingCell != kNone) add(c.growingCell, true, false);
    if (c.fallingCell != kNone) add(c.fallingCell, false, true);
    game.state.ThisPiece = c.piece;
    // Recomputed only after ThisPiece is set, so launcher 1 shows the case's piece.
    SetShooters(game);
    EXPECT_EQ(Launcher(1).Active, c.active);
    EXPECT_EQ(Launcher(1).Tile_Color, c.piece);
    // Only power-up pieces animate in the launcher.
    EXPECT_EQ(Launcher(1).AnimSpeed() != 0, IsPowerUp(c.piece));
  }
}

TEST_F(Launchers, NoLauncherAbleToFireEndsTheGame) {
  std::string full;
  // Colours follow cell % 6 + 1, so no Blocker is laid. Row neighbours differ by 1 colour step and
  // column neighbours by 3 (9 mod 6), so no two touching pieces match. Every lane is full, so
  // laying the board ends the game at once.
  for (int cell = 1; cell <= 81; ++cell) full += (full.empty() ? "" : "|") + std::to_string(cell % 6 + 1) + std::to_string(cell);
  // Drains earlier sounds, so only those caused by Lay are checked.
  SoundsPlayed();
  Lay(full);
  EXPECT_EQ(game.screen.ActiveInterface, ifGameOver);
  EXPECT_FALSE(game.screen.GameRunning);
  EXPECT_EQ(CountState(tsFalling), 81);
  game.board.Tiles->ForEach([&](const cSprite& t) {
    EXPECT_EQ(t.Tile_Color, tcNone);
    EXPECT_TRUE(t.VelocityX() >= -4 && t.VelocityX() <= 4);
    // Each piece loses its colour and falls, thrown upward at 4 to 19 per pass with a sideways
    // speed of at most 4.
    EXPECT_TRUE(t.VelocityY() >= -19 && t.VelocityY() <= -4) << t.VelocityY();
  });
  const auto played = SoundsPlayed();
  EXPECT_TRUE(Played(played, kSlotExplode));
  EXPECT_TRUE(Played(played, kSlotGameOver));
  const auto& calls = h.sound().calls;
  // Stops do not show in SoundsPlayed, so the alarm's Stop is looked for in the raw calls.
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const auto& c) {
    return c.call == RecordingSoundDevice::Call::Stop && c.slot == kSlotAlarm;
  }));
}

TEST_F(Launchers, PressPullsBackAndReleaseReturns) {
  struct Case {
    int16_t launcher;
    bool active;
    int32_t pressedX, pressedY, housingPressed, pressedFrame;
    int32_t housingRest, restFrame;
  };
  // Housing positions are along the firing axis only.
  const Case cases[] = {
      {1, true, 267, 34, 18, 6, 27, 2},
      {10, true, 267, 392, 408, 4, 399, 0},
      {19, true, 216, 85, 200, 5, 209, 1},
      {28, true, 574, 85, 590, 7, 581, 3},
      {2, false, 299, 34, 27, 2, 27, 2},  // an empty launcher's housing does not move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.launcher);
    Lay("");
    // Set directly, so that an inactive launcher can be pressed too.
    Launcher(c.launcher).Active = c.active;
    const cSprite& body = game.board.ShooterBodies.Item(Key(c.launcher));
    const bool vertical = c.launcher <= 18;
    PressLauncher(game, c.launcher);
    EXPECT_EQ(Launcher(c.launcher).LocationX, c.pressedX);
    EXPECT_EQ(Launcher(c.launcher).LocationY, c.pressedY);
    EXPECT_EQ(vertical ? body.LocationY : body.LocationX, c.housingPressed);
    EXPECT_EQ(body.FrameCurrent, c.pressedFrame);
    ReleaseLauncher(game, c.launcher, false);
    EXPECT_EQ(Launcher(c.launcher).LocationX, game.board.LauncherRects[c.launcher].left);
    EXPECT_EQ(Launcher(c.launcher).LocationY, game.board.LauncherRects[c.launcher].top);
    EXPECT_EQ(vertical ? body.LocationY : body.LocationX, c.housingRest);
    EXPECT_EQ(body.FrameCurrent, c.restFrame);
  }
}

TEST_F(Launchers, HelperArrowsCoverTheCellsAShotCrosses) {
  struct Case {
    const char* name;
    const char* layout;
    GameModeId mode;
    int16_t piece;
    std::vector<int16_t> arrowCells;
    int16_t markerCell;  // 0: no bomb marker
  };
  // With a piece at 19 and another at 55, the arrows run to the first piece and then past it up to
  // the next one, skipping both occupied cells. A Blaster crosses every cell except occupied ones.
  // A Bomb's arrows stop at its target, which is the first piece, or cell 73 in an empty lane.
  const Case cases[] = {
      {"empty lane", "", kModePuzzle, tcRed, {1, 10, 19, 28, 37, 46, 55, 64, 73}, 0},
      {"up to the next piece behind the first", "519|555", kModePuzzle, tcRed, {1, 10, 28, 37, 46}, 0},
      {"a Blaster crosses everything", "519|555", kModeArcade, tcBlaster, {1, 10, 28, 37, 46, 64, 73}, 0},
      {"a Bomb marks the first piece", "537", kModeArcade, tcBomb, {1, 10, 19, 28}, 37},
      {"a Bomb in an empty lane lands last", "", kModeArcade, tcBomb, {1, 10, 19, 28, 37, 46, 55, 64, 73}, 73},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetMode(c.mode);
    Lay(Join(c.layout, "281"), c.piece);
    SetMouseArrows(game, Launcher(1));
    ASSERT_TRUE(game.board.MouseArrows);
    std::vector<int16_t> cells;
    game.board.MouseArrows->ForEach([&](const cSprite& a) {
      for (int16_t n = 1; n <= 81; ++n)
        if (game.board.CellRects[n].left == a.LocationX && game.board.CellRects[n].top == a.LocationY) cells.push_back(n);
      EXPECT_EQ(a.FrameCurrent, 9);  // pointing down
    });
    EXPECT_EQ(cells, c.arrowCells);
    EXPECT_EQ(game.res.BombMarker.Active, c.markerCell != 0);
    if (c.markerCell != 0) {
      // The marker sits 34 px up and left of its target cell's corner.
      EXPECT_EQ(game.res.BombMarker.LocationX, game.board.CellRects[c.markerCell].left - 34);
      EXPECT_EQ(game.res.BombMarker.LocationY, game.board.CellRects[c.markerCell].top - 34);
    }
  }

  // A Blocker at cell 1 leaves launcher 1 unable to fire. The arrows are cleared first, so their
  // staying empty shows that nothing was built.
  Lay("71|281");
  game.board.MouseArrows.reset();
  SetMouseArrows(game, Launcher(1));  // cannot fire: the arrows are left alone
  EXPECT_FALSE(game.board.MouseArrows);
}

}  // namespace
}  // namespace flumox::testing
