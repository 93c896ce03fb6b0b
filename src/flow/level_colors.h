// SPDX-License-Identifier: GPL-3.0-or-later
// The colours in play at the start of a game or level, and the clock-seeded random draw.
#pragma once

#include <cstdint>

namespace flumox {

struct Game;

// ActiveColors becomes n distinct random colours, in the order drawn. More colours than
// exist is an invalid call (the draw would never end).
void PickLevelColors(Game& game, int32_t n);
// Seeds the random generator from the clock (and the runner's --seed, when given).
void ReseedFromClock(Game& game);

}  // namespace flumox
