// SPDX-License-Identifier: GPL-3.0-or-later
// The screens' routines the flow calls upward, installed on the context at start-up.
#pragma once

namespace flumox {

struct Game;

// SetActiveInterface on game.hooks.
void InstallUiHooks(Game& game);

}  // namespace flumox
