// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer and key events routed to the screen that is up, the message box first.
#pragma once

#include <cstdint>

namespace flumox {

struct Game;

void DispatchMouseMove(Game& game, int32_t x, int32_t y);
void DispatchMouseDown(Game& game, int32_t button);
void DispatchMouseUp(Game& game, int32_t button);
void HandleKeyDown(Game& game, int32_t key, int32_t shift);
void HandleKeyPress(Game& game, int32_t character);
// F11 and Alt+Enter switch the window mode, before any other key handling sees them; true
// when the key was one of them.
bool HandleWindowModeKey(Game& game, int32_t key, int32_t shift);
// A controller's button as the key it stands for: the D-pad as arrows, A as Space, B as Esc.
void HandlePadButton(Game& game, int32_t button);
// F, B and L on the start-up menu, only when debug.dat switches them on.
void HandleDebugKeys(Game& game, int32_t key);

}  // namespace flumox
