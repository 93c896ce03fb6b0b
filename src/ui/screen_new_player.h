// SPDX-License-Identifier: GPL-3.0-or-later
// The new player panel: type a name for the players list.
#pragma once

#include "ui/screen_table.h"

namespace flumox {

extern const ScreenRow kNewPlayerScreen;

}  // namespace flumox
