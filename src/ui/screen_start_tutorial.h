// SPDX-License-Identifier: GPL-3.0-or-later
// The tutorial's start: it lays its board and goes straight on to play.
#pragma once

#include "ui/screen_table.h"

namespace flumox {

extern const ScreenRow kStartTutorialScreen;

}  // namespace flumox
