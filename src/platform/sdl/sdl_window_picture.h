// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn frame sent to the window, as much of it as changed.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/sdl/sdl_video.h"

namespace flumox {

// Copies the frame's rectangles into the window's 32-bit pixels where the letterbox `box` is
// not the frame's own size, and returns the window rectangles written: as the frame pushed
// whole would leave them. `columns` keeps the frame column of each window column between calls.
std::vector<SDL_Rect> PushScaled(const SDL_Surface& frame, SDL_Surface& window, const SDL_Rect& box,
                                 const std::vector<SDL_Rect>& rects, std::vector<int>& columns);

class WindowPicture {
 public:
  // The window is sent the changed rectangles of `frame`; all of it when the window's size
  // or its showing changed.
  void Send(SdlVideo& video, SDL_Surface* frame, const std::vector<SDL_Rect>& rects);
  // Whether the window shows the frame last sent.
  bool Known() const { return known_; }
  // The window's picture is to be sent whole.
  void Forget() { known_ = false; }
  // The frame's size changed.
  void NewFrameSize() { columns_.clear(); }

 private:
  bool known_ = false;
  int width_ = 0, height_ = 0;
  std::vector<int> columns_;  // the frame column each window column of the letterbox shows
};

}  // namespace flumox
