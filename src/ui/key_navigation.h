// SPDX-License-Identifier: GPL-3.0-or-later
// Play without a mouse: arrow keys light a button or launcher, Space presses it as a click would.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace flumox {

struct Game;

enum class TargetKind : uint8_t { Button, Launcher };

// Something the arrows can light: a button, or a launcher of the ring.
struct KeyTarget {
  Rect rect;
  Rect alt;  // a launcher's housing also counts as the launcher
  TargetKind kind = TargetKind::Button;
  int16_t launcher = 0;
};

// What the arrows and Space reach on a screen; each screen builds its own.
struct KeyTargets {
  std::vector<KeyTarget> targets;
  size_t first = 0;          // lit by the first key when nothing is
  bool pressUnlit = false;   // a click anywhere acts here, so Space need not light first
  bool wraps = false;        // a list in one line: past its end the keys come round again
  bool spaceLeaves = false;  // a page: Space with nothing lit is a click beside the buttons
  int32_t menuButton = -1;   // where the keys leave the ring on its left
  int32_t pauseButton = -1;  // and on its top
};

KeyTarget KeyButton(const Rect& rect, TargetKind kind = TargetKind::Button);
// Menu, Options and Exit, in that order.
void AddMenuBar(KeyTargets& s);

// Arrows and Space on the screen that is up (not the message box); false for other keys.
bool NavigateScreen(Game& game, int32_t key);
// Arrows, Space, Y and N on the message box; false for other keys.
bool NavigateMessageBox(Game& game, int32_t key);
// The launcher an arrow leads to from launcher n around the ring; 0 when the arrow points
// out of the ring (away from the board).
int16_t RingStep(int16_t n, int32_t arrowKey);

}  // namespace flumox
