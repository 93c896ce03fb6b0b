// Switching screens: leaving the current one and running the entry actions of the next.
#pragma once

#include <cstdint>

#include "state/screen_state.h"

namespace flumox {

struct Game;

// The only way ActiveInterface changes.
void SetActiveInterface(Game& game, InterfaceId id);
// Mode, difficulty and tile set as stored; a value out of range keeps its default.
void ReloadOptions(Game& game);

}  // namespace flumox
