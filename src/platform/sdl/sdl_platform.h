// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL2 machine: the real game's platform.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.h"

namespace flumox {

// Whether SDL's drivers that draw nowhere ("offscreen", "dummy") may stand in for a display.
// SDL falls back to "offscreen" by itself when it finds no display, and a game that starts
// there runs with no window anyone can see: only tests of the backend accept them.
enum class VirtualDisplays : uint8_t { kRefuse, kAccept };

// Clock, window, render device on that window, mixer sound and relative mouse.
Platform CreateSdlPlatform(VirtualDisplays virtualDisplays = VirtualDisplays::kRefuse);

}  // namespace flumox
