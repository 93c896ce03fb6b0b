// The full-screen mouse: SDL's relative mode gives motion without the pointer leaving the window.
#include "platform/sdl/sdl_mouse_device.h"

#include <SDL.h>

namespace flumox {

SdlMouseDevice::SdlMouseDevice(std::shared_ptr<SdlVideo> video) : video_(std::move(video)) {}

SdlMouseDevice::~SdlMouseDevice() { Release(); }

bool SdlMouseDevice::Acquire() {
  if (acquired_) return true;
  if (!video_->initialized() || SDL_SetRelativeMouseMode(SDL_TRUE) != 0) return false;
  SDL_GetRelativeMouseState(nullptr, nullptr);  // motion from before the grab is not ours
  acquired_ = true;
  return true;
}

void SdlMouseDevice::Release() {
  if (!acquired_) return;
  SDL_SetRelativeMouseMode(SDL_FALSE);
  acquired_ = false;
}

bool SdlMouseDevice::IsAcquired() { return acquired_; }

bool SdlMouseDevice::Read(MouseState& state) {
  if (!acquired_) return false;
  int dx = 0, dy = 0;
  const Uint32 buttons = SDL_GetRelativeMouseState(&dx, &dy);
  state.dx = dx;
  state.dy = dy;
  state.wheel = 0;
  state.buttons[0] = (buttons & SDL_BUTTON_LMASK) != 0 ? 0x80 : 0;
  state.buttons[1] = (buttons & SDL_BUTTON_RMASK) != 0 ? 0x80 : 0;
  state.buttons[2] = (buttons & SDL_BUTTON_MMASK) != 0 ? 0x80 : 0;
  state.buttons[3] = (buttons & SDL_BUTTON_X1MASK) != 0 ? 0x80 : 0;
  return true;
}

}  // namespace flumox
