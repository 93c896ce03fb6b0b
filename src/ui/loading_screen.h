// SPDX-License-Identifier: GPL-3.0-or-later
// The loading screen's progress blocks.
#pragma once

namespace flumox {

struct Game;

void DrawLoadingProgress(Game& game, double fraction);

}  // namespace flumox
