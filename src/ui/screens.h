// SPDX-License-Identifier: GPL-3.0-or-later
// Switching screens: leaving the current one and running the entry actions of the next.
#pragma once

#include "state/screen_state.h"

namespace flumox {

struct Game;

// The only way ActiveInterface changes.
void SetActiveInterface(Game& game, InterfaceId id);

}  // namespace flumox
