// SPDX-License-Identifier: GPL-3.0-or-later
// Arcade level boards: the outer rings, holes, blockers kept clear of holes, one piece a cell.
#include <string>
#include <unordered_set>
#include <vector>

#include "board/tile_model.h"
#include "core/random.h"
#include "flow/board_filling.h"
#include "state/game.h"

namespace flumox {
namespace {

constexpr int32_t kSide = kCellsPerSide;
constexpr int32_t kGridCells = kSide * kSide;
// The outer rings are the first and last two rows and columns.
constexpr int32_t kRingDepth = 2;

int16_t RandomPosition(Game& game, int32_t count) {
  return RandomInt(game.random, 1, static_cast<int16_t>(count));
}

// The cell inward of an edge cell that is not a corner; 0 for every other cell.
int32_t InwardNeighbour(int32_t cell) {
  const int32_t row = (cell - 1) / kSide + 1;
  const int32_t column = (cell - 1) % kSide + 1;
  const bool cornerColumn = column == 1 || column == kSide;
  const bool cornerRow = row == 1 || row == kSide;
  if (row == 1 && !cornerColumn) return cell + kSide;
  if (row == kSide && !cornerColumn) return cell - kSide;
  if (column == 1 && !cornerRow) return cell + 1;
  if (column == kSide && !cornerRow) return cell - 1;
  return 0;
}

}  // namespace

bool InwardCellFree(int32_t cell, const KeyedCollection<int32_t>& candidates) {
  const int32_t inward = InwardNeighbour(cell);
  return inward == 0 || candidates.Contains(Key(inward));
}

void BuildBorderCells(Game& game) {
  KeyedCollection<int32_t>& border = game.state.BorderCells;
  border = {};
  auto add = [&](int32_t cell) { border.Add(cell, Key(cell)); };
  for (int32_t cell = 1; cell <= kRingDepth * kSide; ++cell) add(cell);
  for (int32_t cell = kGridCells - kRingDepth * kSide + 1; cell <= kGridCells; ++cell) add(cell);
  for (int32_t column : {1, 2, kSide - 1, kSide})
    for (int32_t row = kRingDepth + 1; row <= kSide - kRingDepth; ++row) add((row - 1) * kSide + column);
}

void AddLevelTiles(Game& game, int32_t pieces, int32_t blockers, int32_t holes) {
  Guard(game.log, "AddLevelTiles", [&] {
    KeyedCollection<int32_t> candidates;
    for (int32_t cell = 1; cell <= kGridCells; ++cell) candidates.Add(cell, Key(cell));

    KeyedCollection<int32_t>& border = game.state.BorderCells;
    if (holes != 0) {
      if (border.Count() == 0) BuildBorderCells(game);
      for (int32_t h = 0; h < holes && border.Count() > 0; ++h) {
        const int32_t cell = border.At(RandomPosition(game, border.Count()));
        candidates.Remove(Key(cell));
        border.Remove(Key(cell));
      }
      BuildBorderCells(game);
    }

    const int32_t total = std::min(pieces + blockers, candidates.Count());
    std::unordered_set<int32_t> used;      // drawn cells, refused ones included
    std::unordered_set<int32_t> occupied;  // cells holding a piece
    for (int32_t i = 1; i <= total; ++i) {
      const bool blocker = i <= blockers;
      const KeyedCollection<int16_t>& colors = game.board.ActiveColors;
      const int16_t kind = blocker ? static_cast<int16_t>(tcBlocker) : colors.At(RandomPosition(game, colors.Count()));
      int32_t cell = 0;
      for (;;) {
        const int32_t drawn = candidates.At(RandomPosition(game, candidates.Count()));
        const bool fresh = used.insert(drawn).second;
        if (fresh && (!blocker || InwardCellFree(drawn, candidates))) {
          cell = drawn;
          break;
        }
        if (static_cast<int32_t>(used.size()) == candidates.Count()) {
          // Every candidate has been drawn: a refused blocker cell may still be empty, so the
          // piece goes on the drawn cell if it is free, else on a free cell drawn at random.
          cell = drawn;
          if (occupied.count(cell) != 0) {
            std::vector<int32_t> free;
            candidates.ForEach([&](int32_t c) {
              if (occupied.count(c) == 0) free.push_back(c);
            });
            cell = free.at(static_cast<size_t>(RandomPosition(game, static_cast<int32_t>(free.size())) - 1));
          }
          break;
        }
      }
      occupied.insert(cell);
      cSprite piece = MakeNewPiece(game, kind, cell, false);
      const std::string key = piece.Index;
      Existing(game.board.Tiles).Add(std::move(piece), key);
    }
  });
}

}  // namespace flumox
