// Board filling: new pieces and the layout strings of scripted and saved boards.
#include "flow/board_filling.h"

#include <charconv>
#include <string>
#include <vector>

#include "app/game.h"
#include "board/tile_model.h"
#include "flow/random.h"
#include "flow/text_split.h"

namespace flumox {
namespace {

// A growing piece starts as one pixel at its cell's centre.
constexpr int32_t kGrowingInset = 15;
constexpr int32_t kGrowingStartSize = 1;

}  // namespace

cSprite MakeNewPiece(Game& game, int16_t kind, int32_t cell, bool growing) {
  const std::vector<Rect>& cells = game.board.CellRects;
  if (cell < 1 || cell >= static_cast<int32_t>(cells.size())) Raise(kErrSubscript);
  const Rect& r = cells[cell];
  cSprite piece = NewTileSprite();
  piece.Index = NewKey(game);
  SetTileKind(game, piece, kind, growing ? tsGrowing : tsResting, kFrameStart, false);
  piece.SetAnimSpeed(kTileAnimSpeed);
  piece.AnimPong = false;
  piece.StartX = static_cast<float>(r.left);
  piece.StartY = static_cast<float>(r.top);
  piece.Clip = true;
  if (growing) {
    piece.Width = piece.Height = kGrowingStartSize;
    piece.LocationX = r.left + kGrowingInset;
    piece.LocationY = r.top + kGrowingInset;
    piece.AnimDirection = 1;
  } else {
    piece.LocationX = r.left;
    piece.LocationY = r.top;
    piece.AnimDirection = RandomInt(game.random, -1, 1, true);
  }
  piece.SetVertexes(game.log);
  return piece;
}

void LayLayoutString(Game& game, std::string_view text) {
  std::vector<std::string> entries;
  const int16_t count = SplitText(text, "|", entries);
  for (int16_t i = 0; i < count; ++i) {
    const std::string& entry = entries[i];
    int32_t cell = 0;
    const char* first = entry.data() + 1;
    const char* last = entry.data() + entry.size();
    if (entry.size() < 2 || entry[0] < '0' || entry[0] > '9') Raise(kErrTypeMismatch);
    const auto [end, ec] = std::from_chars(first, last, cell);
    if (ec != std::errc() || end != last) Raise(kErrTypeMismatch);
    const auto kind = static_cast<int16_t>(entry[0] - '0');
    cSprite piece = MakeNewPiece(game, kind, cell, false);
    const std::string key = piece.Index;
    Existing(game.board.Tiles).Add(std::move(piece), key);
  }
}

}  // namespace flumox
