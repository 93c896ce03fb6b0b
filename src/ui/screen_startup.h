// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up menu: Play Now, Options, Tutorial, Help, High Scores, Exit.
#pragma once

#include <cstdint>

#include "ui/screen_table.h"

namespace flumox {

struct Game;

extern const ScreenRow kStartupScreen;

void m_MouseMove_frmStartup(Game& game, int32_t x, int32_t y);
void m_MouseDown_frmStartup(Game& game, int32_t button);
void m_MouseUp_frmStartup(Game& game, int32_t button);
// Options from any screen: remembers which card or panel to come back to.
void EnterOptions(Game& game, bool fromLevelComplete, bool fromGetReady, bool fromFinalScore);
// Exit: the running game is offered for saving, the score filed and the main loop ended.
void ExitGame(Game& game);

}  // namespace flumox
