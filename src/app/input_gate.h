// SPDX-License-Identifier: GPL-3.0-or-later
// The one way into the game: every input and every frame is kept for the replay, then dispatched.
#pragma once

#include "storage/replay_file.h"

namespace flumox {

struct Game;

// An input from the window, the mouse device, the controller or the mode timers, or a frame at
// its time scale: kept in the recording of the game being played, then dispatched. While a
// replay plays, the player's inputs never reach its game: a key, a button's release or a
// controller's button leave one being watched, and the rest is let go.
void PassInput(Game& game, const ReplayStep& step);
// A recorded step played back: dispatched as PassInput dispatched it when it was recorded.
void PlayStep(Game& game, const ReplayStep& step);
// The window's close command, the input that asks whether to save the game it ends.
void PassCloseCommand(Game& game);
// The mode timers' ticks that are due, each an input.
void PassTimerTicks(Game& game);

}  // namespace flumox
