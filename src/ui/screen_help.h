// SPDX-License-Identifier: GPL-3.0-or-later
// The help page over the board, its credits button and the credits page behind it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/screen_table.h"

namespace flumox {

struct Game;

extern const ScreenRow kHelpScreen;

// The page's lines are this far apart; a paragraph's lines are its text split at "\n".
inline constexpr int32_t kHelpLineStep = 15;
std::vector<std::string> HelpLines(std::string_view paragraph);

// Every frame while the help screen is up, drawn or not: its backdrop placed.
void UpdateHelp(Game& game);
// Draws the help or the credits page while the help screen is up.
void RenderHelp(Game& game);
void m_MouseDown_Help(Game& game, int32_t button);
void m_MouseUp_Help(Game& game, int32_t button);
// The arrows turn the pages in order (help, controls, credits), so keys alone reach each one.
void TurnHelpPage(Game& game, int32_t by);

}  // namespace flumox
