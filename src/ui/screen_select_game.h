// SPDX-License-Identifier: GPL-3.0-or-later
// The game-select screen: nine cells, a mode per row and a difficulty per column.
#pragma once

#include <cstdint>

#include "ui/screen_table.h"

namespace flumox {

struct Game;

extern const ScreenRow kSelectGameScreen;

void m_MouseDown_SelectGame(Game& game, int32_t button);
void m_MouseUp_SelectGame(Game& game, int32_t button);
// The screen's drawing: highlight, banner, flags, swaying titles and sliding cells.
void RenderSelectGame(Game& game);
// The titles sway and the cells slide in, drawn or not.
void UpdateSelectGame(Game& game);

}  // namespace flumox
