// SPDX-License-Identifier: GPL-3.0-or-later
// The Arcade level's start card; in the other modes it only says "Go!" on its way to play.
#pragma once

#include "ui/screen_table.h"

namespace flumox {

extern const ScreenRow kGetReadyScreen;

}  // namespace flumox
