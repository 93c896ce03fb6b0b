// SPDX-License-Identifier: GPL-3.0-or-later
// Scripted play: reading the play script and firing its shots.
#include "flow/scripted_play.h"

#include <charconv>

#include "board/launchers.h"
#include "board/launching.h"
#include "board/tile_model.h"
#include "flow/board_filling.h"
#include "state/game.h"

namespace flumox {
namespace {

// Script positions (1-based): the two start pieces, the two halves of the board, then moves.
constexpr int16_t kFirstBoardItem = 3;
constexpr int16_t kSecondBoardItem = 4;
constexpr int16_t kFirstMoveItem = 5;
// An item that starts with this mark names a launcher by number, so "K16" is a shot from launcher
// 16; items without it are pieces or layout strings.
constexpr char kLauncherMark = 'K';

// Script positions are 1-based, so position 0 and any position past the last item give nullptr.
// The pointer goes into PlayScript and holds only while that vector is left unchanged.
const std::string* ItemAt(const GameState& state, int32_t position) {
  if (position < 1 || position > static_cast<int32_t>(state.PlayScript.size())) return nullptr;
  return &state.PlayScript[static_cast<size_t>(position - 1)];
}

// Used where the script must have the item (the board halves), so a missing item raises instead of
// being logged and skipped.
const std::string& ItemOrRaise(const GameState& state, int32_t position) {
  const std::string* item = ItemAt(state, position);
  if (item == nullptr) Raise(kErrSubscript);
  return *item;
}

// A piece kind written as a whole number.
bool ParsePiece(const std::string& item, int16_t& piece) {
  // The whole item must be the number: "5x" fails because parsing stops before the end, and so
  // does an empty item. Values outside tcNone..tcBomb are refused, and piece is left untouched on
  // any failure.
  int16_t value = 0;
  const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
  if (ec != std::errc() || end != item.data() + item.size() || value < tcNone || value > tcBomb) return false;
  piece = value;
  return true;
}

// The launcher number of a "K" + number item.
bool ParseLauncher(const std::string& item, int16_t& launcher) {
  // "K" alone is refused by the size check; "K0" or a number above kLauncherCount fails the range
  // test.
  if (item.size() < 2 || item[0] != kLauncherMark) return false;
  int16_t value = 0;
  const auto [end, ec] = std::from_chars(item.data() + 1, item.data() + item.size(), value);
  if (ec != std::errc() || end != item.data() + item.size() || value < 1 || value > kLauncherCount) return false;
  launcher = value;
  return true;
}

// The message carries ScriptPos, which the readers do not move on failure, so it points at the
// offending item.
void LogBadItem(Game& game, const char* reader, const std::string* item) {
  const std::string what = item == nullptr ? "no script item" : "unexpected script item \"" + *item + "\"";
  WriteError(game.log, reader, kErrTypeMismatch, what + " at position " + std::to_string(game.state.ScriptPos));
}

}  // namespace

// A fresh Tiles and cleared Sparkles come first so nothing from an earlier board survives. The
// halves are laid in order, ScriptPos then jumps past them to the first move, and the shooters are
// set only once the board exists.
void LayScriptBoard(Game& game) {
  BoardState& board = game.board;
  GameState& state = game.state;
  board.Tiles.emplace();
  board.Sparkles = {};
  LayLayoutString(game, ItemOrRaise(state, kFirstBoardItem));
  LayLayoutString(game, ItemOrRaise(state, kSecondBoardItem));
  state.ScriptPos = kFirstMoveItem;
  SetShooters(game);
}

std::string NextScriptLauncher(const Game& game) {
  const GameState& state = game.state;
  // Positions below 1 are clamped to 1, and ScriptPos is never moved. With the Puzzle tutorial
  // script just laid (ScriptPos 5) this returns "K16".
  for (int32_t pos = std::max<int32_t>(state.ScriptPos, 1); pos <= static_cast<int32_t>(state.PlayScript.size()); ++pos) {
    const std::string& item = state.PlayScript[static_cast<size_t>(pos - 1)];
    if (!item.empty() && item[0] == kLauncherMark) return item;
  }
  return "";
}

void DemoShooterLaunch(Game& game) {
  Guard(game.log, "DemoShooterLaunch", [&] {
    GameState& state = game.state;
    BoardState& board = game.board;
    // Only in the tutorial does the script item choose the launcher; otherwise ScriptLauncher
    // keeps whatever was set before. A bad item logs and returns without firing.
    if (state.TutorialRunning) {
      const std::string* item = ItemAt(state, state.ScriptPos);
      int16_t launcher = 0;
      if (item == nullptr || !ParseLauncher(*item, launcher)) {
        LogBadItem(game, "DemoShooterLaunch", item);
        return;
      }
      state.ScriptLauncher = launcher;
      AddChecked(state.ScriptPos, 1);
    }
    const int16_t n = state.ScriptLauncher;
    // LauncherRects is indexed by the launcher number itself, so the range is checked before any
    // lookup.
    if (n < 1 || n > kLauncherCount) Raise(kErrSubscript);
    cSprite& l = board.Shooters.Item(Key(n));
    const Rect& rest = board.LauncherRects[static_cast<size_t>(n)];
    // The launcher is put back at its rest place along the axis it travels: up/down launchers
    // reset Y, left/right ones reset X. Its vertexes are rebuilt before it fires.
    if (l.Direction == dirUp || l.Direction == dirDown) {
      l.LocationY = rest.top;
    } else {
      l.LocationX = rest.left;
    }
    l.SetVertexes(game.log);
    FireLauncher(game, n);
    state.ScriptAimed = false;
  });
}

bool ReadScriptPiece(Game& game, int16_t& piece) {
  GameState& state = game.state;
  const std::string* item = ItemAt(state, state.ScriptPos);
  if (item == nullptr || !ParsePiece(*item, piece)) {
    LogBadItem(game, "FindMatches", item);
    return false;
  }
  AddChecked(state.ScriptPos, 1);
  return true;
}

std::optional<std::string> ReadScriptAddIn(Game& game) {
  GameState& state = game.state;
  const std::string* item = ItemAt(state, state.ScriptPos);
  if (item == nullptr || !IsLayoutString(*item)) {
    LogBadItem(game, "AddBackTiles", item);
    return std::nullopt;
  }
  AddChecked(state.ScriptPos, 1);
  return *item;
}

}  // namespace flumox
