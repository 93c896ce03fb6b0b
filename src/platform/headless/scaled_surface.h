// SPDX-License-Identifier: GPL-3.0-or-later
// The surface render device drawing the game's frame at a scale, for the runner's shots.
#pragma once

#include <memory>

#include "platform/render_device.h"

namespace flumox {

// Frames of 640 x 480 times `scale`; the game still draws in its own pixels.
std::unique_ptr<RenderDevice> CreateScaledSurfaceRenderDevice(double scale);

}  // namespace flumox
