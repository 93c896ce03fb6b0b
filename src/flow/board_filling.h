// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces that come onto the board without being launched: start boards, level boards, add-ins
// and layout strings.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/sprite.h"

namespace flumox {

struct Game;
template <class T>
class KeyedCollection;

// One "kind digit + cell number" entry of a layout string.
struct LayoutEntry {
  int16_t kind = 0;
  int32_t cell = 0;
};

// The entries of a "|"-separated layout string, in order; "" has none. Throws a type mismatch
// for an entry that is not a digit followed by a number.
std::vector<LayoutEntry> ReadLayout(std::string_view text);
// A layout string whose every entry names a cell of the grid.
bool IsLayoutString(std::string_view text);

// A new piece of kind in cell (1..81), resting at full size or growing from its centre.
// Not yet added to Tiles.
cSprite MakeNewPiece(Game& game, int16_t kind, int32_t cell, bool growing);

// Lays a resting piece for every entry of a layout string. Throws a type mismatch for an
// entry that is not numbers and a subscript error for a cell off the grid.
void LayLayoutString(Game& game, std::string_view text);
// The board replaced by the pieces of the layout strings (the runner's `lay`): the old shot,
// growth and arrows gone, the colours on the new board active, the launchers loaded with
// thisPiece. Throws as LayLayoutString does.
void LayBoard(Game& game, int16_t thisPiece, int16_t nextPiece, const std::vector<std::string_view>& layouts);
// Grows a piece in for every entry of a layout string, whether or not its cell is free.
void DemoAddBackTiles(Game& game, std::string_view text);

// The start board of Puzzle (a full checkerboard of all six colours) or Frantic (empty).
void InitTiles(Game& game);
// An Arcade level's board: blockers first, then coloured pieces, holes in the outer rings.
void AddLevelTiles(Game& game, int32_t pieces, int32_t blockers, int32_t holes);
// False when cell is on the grid's edge and the cell inward of it is not a candidate (a hole).
bool InwardCellFree(int32_t cell, const KeyedCollection<int32_t>& candidates);
// BorderCells anew: the two outer rings in their fixed order.
void BuildBorderCells(Game& game);

}  // namespace flumox
