// SPDX-License-Identifier: GPL-3.0-or-later
// The mode name beside the board and the difficulty and level labels in its bottom corners.
#pragma once

namespace flumox {

struct Game;

// Every frame: the mode name on every screen; the corner labels only while a game the player
// plays (not a scripted one) is running.
void RenderStatusLabels(Game& game);

}  // namespace flumox
