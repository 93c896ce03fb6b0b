// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh game on the headless machine with helpers to start a mode, run frames and read the board.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_clock.h"
#include "app/input_gate.h"
#include "audio/sound_slots.h"
#include "board/tile_model.h"
#include "board/tile_motion.h"
#include "flow/game_reset.h"
#include "flow/mode_clock.h"
#include "state/game.h"
#include "state/screen_state.h"
#include "support/board_probes.h"
#include "support/headless_game.h"
#include "ui/screens.h"

namespace flumox::testing {

class FlowTest : public ::testing::Test {
 protected:
  FlowTest() : game(*h.game) {
    LoadStandInSounds(h);
    // Distinct texture ids, so a sprite's texture tells which image it shows.
    for (size_t i = 0; i < game.res.Textures.size(); ++i) game.res.Textures[i] = static_cast<TextureId>(1000 + i);
  }

  // Mode, difficulty and the frame clock the main loop would set, at time scale 1.
  void SetMode(GameModeId mode, int16_t difficulty) {
    game.app.GameMode = mode;
    game.app.Difficulty = difficulty;
    game.clock.TimeScale = 1;
    game.clock.TileSpeed = mode == kModePuzzle ? kPuzzleTileSpeed : kFastTileSpeed;
    game.clock.FrameAnimSpeed = kFrameAnimStep;
  }

  void NewGame(GameModeId mode, int16_t difficulty) {
    SetMode(mode, difficulty);
    Game_Reset(game);
  }

  // The card, and in Arcade the click that starts the level.
  void Play() {
    SetActiveInterface(game, ifGetReady);
    if (game.app.GameMode == kModeArcade) SetActiveInterface(game, ifGame);
  }

  // One frame of play: the clock moves on, the board updates, then the timers tick.
  void Frame() {
    h.clock().Advance(VirtualClock::kFrequency / 61);
    UpdateTiles(game);
    PassTimerTicks(game);
  }

  // Frames until no shot moves and no piece grows (pieces grown in this frame included).
  int RunUntilIdle(int most = 600) {
    int frames = 0;
    do {
      Frame();
      ++frames;
    } while ((game.board.ShotMoving || game.board.TilesGrowing || CountState(tsGrowing) > 0) && frames < most);
    return frames;
  }

  // The cell (1..81) a piece rests on; 0 when it is not on a whole cell.
  int32_t CellOf(const cSprite& t) const {
    const auto& cells = game.board.CellRects;
    for (int32_t n = 1; n < static_cast<int32_t>(cells.size()); ++n)
      if (cells[n].left == t.LocationX && cells[n].top == t.LocationY) return n;
    return 0;
  }

  // Pieces by cell; a second piece on a cell is counted in `doubled`.
  std::map<int32_t, int16_t> Board(int* doubled = nullptr) {
    std::map<int32_t, int16_t> cells;
    int twice = 0;
    game.board.Tiles->ForEach([&](const cSprite& t) {
      if (!cells.emplace(CellOf(t), t.Tile_Color).second) ++twice;
    });
    if (doubled) *doubled = twice;
    return cells;
  }

  int CountKind(int16_t kind) {
    int n = 0;
    game.board.Tiles->ForEach([&](const cSprite& t) { n += t.Tile_Color == kind; });
    return n;
  }
  int CountState(int16_t state) { return CountTilesInState(game, state); }

  std::vector<int16_t> Colors() {
    std::vector<int16_t> colors;
    game.board.ActiveColors.ForEach([&](const int16_t& c) { colors.push_back(c); });
    return colors;
  }

  std::vector<std::string> PopUpTexts() { return PopUpTextsOf(game); }

  // Slots played since the last call, and whether a slot was stopped since then.
  std::vector<int32_t> SoundsPlayed() {
    std::vector<int32_t> slots;
    auto& calls = h.sound().calls;
    stopped.clear();
    for (size_t i = soundsSeen; i < calls.size(); ++i) {
      if (calls[i].call == RecordingSoundDevice::Call::Play) slots.push_back(calls[i].slot);
      if (calls[i].call == RecordingSoundDevice::Call::Stop) stopped.push_back(calls[i].slot);
    }
    soundsSeen = calls.size();
    return slots;
  }
  static bool Has(const std::vector<int32_t>& slots, int32_t slot) { return Contains(slots, slot); }

  void EnableLog() { game.log.LoggingEnabled = true; }
  std::string LogText() {
    std::ifstream in(game.log.path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  HeadlessGame h;
  Game& game;
  size_t soundsSeen = 0;
  std::vector<int32_t> stopped;
};

}  // namespace flumox::testing
