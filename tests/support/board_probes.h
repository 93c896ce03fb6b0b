// SPDX-License-Identifier: GPL-3.0-or-later
// Board tests' shared set-up and what they read off a running board: stand-in sounds,
// floating texts, piece counts and played slots.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/sound_slots.h"
#include "state/game.h"
#include "support/headless_game.h"

namespace flumox::testing {

// Every slot loaded from an empty stand-in file, so the recording device notes what is played.
inline void LoadStandInSounds(HeadlessGame& h) {
  Game& game = *h.game;
  game.sounds.device = h.platform.sound.get();
  const std::filesystem::path sounds = h.dir / "Sounds";
  std::filesystem::create_directories(sounds);
  for (int16_t slot = 1; slot <= kSoundSlotCount; ++slot) {
    if (kSoundSlotFiles[slot].file == nullptr) continue;
    std::ofstream(sounds / kSoundSlotFiles[slot].file).put('\0');
    LoadSlot(game.sounds, sounds.string(), slot);
  }
}

inline std::vector<std::string> PopUpTextsOf(const Game& game) {
  std::vector<std::string> texts;
  game.board.PopUpTexts.ForEach([&](const cPopUpText& t) { texts.push_back(t.Text); });
  return texts;
}

inline int CountTilesInState(const Game& game, int16_t state) {
  int n = 0;
  game.board.Tiles->ForEach([&](const cSprite& t) { n += t.Tile_State() == state; });
  return n;
}

inline bool Contains(const std::vector<int32_t>& slots, int32_t slot) {
  return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

}  // namespace flumox::testing
