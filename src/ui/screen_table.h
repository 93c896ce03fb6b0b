// SPDX-License-Identifier: GPL-3.0-or-later
// One row per screen: entering and leaving it, its panel, its drawing, its pointer and keys.
#pragma once

#include <cstdint>

#include "state/screen_state.h"
#include "ui/key_navigation.h"

namespace flumox {

struct Game;
struct cSprite;

// A menu panel that zooms out of the board's centre when entered and back into it when left.
struct PanelSprites {
  cSprite* panel = nullptr;
  cSprite* overlay = nullptr;
};

// Code that routes an event or draws a frame asks the row of the screen that is up instead of
// asking which screen it is, so a screen is a file and a row. Empty slots do nothing.
struct ScreenRow {
  InterfaceId id = ifNone;
  // After ActiveInterface has become this screen.
  void (*enter)(Game&) = nullptr;
  // First thing when another screen is set, before the screens' sprites are reset.
  void (*leave)(Game&) = nullptr;
  PanelSprites (*panel)(Game&) = nullptr;
  // Every frame while the screen is up, drawn or not.
  void (*update)(Game&) = nullptr;
  // A page over the board, drawn under the pop-up texts.
  void (*drawPage)(Game&) = nullptr;
  // The interface layer: the screen's panel, lit button and texts; the message box follows it.
  void (*draw)(Game&) = nullptr;
  // A page drawn over the left panel's score, labels and counter.
  void (*drawOnTop)(Game&) = nullptr;
  void (*move)(Game&, int32_t x, int32_t y) = nullptr;
  void (*down)(Game&, int32_t button) = nullptr;
  void (*up)(Game&, int32_t button) = nullptr;
  // A key that the message box and the keys every screen shares left; without it, the arrows
  // and Space move between the screen's buttons while no box is up.
  void (*key)(Game&, int32_t key) = nullptr;
  // Esc: the panel's own way back, as its Close or Continue.
  void (*back)(Game&) = nullptr;
  // A typed character.
  void (*typed)(Game&, int32_t character) = nullptr;
  // What the arrows and Space reach.
  KeyTargets (*targets)(const Game&) = nullptr;
  // A left release off the menu bar on a card or a page, after a press off it; true when the
  // screen acted on it (the play screens then do nothing more).
  bool (*release)(Game&) = nullptr;
  // The page whose own button opens this one (a click anywhere here goes back to it).
  InterfaceId openedFrom = ifNone;
  // It places or animates its sprites every frame: every frame counts as changed.
  bool movesOnItsOwn = false;
  // It grows out of the board by itself (its edge is its PanelSize).
  bool grows = false;
  // Only the next piece shows of the board: no pieces, launchers or bar.
  bool hidesBoard = false;
  // Its buttons start watching a replay, and a replay watched comes back to it.
  bool offersReplays = false;
  // A page the start-up menu leads to: a press on the menu bar there forgets the player.
  bool startupPage = false;
};

// The row of a screen; an empty row for a screen without one.
const ScreenRow& ScreenOf(InterfaceId id);
const ScreenRow& ActiveScreen(const Game& game);
// The page that a button of `from` opens; ifNone when it has none.
InterfaceId PageOpenedFrom(InterfaceId from);
// The screen that offers replays to watch.
InterfaceId ReplayWatchScreen();
// A screen whose panel zooms (its row has a panel).
bool ZoomsPanel(InterfaceId id);

}  // namespace flumox
