// SPDX-License-Identifier: GPL-3.0-or-later
// The clocks of Frantic and Arcade: the two window timers and what their counts set off.
#pragma once

namespace flumox {

struct Game;

// Enables or disables tmrLevel and tmrAddin together.
void SetModeTimers(Game& game, bool enabled);
// Delivers the ticks that are due: each only decrements LevelTimer or AddInCountdown.
void DeliverTimerTicks(Game& game);

}  // namespace flumox
