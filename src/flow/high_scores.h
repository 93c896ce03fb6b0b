// SPDX-License-Identifier: GPL-3.0-or-later
// The high-score tables: five best scores and today's best per mode and difficulty.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "state/high_score_rows.h"

namespace flumox {

struct Game;

inline constexpr int32_t kHighScoreEntries = 5;
inline constexpr int16_t kSortAscending = 0;
inline constexpr int16_t kSortDescending = 1;

// "HS" and "TD" followed by the mode and difficulty digits.
std::string HighScoreSection(int16_t mode, int16_t difficulty);
std::string TodaySection(int16_t mode, int16_t difficulty);

// Days since 30 December 1899 of the local date at t: a new number at every local midnight.
int32_t DayNumber(std::time_t t);

// The table of a mode and difficulty, best first, exactly kHighScoreEntries rows. Entries
// that are not score records are passed over, extra ones cut, missing ones shown "Empty".
// A table with no entries at all is written with the defaults first.
std::vector<HighScoreRow> HighScoreTable(Game& game, int16_t mode, int16_t difficulty);
// A row that no game has filled: the file keeps the English name, the page draws its own word.
bool IsUnfilledRow(const HighScoreRow& row);
// Today's best of a mode and difficulty; a day that has passed is rolled over to 0 first.
int32_t TodaysBest(Game& game, int16_t mode, int16_t difficulty);

// Writes the default table into one of the nine "HS" sections; any other name is ignored.
void CreateDefaultScores(Game& game, std::string_view section);
// Sorts rows by score, ascending or descending; rows with equal scores keep their order.
void SortScores(std::vector<HighScoreRow>& table, int16_t order);
// Files the current game into its table (marks it filed first, whatever follows).
void InsertHighScore(Game& game);
// Files the current game's score: today's best on every call, the table at most once.
void HighScore_Check(Game& game);
// Every table and today's best of every mode and difficulty gone; pages show defaults again.
void ResetHighScores(Game& game);

}  // namespace flumox
