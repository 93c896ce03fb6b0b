// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL2 machine: the real game's platform.
#pragma once

#include "platform/platform.h"
#include "platform/sdl/sdl_video.h"

namespace flumox {

// Clock, window, render device on that window, mixer sound and relative mouse.
Platform CreateSdlPlatform(VirtualDisplays virtualDisplays = VirtualDisplays::kRefuse);

}  // namespace flumox
