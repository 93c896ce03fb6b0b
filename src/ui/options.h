// SPDX-License-Identifier: GPL-3.0-or-later
// The stored options: read from Game.dat with one set of defaults.
#pragma once

#include <cstdint>

#include "state/game_state.h"

namespace flumox {

struct Game;

inline constexpr GameModeId kDefaultMode = kModePuzzle;
inline constexpr int16_t kDefaultDifficulty = 1;
inline constexpr int16_t kDefaultTileSet = 0;
inline constexpr int16_t kLastDifficulty = 3;
inline constexpr int16_t kLastTileSet = 1;
// Louder than the classic -17 dB: at these the music and a busy run of effects together peak
// near -3 dBFS, with the effects well over the music (bench/sound/mix_levels.sh).
inline constexpr int32_t kDefaultMusicVolume = -1000;
inline constexpr int32_t kDefaultEffectsVolume = -500;

// A stored option that is not a number in range keeps its default rather than stopping the
// game from starting.
int16_t ReadOption(const Game& game, const char* key, int16_t fallback, int16_t lo, int16_t hi);
int32_t ReadLongOption(const Game& game, const char* key, int32_t fallback);
// GameMode, Difficulty and TileSet as stored.
void ReadStoredChoices(Game& game);

}  // namespace flumox
