// The SDL2 machine: the real game's platform.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace flumox {

// Clock, window, render device on that window, mixer sound and relative mouse.
Platform CreateSdlPlatform();

}  // namespace flumox
