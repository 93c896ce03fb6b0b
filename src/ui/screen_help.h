// SPDX-License-Identifier: GPL-3.0-or-later
// The help page over the board, its credits button and the credits page behind it.
#pragma once

#include <cstdint>

namespace flumox {

struct Game;

// Every frame while the help screen is up, drawn or not: its backdrop placed.
void UpdateHelp(Game& game);
// Draws the help or the credits page while the help screen is up.
void RenderHelp(Game& game);
void m_MouseDown_Help(Game& game, int32_t button);
void m_MouseUp_Help(Game& game, int32_t button);

}  // namespace flumox
