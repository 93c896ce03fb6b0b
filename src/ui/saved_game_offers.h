// SPDX-License-Identifier: GPL-3.0-or-later
// The questions about a saved game: offered when a game is left and when a mode is chosen.
#pragma once

namespace flumox {

struct Game;

// Asks whether to save the running game before it is left.
void OfferSave(Game& game);
// Offers the player's saved game of the chosen mode; true when it was resumed.
bool OfferResume(Game& game);

}  // namespace flumox
