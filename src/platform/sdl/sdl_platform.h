// The SDL2 machine: the real game's platform, and an offscreen render device for the runner.
#pragma once

#include <memory>

#include "platform/platform.h"
#include "platform/sdl/sdl_video.h"

namespace flumox {

// Clock, window, render device on that window, mixer sound and relative mouse.
Platform CreateSdlPlatform(VirtualDisplays virtualDisplays = VirtualDisplays::kRefuse);

// A software renderer drawing into a 640 x 480 surface; needs no display.
std::unique_ptr<RenderDevice> CreateOffscreenRenderDevice();

}  // namespace flumox
