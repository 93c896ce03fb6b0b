// SPDX-License-Identifier: GPL-3.0-or-later
// Seeds from the clock for the random numbers, kept by a recorded game and given back by its playback.
#pragma once

#include <cstdint>

namespace flumox {

struct Game;

// The clock's seed (with the runner's --seed mixed in when asked); while a replay records,
// each is kept, and while one plays, they come back in order instead.
uint32_t ClockSeed(Game& game, bool mixFixedSeed);

}  // namespace flumox
