// SPDX-License-Identifier: GPL-3.0-or-later
// The players panel (choose, delete, new) and the new player panel (type a name).
#pragma once

#include <cstdint>
#include <string>

namespace flumox {

struct Game;

inline constexpr int32_t kMaxPlayers = 5;

// Reads the players and the last chosen row; creates "Guest" when there is none.
void LoadPlayers(Game& game);
void DeletePlayer(Game& game, const std::string& name);
void m_MouseMove_frmPlayers(Game& game, int32_t x, int32_t y);
void m_MouseDown_frmPlayers(Game& game, int32_t button);
void m_MouseUp_frmPlayers(Game& game, int32_t button);
void m_MouseMove_frmNewPlayer(Game& game, int32_t x, int32_t y);
void m_MouseDown_frmNewPlayer(Game& game, int32_t button);
void m_MouseUp_frmNewPlayer(Game& game, int32_t button);
// OK on the new player panel, or Enter there.
void NewPlayerOk(Game& game);
// Close on the players panel and on the new player panel, or Esc there.
void PlayersClose(Game& game);
void NewPlayerClose(Game& game);
// A typed character on the new player panel.
void EditNewPlayerName(Game& game, int32_t character);
// The player names of the list with their delete crosses, and the typed name with its box.
void DrawPlayerNames(Game& game);
// The name box fits the name typed so far.
void PlaceNewPlayerName(Game& game);
void DrawNewPlayerName(Game& game);

}  // namespace flumox
