// The video state the SDL window, render device and mouse share: the subsystem and the one window.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/sdl/sdl_pointer.h"

namespace flumox {

class SdlVideo {
 public:
  SdlVideo() = default;
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // Starts the video subsystem once; false (with error()) when there is no display.
  bool Init();
  bool initialized() const { return initialized_; }
  const std::string& error() const { return error_; }

  SDL_Window* window() const { return window_; }
  bool CreateWindow(const char* titleUtf8, bool windowed);

  bool IsFullscreen() const;
  bool SetFullscreen(bool fullscreen);

  // Set when SDL reports lost render targets; the render device clears it on reset.
  bool needsReset = false;
  // Written by the window's events, read by the full-screen mouse.
  SdlPointer pointer;

 private:
  bool initialized_ = false;
  std::string error_;
  SDL_Window* window_ = nullptr;
};

}  // namespace flumox
