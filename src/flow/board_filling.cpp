// SPDX-License-Identifier: GPL-3.0-or-later
// Board filling: new pieces, layout strings and the start boards of Puzzle and Frantic.
#include "flow/board_filling.h"

#include <array>
#include <charconv>
#include <string>
#include <unordered_set>

#include "board/launchers.h"
#include "board/tile_model.h"
#include "core/random.h"
#include "core/text_split.h"
#include "flow/level_colors.h"
#include "state/game.h"
#include "state/game_state.h"

namespace flumox {
namespace {

// A growing piece starts as one pixel at its cell's centre.
constexpr int32_t kGrowingInset = 15;
// With kGrowingInset, a growing piece's first frame is a 1x1 square 15 pixels right of and below
// its cell's top-left corner; resting pieces take the cell's corner instead.
constexpr int32_t kGrowingStartSize = 1;

// Cells are numbered 1..kGridCells; IsLayoutString checks against this bound and the Puzzle
// checkerboard walks up to it.
constexpr int32_t kGridCells = kCellsPerSide * kCellsPerSide;
// The Puzzle start board: a piece on every odd cell, all six colours shown.
constexpr int32_t kCheckerStep = 2;
// The colours kFirstColor..kLastColor inclusive, so InitTiles never asks for more distinct pieces
// than there are colours.
constexpr int32_t kPuzzleColors = kLastColor - kFirstColor + 1;
// Frantic starts with an empty board and this many colours.
constexpr int32_t kFranticStartColors = 2;

void AddPiece(Game& game, cSprite piece) {
  // The key is copied before the move, because the piece itself is moved into the collection.
  const std::string key = piece.Index;
  Existing(game.board.Tiles).Add(std::move(piece), key);
}

}  // namespace

// Each entry's first character is the kind digit and the rest is the cell number; for example
// "312|105" gives {3, 12} then {1, 5}. An entry shorter than two characters, or a cell part with
// trailing text such as "3x", raises a type mismatch.
std::vector<LayoutEntry> ReadLayout(std::string_view text) {
  std::vector<std::string> pieces;
  const int16_t count = SplitText(text, "|", pieces);
  std::vector<LayoutEntry> entries;
  for (int16_t i = 0; i < count; ++i) {
    const std::string& entry = pieces[i];
    if (entry.size() < 2 || entry[0] < '0' || entry[0] > '9') Raise(kErrTypeMismatch);
    int32_t cell = 0;
    const char* last = entry.data() + entry.size();
    const auto [end, ec] = std::from_chars(entry.data() + 1, last, cell);
    if (ec != std::errc() || end != last) Raise(kErrTypeMismatch);
    entries.push_back({static_cast<int16_t>(entry[0] - '0'), cell});
  }
  return entries;
}

// The cell range is checked here, not the kind; any raise from ReadLayout is turned into false.
bool IsLayoutString(std::string_view text) {
  try {
    for (const LayoutEntry& e : ReadLayout(text))
      if (e.cell < 1 || e.cell > kGridCells) return false;
    return true;
  } catch (const RuntimeError&) {
    return false;
  }
}

cSprite MakeNewPiece(Game& game, int16_t kind, int32_t cell, bool growing) {
  const std::vector<Rect>& cells = game.board.CellRects;
  // The bound comes from CellRects itself, and cell 0 is never accepted.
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
    // Resting pieces get a random animation direction so they do not all animate in step.
    piece.AnimDirection = RandomInt(game.random, -1, 1, true);
  }
  // Runs last, after size and location are final.
  piece.SetVertexes(game.log);
  return piece;
}

void LayLayoutString(Game& game, std::string_view text) {
  for (const LayoutEntry& e : ReadLayout(text)) AddPiece(game, MakeNewPiece(game, e.kind, e.cell, false));
}

// Every laid piece comes from MakeNewPiece, so a bad entry raises part-way and leaves the board
// with the pieces laid so far.
void LayBoard(Game& game, int16_t thisPiece, int16_t nextPiece, const std::vector<std::string_view>& layouts) {
  BoardState& board = game.board;
  board.Tiles.emplace();
  board.Sparkles = {};
  board.ShotMoving = false;
  board.TilesGrowing = false;
  board.FirstHitKey.clear();
  board.FirstHitX = board.FirstHitY = -1;
  board.Trails.reset();
  board.MouseArrows.reset();
  for (const std::string_view layout : layouts) LayLayoutString(game, layout);

  // Indexed directly by colour value, so ActiveColors is rebuilt in colour order whatever order
  // the layouts list the pieces in.
  std::array<bool, kLastColor + 1> onBoard{};
  board.Tiles->ForEach([&](const cSprite& t) {
    if (IsColor(t.Tile_Color)) onBoard[t.Tile_Color] = true;
  });
  board.ActiveColors = {};
  for (int16_t c = kFirstColor; c <= kLastColor; ++c)
    if (onBoard[c]) board.ActiveColors.Add(c, ColorKey(c));

  if (board.Shooters.Count() != kLauncherCount) {
    // The launchers come with a game; build them here, loading from thisPiece when the board
    // has no colour for them to draw.
    const bool borrow = board.ActiveColors.Count() == 0;
    // InitShooters needs an active colour to draw; thisPiece stands in for one call and is removed
    // again, so an empty board keeps no active colours.
    if (borrow) board.ActiveColors.Add(thisPiece, ColorKey(thisPiece));
    InitShooters(game);
    if (borrow) board.ActiveColors = {};
  }
  // Set before SetShooters, which loads the launchers from these values.
  game.state.ThisPiece = thisPiece;
  game.state.NextPiece = nextPiece;
  SetShooters(game);
}

void InitTiles(Game& game) {
  Guard(game.log, "InitTiles", [&] {
    BoardState& board = game.board;
    board.Tiles.emplace();
    board.Sparkles = {};
    board.ActiveColors = {};
    ReseedFromClock(game);
    // Frantic starts with no pieces, only its colours picked; AddBackTiles grows pieces in later.
    if (game.app.GameMode == kModeFrantic) {
      PickLevelColors(game, kFranticStartColors);
      return;
    }
    for (int16_t c = kFirstColor; c <= kLastColor; ++c) board.ActiveColors.Add(c, ColorKey(c));
    // Cells 1, 3, 5, ... each get a random colour, so the number of pieces is kGridCells rounded
    // up to half.
    for (int32_t cell = 1; cell <= kGridCells; cell += kCheckerStep)
      AddPiece(game, MakeNewPiece(game, RandomInt(game.random, kFirstColor, kLastColor), cell, false));

    // Every colour at least once: distinct random pieces take the colours in order.
    KeyedCollection<cSprite>& tiles = *board.Tiles;
    std::vector<std::string> chosen;
    std::unordered_set<std::string> seen;
    // At most one piece per colour, so the loop below always finds enough distinct keys and ends.
    const int32_t wanted = std::min(kPuzzleColors, tiles.Count());
    while (static_cast<int32_t>(chosen.size()) < wanted) {
      const std::string& key = tiles.KeyAt(RandomInt(game.random, 1, static_cast<int16_t>(tiles.Count())));
      if (seen.insert(key).second) chosen.push_back(key);
    }
    // The i-th chosen piece takes the (i + 1)-th active colour; with all colours added in order,
    // chosen[0] becomes kFirstColor.
    for (size_t i = 0; i < chosen.size(); ++i)
      SetTileKind(game, tiles.Item(chosen[i]), board.ActiveColors.At(static_cast<int32_t>(i) + 1), tsResting,
                  kFrameStart, false);
  });
}

}  // namespace flumox
