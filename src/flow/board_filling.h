// Pieces that come onto the board without being launched: layout strings and new pieces.
#pragma once

#include <cstdint>
#include <string_view>

#include "gfx/sprite.h"

namespace flumox {

struct Game;

// A new piece of kind in cell (1..81), resting at full size or growing from its centre.
// Not yet added to Tiles.
cSprite MakeNewPiece(Game& game, int16_t kind, int32_t cell, bool growing);

// Lays a resting piece for every "kind digit + cell number" entry of a "|"-separated layout.
// Throws a type mismatch for an entry that is not numbers and a subscript error for a cell
// off the grid.
void LayLayoutString(Game& game, std::string_view text);

}  // namespace flumox
