// SPDX-License-Identifier: GPL-3.0-or-later
// One machine for the game: the clock, window, render, sound and mouse devices together.
#pragma once

#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/mouse_device.h"
#include "platform/render_device.h"
#include "platform/sound_device.h"
#include "platform/window.h"

namespace flumox {

struct Platform {
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Window> window;
  std::unique_ptr<RenderDevice> render;
  std::unique_ptr<SoundDevice> sound;
  std::unique_ptr<MouseDevice> mouse;
};

}  // namespace flumox
