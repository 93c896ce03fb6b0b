// SPDX-License-Identifier: GPL-3.0-or-later
// A player's saved game: one data section per mode and an offer flag per mode and difficulty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "flow/board_filling.h"
#include "storage/data_file.h"

namespace flumox {

struct Game;

// A player's name as the start of the names of their sections: a name that ends in a digit
// (or in the mark) gets the mark, so no player's sections can be read as another's.
std::string PlayerSectionBase(std::string_view player);
// The section that holds a player's saved game of a mode.
std::string SavedGameSection(std::string_view player, int16_t mode);
// The section whose "SavedGame" key says the game may be offered at that difficulty.
std::string OfferFlagSection(std::string_view player, int16_t mode, int16_t difficulty);

// "Puzzle (Easy) Game": the game every question about a saved game names.
std::string SavedGameName(int16_t mode, int16_t difficulty);

// The offer flag of CurrentPlayer at the current mode and difficulty.
bool SavedGameOffered(const Game& game);
void SetSavedGameOffered(Game& game);
void DeleteSavedGameOffer(Game& game);
// The same at another difficulty of the current mode.
bool SavedGameOfferedAt(const Game& game, int16_t difficulty);
void DeleteSavedGameOfferAt(Game& game, int16_t difficulty);

// The difficulty of the game in CurrentPlayer's data section of the current mode, 0 when
// there is none or it cannot be read. The difficulties of a mode share that one section.
int16_t SavedGameDifficulty(const Game& game);

// Writes the running game to CurrentPlayer's data section of the current mode, all keys at
// once. A game without an id gets one; on the Arcade level-complete card the level moves on.
void SaveGame(Game& game);
// Reads CurrentPlayer's saved game of the current mode and difficulty. A section that is
// damaged, out of range, of another difficulty or not a game that can go on changes nothing
// and returns false.
bool LoadGame(Game& game);
// The keys of CurrentPlayer's saved game of the current mode, as stored.
std::vector<Entry> SavedGameFields(const Game& game);
// Whether such keys read as a game of the mode and difficulty that can go on.
bool SavedGameReadable(const std::vector<Entry>& fields, int16_t mode, int16_t difficulty);
// LoadGame from keys kept elsewhere (a replay's start); the stored options are left alone.
bool LoadGameFrom(Game& game, const std::vector<Entry>& fields);

// The resting pieces and their cells, in the order of Tiles.
std::vector<LayoutEntry> RestingPieces(const Game& game);

}  // namespace flumox
