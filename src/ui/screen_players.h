// SPDX-License-Identifier: GPL-3.0-or-later
// The players panel: choose a player, delete one, or go on to make a new one.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"
#include "ui/screen_table.h"

namespace flumox {

struct Game;

extern const ScreenRow kPlayersScreen;

inline constexpr int32_t kMaxPlayers = 5;
inline constexpr const char* kPlayersSection = "Players";
inline constexpr const char* kPlayerIndexKey = "PlayerIndex";

// Reads the players and the last chosen row; creates "Guest" when there is none.
void LoadPlayers(Game& game);
void DeletePlayer(Game& game, const std::string& name);
void m_MouseMove_frmPlayers(Game& game, int32_t x, int32_t y);
void m_MouseDown_frmPlayers(Game& game, int32_t button);
void m_MouseUp_frmPlayers(Game& game, int32_t button);
// The player names of the list with their delete crosses.
void DrawPlayerNames(Game& game);
// The hover of a players panel's button: lit inset by a pixel; off every region, unlit.
void PanelButtonHover(Game& game, int32_t r, const Rect& rect, int32_t image);

}  // namespace flumox
