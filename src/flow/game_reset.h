// SPDX-License-Identifier: GPL-3.0-or-later
// A new game: the state cleared and the start board laid for the chosen mode and difficulty.
#pragma once

#include <cstdint>

namespace flumox {

struct Game;

// A Frantic game's first level and its values, by Difficulty 1..3.
struct FranticStart {
  int16_t level;
  int32_t addInInterval;  // half-seconds
  int16_t addInCount;
  int32_t levelSeconds;
};
FranticStart FranticStartOf(int16_t difficulty);

// Clears the game state for a new game in the current GameMode, Difficulty and TileSet and
// lays out the start board.
void Game_Reset(Game& game);

}  // namespace flumox
