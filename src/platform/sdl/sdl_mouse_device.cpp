// SPDX-License-Identifier: GPL-3.0-or-later
// The full-screen mouse: the pointer hidden and held in the window, its moves read once a frame.
#include "platform/sdl/sdl_mouse_device.h"

#include <SDL.h>

namespace flumox {

namespace {
constexpr uint8_t kButtonDown = 0x80;
}  // namespace

SdlMouseDevice::SdlMouseDevice(std::shared_ptr<SdlVideo> video) : video_(std::move(video)) {}

SdlMouseDevice::~SdlMouseDevice() { Release(); }

// The system pointer stays the truth, hidden and kept inside the window: relative mouse mode
// would hear only devices that report motion, and miss tablets, remote desktops and
// synthetic moves, which place the pointer instead.
bool SdlMouseDevice::Acquire() {
  if (acquired_) return true;
  SDL_Window* window = video_->window();
  if (!video_->initialized() || window == nullptr) return false;
  SDL_SetWindowGrab(window, SDL_TRUE);
  SDL_ShowCursor(SDL_DISABLE);
  SdlPointer& pointer = video_->pointer;
  pointer.captured = true;
  pointer.pressed = 0;
  // The game's new mouse starts at the origin; reading from there brings it to the pointer.
  pointer.readX = pointer.readY = 0;
  acquired_ = true;
  return true;
}

void SdlMouseDevice::Release() {
  if (!acquired_) return;
  if (SDL_Window* window = video_->window()) SDL_SetWindowGrab(window, SDL_FALSE);
  SDL_ShowCursor(SDL_ENABLE);
  video_->pointer.captured = false;
  acquired_ = false;
}

bool SdlMouseDevice::IsAcquired() { return acquired_; }

bool SdlMouseDevice::Read(MouseState& state) {
  if (!acquired_) return false;
  SdlPointer& pointer = video_->pointer;
  state.dx = pointer.x - pointer.readX;
  state.dy = pointer.y - pointer.readY;
  state.wheel = 0;
  pointer.readX = pointer.x;
  pointer.readY = pointer.y;
  // A press seen since the last read shows as down now even if the button is already up
  // again, and as up on the next read: a tap within one frame is a click.
  const uint8_t shown = pointer.down | pointer.pressed;
  pointer.pressed = 0;
  for (size_t i = 0; i < state.buttons.size(); ++i) state.buttons[i] = (shown & (1u << i)) != 0 ? kButtonDown : 0;
  return true;
}

}  // namespace flumox
