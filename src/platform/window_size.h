// SPDX-License-Identifier: GPL-3.0-or-later
// What a window the player can resize offers besides: the windowed size they chose.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace flumox {

class ResizableWindow {
 public:
  virtual ~ResizableWindow() = default;
  // The client size the player last gave the windowed window by resizing it; 0 x 0 if never.
  virtual WindowSizes ChosenSize() const = 0;
  // A size chosen at an earlier start, for CenterOnScreen to open at; one the desktop cannot
  // hold is not used.
  virtual void SetChosenSize(int32_t clientWidth, int32_t clientHeight) = 0;
};

}  // namespace flumox
