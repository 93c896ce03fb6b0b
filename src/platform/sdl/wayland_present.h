// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the window's picture on Wayland through shared-memory buffers of its own. SDL's
// Wayland driver has a window surface only over GL, which on a machine without a graphics
// card is a processor rasteriser copying the whole window every frame; here the compositor is
// told which rectangles changed and reads them from memory it shares with the game.
#pragma once

#include <SDL.h>

#include <memory>

namespace flumox {

class WaylandPresent {
 public:
  // Null where the window is not on Wayland or the compositor shares no memory.
  static std::unique_ptr<WaylandPresent> Open(SDL_Window* window);
  ~WaylandPresent();
  WaylandPresent(const WaylandPresent&) = delete;
  WaylandPresent& operator=(const WaylandPresent&) = delete;

  // The window's pixels at this size (XRGB8888, `bufferScale` of them to a point), holding the
  // picture last shown; null when a buffer of that size cannot be made.
  SDL_Surface* Pixels(int w, int h, int bufferScale);
  // Sends these rectangles of the pixels to the window, without waiting for the compositor.
  void Show(const SDL_Rect* rects, int count);

 private:
  struct Link;
  explicit WaylandPresent(std::unique_ptr<Link> link);
  std::unique_ptr<Link> link_;
};

}  // namespace flumox
