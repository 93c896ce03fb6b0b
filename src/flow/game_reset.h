// SPDX-License-Identifier: GPL-3.0-or-later
// A new game: the state cleared and the start board laid for the chosen mode and difficulty.
#pragma once

namespace flumox {

struct Game;

// Clears the game state for a new game in the current GameMode, Difficulty and TileSet and
// lays out the start board.
void Game_Reset(Game& game);

}  // namespace flumox
