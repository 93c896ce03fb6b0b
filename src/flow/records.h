// SPDX-License-Identifier: GPL-3.0-or-later
// Each player's statistics per mode and difficulty, kept in Records.dat.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "state/records_state.h"

namespace flumox {

struct Game;
class DataFile;

inline constexpr const char* kRecordsFile = "Records.dat";

// The player's section of a mode and difficulty: the saved games' name rule, then "R" and
// the digits, so it never meets another player's.
std::string RecordsSection(std::string_view player, int16_t mode, int16_t difficulty);

// The stored figures; a missing section, key or a value that is not a count reads as 0.
PlayerStats ReadRecord(const DataFile& records, std::string_view player, int16_t mode, int16_t difficulty);

// A new game of CurrentPlayer begins: it is counted as started and its figures from 0.
void BeginGameRecord(Game& game);
// A saved game is about to be loaded: its recording starts (AbandonReplayRecording when it
// cannot be read).
void BeginResumeRecord(Game& game);
// The saved game goes on: its figures count from here, it was started when it was new.
void ResumeGameRecord(Game& game);
// The game has ended (finished, or left): its figures are added once. A no-op when no game
// of a player is being counted.
void EndGameRecord(Game& game);
// Adds the frame's time in play to the game being counted.
void CountPlayTime(Game& game);

// A player's statistics follow the player's name, or go with the player.
void RenamePlayerRecords(Game& game, std::string_view from, std::string_view to);
void DeletePlayerRecords(Game& game, std::string_view player);

}  // namespace flumox
