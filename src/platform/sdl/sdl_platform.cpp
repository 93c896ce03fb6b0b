// SPDX-License-Identifier: GPL-3.0-or-later
// Assembles the SDL2 backend; the window, renderer and mouse share one video state.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_mouse_device.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/sdl/sdl_sound_device.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sdl_window.h"

namespace flumox {

namespace {
constexpr const char* kWindowClass = "flumox";
constexpr const char* kAppName = "Flumox";
}  // namespace

Platform CreateSdlPlatform(VirtualDisplays virtualDisplays) {
  // Read when video starts; window managers group and theme the window by it.
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  // On Wayland the same name is the window's app id, by which desktops find its menu entry.
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
  // The name the sound server lists the game's sound under, instead of "SDL Application".
  SDL_SetHint(SDL_HINT_APP_NAME, kAppName);
  auto video = std::make_shared<SdlVideo>(virtualDisplays);
  Platform platform;
  platform.clock = std::make_unique<SdlClock>();
  platform.window = std::make_unique<SdlWindow>(video);
  platform.render = std::make_unique<SdlRenderDevice>(video);
  platform.sound = std::make_unique<SdlSoundDevice>();
  platform.mouse = std::make_unique<SdlMouseDevice>(video);
  return platform;
}

}  // namespace flumox
