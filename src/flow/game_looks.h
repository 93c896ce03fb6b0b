// SPDX-License-Identifier: GPL-3.0-or-later
// What the flow shows of itself: the backdrop behind the board and the warning glow.
#pragma once

#include <cstdint>

namespace flumox {

struct Game;

inline constexpr int16_t kBackdropCount = 5;

// Shows backdrop n (1..5; above 5 the numbers wrap round to 2, 3, ...); grows it in afresh.
void SetBackdrop(Game& game, int16_t n);
// The flashing light over the counter box, and its mirror WarningGlowOn.
void SetWarningGlow(Game& game, bool on);

}  // namespace flumox
