// SPDX-License-Identifier: GPL-3.0-or-later
// A player's statistics, and what the game being played adds to them as it goes.
#pragma once

#include <cstdint>

namespace flumox {

// One player's figures for one mode and difficulty.
struct PlayerStats {
  int32_t started = 0;
  int32_t finished = 0;        // played to the end: lost, or won
  int32_t won = 0;             // Puzzle boards cleared; Arcade games won at the last level
  int32_t bestLevel = 0;       // the highest Arcade level reached
  int32_t longestSeconds = 0;  // the longest Frantic game, however it ended
  int32_t bestScore = 0;
  int32_t bestCombo = 0;
  int32_t pops = 0;
  int32_t shots = 0;
  int32_t powerUps = 0;
  int32_t seconds = 0;  // time played
  bool operator==(const PlayerStats&) const = default;
};

struct GameRecord {
  bool active = false;  // a game of a player is being counted; goes false when it is filed
  int32_t shots = 0;
  int32_t powerUps = 0;
  int32_t pops = 0;
  int32_t bestCombo = 0;
  double playSeconds = 0;  // time in play, paused and menu time left out
};

}  // namespace flumox
