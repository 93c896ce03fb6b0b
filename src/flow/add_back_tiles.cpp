// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces growing in during play: the Puzzle push, the Frantic add-in and scripted add-ins.
#include <string>
#include <unordered_set>
#include <vector>

#include "audio/sound_slots.h"
#include "board/launchers.h"
#include "board/tile_model.h"
#include "core/random.h"
#include "flow/board_filling.h"
#include "flow/game_flow.h"
#include "flow/scripted_play.h"
#include "state/game.h"

namespace flumox {
namespace {

void AddPiece(Game& game, cSprite piece) {
  const std::string key = piece.Index;
  Existing(game.board.Tiles).Add(std::move(piece), key);
}

// Cells no piece reaches into, whatever its state; a growing piece counts at its present size.
std::vector<int32_t> EmptyCells(const Game& game) {
  const BoardState& board = game.board;
  std::vector<int32_t> empty;
  for (int32_t cell = 1; cell < static_cast<int32_t>(board.CellRects.size()); ++cell) {
    bool taken = false;
    Existing(board.Tiles).ForEach([&](const cSprite& t) {
      taken = Overlaps(t, board.CellRects[cell]);
      return !taken;
    });
    if (!taken) empty.push_back(cell);
  }
  return empty;
}

}  // namespace

void AddBackTiles(Game& game, int16_t n) {
  Guard(game.log, "AddBackTiles", [&] {
    GameState& state = game.state;
    if (state.ScriptedPlay) {
      // A script without a fitting add-in falls back to the unscripted push below.
      if (const std::optional<std::string> addIn = ReadScriptAddIn(game)) {
        DemoAddBackTiles(game, *addIn);
        return;
      }
    }
    BoardState& board = game.board;
    board.MouseArrows.reset();
    const std::vector<int32_t> empty = EmptyCells(game);
    const int32_t limit = std::min<int32_t>(n, static_cast<int32_t>(empty.size()));
    const auto emptyCount = static_cast<int16_t>(empty.size());
    std::unordered_set<int32_t> used;
    for (int32_t i = 0; i < limit; ++i) {
      const KeyedCollection<int16_t>& colors = board.ActiveColors;
      const int16_t kind = colors.At(RandomInt(game.random, 1, static_cast<int16_t>(colors.Count())));
      int32_t cell = 0;
      do {
        cell = empty[static_cast<size_t>(RandomInt(game.random, 1, emptyCount) - 1)];
      } while (!used.insert(cell).second);
      AddPiece(game, MakeNewPiece(game, kind, cell, true));
    }
    state.AddInPending = false;
    PlaySound(game.sounds, kSlotAddTiles);
    // The arrows under the pointer must match the new board.
    const std::string& hovered = board.HoveredLauncherKey;
    if (!hovered.empty() && board.Shooters.Contains(hovered) && board.Shooters.Item(hovered).Active)
      SetMouseArrows(game, board.Shooters.Item(hovered));
  });
}

void DemoAddBackTiles(Game& game, std::string_view text) {
  Guard(game.log, "DemoAddBackTiles", [&] {
    for (const LayoutEntry& e : ReadLayout(text)) AddPiece(game, MakeNewPiece(game, e.kind, e.cell, true));
    PlaySound(game.sounds, kSlotAddTiles);
  });
}

}  // namespace flumox
