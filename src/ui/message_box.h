// SPDX-License-Identifier: GPL-3.0-or-later
// The modal message box: a question or notice over the current screen, answered by a button.
#pragma once

#include <cstdint>
#include <string>

namespace flumox {

struct Game;

// Runs the box's own frame loop until a button answers it; 0 when the program ended first.
// defaultButton: the MessageRects button lit at once (0 for none). A box asked while another
// is up is refused at once with 0.
int16_t ShowMessageBox(Game& game, const std::string& text, int16_t type, int32_t defaultButton = 0);

// A box is up and answered, its loop about to return: inputs that follow wait for the screen
// it returns to, in the game as in its replay.
bool MessageBoxAnswered(const Game& game);

void m_MouseMove_frmMessageBox(Game& game, int32_t x, int32_t y);
void m_MouseDown_frmMessageBox(Game& game, int32_t button);
void m_MouseUp_frmMessageBox(Game& game, int32_t button);
// The box, its lit button, its buttons and its text.
void DrawMessageBox(Game& game);

}  // namespace flumox
