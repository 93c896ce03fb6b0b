// Switching screens: leaving the current one and running the entry actions of the next.
#pragma once

#include <cstdint>

namespace flumox {

struct Game;

// The only way ActiveInterface changes.
void SetActiveInterface(Game& game, int16_t id);

}  // namespace flumox
