// SPDX-License-Identifier: GPL-3.0-or-later
// Play without a mouse: arrow keys light a button or launcher, Space presses it as a click would.
#pragma once

#include <cstdint>

namespace flumox {

struct Game;

// Arrows and Space on the screen that is up (not the message box); false for other keys.
bool NavigateScreen(Game& game, int32_t key);
// Arrows, Space, Y and N on the message box; false for other keys.
bool NavigateMessageBox(Game& game, int32_t key);
// The launcher an arrow leads to from launcher n around the ring; 0 when the arrow points
// out of the ring (away from the board).
int16_t RingStep(int16_t n, int32_t arrowKey);

}  // namespace flumox
