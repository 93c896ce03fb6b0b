// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh game with a board laid from layout strings, and helpers to fire and run it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/sound_slots.h"
#include "board/launchers.h"
#include "board/launching.h"
#include "board/tile_model.h"
#include "board/tile_motion.h"
#include "flow/board_filling.h"
#include "state/game.h"
#include "state/screen_state.h"
#include "support/board_probes.h"
#include "support/headless_game.h"

namespace flumox::testing {

class BoardTest : public ::testing::Test {
 protected:
  static constexpr int32_t kClockFarFromDue = 600;  // seconds (level) and half-seconds (add-ins)
  static constexpr int16_t kMissesFarFromOut = 9;

  BoardTest() : game(*h.game) {
    LoadStandInSounds(h);
    game.screen.GameRunning = true;
    game.screen.ActiveInterface = ifGame;
    SetMode(kModePuzzle);
  }

  // The frame clock as the main loop sets it for the mode, at time scale 1. The mode's own
  // clocks are far from due, so no add-in, level-up or time-out comes into a board test.
  void SetMode(GameModeId mode, float timeScale = 1.0f) {
    game.app.GameMode = mode;
    game.state.LevelTimer = kClockFarFromDue;
    game.state.AddInCountdown = kClockFarFromDue;
    game.clock.TimeScale = timeScale;
    game.clock.TileSpeed = (mode == kModePuzzle ? kPuzzleTileSpeed : kFastTileSpeed) * timeScale;
    game.clock.FrameAnimSpeed = kFrameAnimStep * timeScale;
  }

  // A new board: the layout, the colours on it, launchers loaded with thisPiece. Scoring and
  // misses start as in a new Puzzle game, so a shot that pops nothing only uses up a miss.
  void Lay(const std::string& layout, int16_t thisPiece = tcRed, int16_t nextPiece = tcRed) {
    game.state.PointsPerPiece = kBasePoints;
    game.state.LastColorWarned = false;
    game.state.MissesLeft = game.state.MissCycle = kMissesFarFromOut;
    LayBoard(game, thisPiece, nextPiece, {layout});
  }

  static std::string Join(const std::string& a, const std::string& b) {
    return a.empty() ? b : b.empty() ? a : a + "|" + b;
  }

  cSprite& Launcher(int16_t n) { return game.board.Shooters.Item(Key(n)); }

  // A green piece starting to grow in at cell, as the mode clock drops one in.
  const cSprite& AddGrowing(int32_t cell) {
    cSprite piece = MakeNewPiece(game, tcGreen, cell, true);
    const std::string key = piece.Index;
    game.board.Tiles->Add(std::move(piece), key);
    return game.board.Tiles->Item(key);
  }

  // The click that fires launcher n, as the play screen runs it.
  void Fire(int16_t n) {
    ASSERT_TRUE(Launcher(n).Active) << "launcher " << n << " cannot fire";
    FireLauncher(game, n);
  }

  // Passes until no shot moves and nothing grows; the number of passes run.
  int RunUntilIdle(int most = 600) {
    int passes = 0;
    do {
      UpdateTiles(game);
      ++passes;
    } while ((game.board.ShotMoving || game.board.TilesGrowing) && passes < most);
    return passes;
  }

  void RunPasses(int n) {
    for (int i = 0; i < n; ++i) UpdateTiles(game);
  }

  // The resting pieces as a layout string ordered by cell; a piece off the cells shows as "?x,y".
  std::string RestingLayout() {
    std::vector<std::pair<int32_t, std::string>> entries;
    game.board.Tiles->ForEach([&](const cSprite& t) {
      if (t.Tile_State() != tsResting) return;
      int32_t cell = 0;
      for (int32_t n = 1; n <= kCellsPerSide * kCellsPerSide; ++n) {
        const Rect& r = game.board.CellRects[n];
        if (r.left == t.LocationX && r.top == t.LocationY) cell = n;
      }
      entries.emplace_back(cell, cell != 0 ? std::to_string(t.Tile_Color) + std::to_string(cell)
                                           : "?" + std::to_string(t.LocationX) + "," + std::to_string(t.LocationY));
    });
    std::sort(entries.begin(), entries.end());
    std::string text;
    for (const auto& [cell, entry] : entries) text += (text.empty() ? "" : "|") + entry;
    return text;
  }

  int CountState(int16_t state) { return CountTilesInState(game, state); }

  std::vector<std::string> PopUpTexts() { return PopUpTextsOf(game); }

  // Slots played since the last call. The effects heard have finished by the next call, as
  // they would between shots, so a sound that does not interrupt itself can be heard again.
  std::vector<int32_t> SoundsPlayed() {
    std::vector<int32_t> slots;
    auto& calls = h.sound().calls;
    for (size_t i = soundsSeen; i < calls.size(); ++i)
      if (calls[i].call == RecordingSoundDevice::Call::Play) slots.push_back(calls[i].slot);
    for (int32_t slot : slots)
      if (!kSoundSlotFiles[slot].looping) h.sound().Stop(slot);
    soundsSeen = calls.size();
    return slots;
  }
  bool Played(const std::vector<int32_t>& slots, int32_t slot) { return Contains(slots, slot); }

  HeadlessGame h;
  Game& game;
  size_t soundsSeen = 0;
};

}  // namespace flumox::testing
