// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzle's miss cycle: how many misses each cycle allows, and the counter box's two digits.
#pragma once

#include <array>
#include <cstdint>

namespace flumox {

// Misses a cycle allows when a game or stage starts, by Difficulty - 1 (Easy, Medium, Hard).
inline constexpr std::array<int16_t, 3> kPuzzleCycleMisses{9, 7, 5};

// MissesLeft and MissCycle as two decimal digits (both are 1 to 9).
inline constexpr int16_t kDigitBase = 10;
inline int16_t MissDigitsOf(int16_t missesLeft, int16_t missCycle) {
  return static_cast<int16_t>(missesLeft * kDigitBase + missCycle);
}

// Points per piece with this many colours left on the board (2..6, or 1 once warned).
int32_t PuzzlePointsPerPiece(int32_t basePoints, int32_t colorsLeft);

}  // namespace flumox
