// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the window's picture on X through a shared-memory image on a connection of its own.
// SDL's own update waits for the server's reply after every put, a round trip and a wake-up
// each drawn frame; here the server reads the image when it gets to it and says so with an
// event, which is read only when the image is about to be written again.
#pragma once

#include <SDL.h>

#include <memory>

namespace flumox {

class X11ShmPresent {
 public:
  // Null where shared memory cannot be used: no such extension, a display on another machine,
  // a window whose pixels are not 32-bit RGB.
  static std::unique_ptr<X11ShmPresent> Open(const char* displayName, unsigned long window);
  ~X11ShmPresent();
  X11ShmPresent(const X11ShmPresent&) = delete;
  X11ShmPresent& operator=(const X11ShmPresent&) = delete;

  // The window's pixels at this size (XRGB8888), once the server has read the last ones out;
  // null when an image of that size cannot be made.
  SDL_Surface* Pixels(int w, int h);
  // Sends these rectangles of the pixels to the window, without waiting for the server.
  void Show(const SDL_Rect* rects, int count);

 private:
  struct Link;
  explicit X11ShmPresent(std::unique_ptr<Link> link);
  std::unique_ptr<Link> link_;
};

}  // namespace flumox
