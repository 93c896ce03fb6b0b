// SPDX-License-Identifier: GPL-3.0-or-later
// The full-screen mouse: relative motion read once a frame becomes pointer events.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace flumox {

struct Game;

// The left button: index 0 from the mouse device in full screen, the window's value otherwise.
int32_t LeftButton(const Game& game);
// Opens the mouse; false (and ReacquireMouse set) when it cannot be captured.
bool InitMouse(Game& game);
void KillMouse(Game& game);
// One poll: the motion and button changes since the last one, raised as pointer events.
void Check_Mouse(Game& game, int32_t screenWidth, int32_t screenHeight);
// Puts the pointer on the middle of a rectangle, so hover effects follow at once.
void CenterPointerOn(Game& game, const Rect& rect);
// The frame's poll: reopens a lost mouse, then reads it.
void PollMouse(Game& game);

}  // namespace flumox
