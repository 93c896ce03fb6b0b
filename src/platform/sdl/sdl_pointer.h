// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer as the window's events show it, kept for the full-screen mouse to read.
#pragma once

#include <cstdint>

namespace flumox {

// Every source of pointer motion (mice, tablets, remote desktops, synthetic moves) ends up as
// the system pointer's position, so the full-screen mouse follows that position rather than
// raw device motion.
struct SdlPointer {
  bool captured = false;       // the mouse device holds the pointer; the window stays quiet
  int32_t x = 0, y = 0;        // latest position in logical pixels, clamped to the picture
  int32_t readX = 0, readY = 0;  // where the mouse device last read it
  uint8_t down = 0;            // buttons held, bit i = device button i (0 left, 1 right, 2 middle, 3 first extra)
  uint8_t pressed = 0;         // buttons that went down since the last read
};

}  // namespace flumox
