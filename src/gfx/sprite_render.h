// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a sprite: its quad on the render device, blended where the device has alpha.
#pragma once

#include "core/debug_log.h"
#include "core/sprite.h"
#include "platform/render_device.h"

namespace flumox {

void Render(const cSprite& sprite, RenderDevice& device, DebugLog& log);

}  // namespace flumox
