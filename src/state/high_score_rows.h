// SPDX-License-Identifier: GPL-3.0-or-later
// A high-score table's rows as the page shows them and a filing writes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace flumox {

// One row of a table.
struct HighScoreRow {
  std::string name;
  int32_t score = 0;
  int32_t gameId = 0;
  std::string level;  // "" when the entry has none
};

// One mode's block on the high-score page: its today's best and its table, best first.
struct HighScoreBlock {
  int16_t mode = 0;
  int32_t today = 0;
  std::vector<HighScoreRow> rows;
};

}  // namespace flumox
