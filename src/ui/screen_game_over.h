// SPDX-License-Identifier: GPL-3.0-or-later
// The game-over picture over the board when a game is lost.
#pragma once

#include "ui/screen_table.h"

namespace flumox {

extern const ScreenRow kGameOverScreen;

}  // namespace flumox
