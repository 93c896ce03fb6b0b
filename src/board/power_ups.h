// SPDX-License-Identifier: GPL-3.0-or-later
// Blaster, Wild Card and Bomb: their branches off the tile pass, and the bomb's blast.
#pragma once

#include <string>

#include "core/sprite.h"

namespace flumox {

struct Game;
struct TilePass;

// Blows up the piece with that key and every resting, coloured piece in the eight cells around it.
void FindBombMatches(Game& game, const std::string& key);

// The Blaster has run into q: q is destroyed, the Blaster flies on.
void BlasterHits(Game& game, cSprite& q);
// The Blaster sticks out of the grid: it shows its chain's points and leaves; the pass ends.
void BlasterLeavesGrid(Game& game, TilePass& pass, cSprite& blaster);
// A Wild Card takes the kind of the piece it meets, or a random colour in play at the edge.
void WildCardTakesKind(Game& game, cSprite& wildCard, const cSprite& q);
void WildCardTakesRandomColor(Game& game, cSprite& wildCard);

}  // namespace flumox
