// SPDX-License-Identifier: GPL-3.0-or-later
// The clocks of Frantic and Arcade: the two window timers and what their counts set off.
#pragma once

#include <cstdint>

namespace flumox {

struct Game;

// What a Frantic level-up sets for the level it reaches.
struct FranticLevelValues {
  int32_t addInInterval;  // half-seconds
  int16_t addInCount;
  int32_t pointsPerPiece;
};
FranticLevelValues FranticLevelUpValues(int16_t level);

// Enables or disables tmrLevel and tmrAddin together.
void SetModeTimers(Game& game, bool enabled);

}  // namespace flumox
