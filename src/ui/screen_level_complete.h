// SPDX-License-Identifier: GPL-3.0-or-later
// The Arcade card between levels, praising the level just cleared.
#pragma once

#include "ui/screen_table.h"

namespace flumox {

extern const ScreenRow kLevelCompleteScreen;

}  // namespace flumox
