// SPDX-License-Identifier: GPL-3.0-or-later
// Recording a player's games: the last and the best game of each mode, each in a small file.
#include "flow/replays.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/debug_log.h"
#include "flow/saved_game.h"
#include "state/game.h"

#ifndef FLUMOX_BUILD_ID
#define FLUMOX_BUILD_ID "unknown"
#endif

namespace flumox {
namespace {

constexpr const char* kReplaysFolder = "Replays";
constexpr std::array<const char*, 3> kModeNames{"Puzzle", "Frantic", "Arcade"};

// Letters and digits stay; a blank becomes "_" and anything else "%XX", so the name is safe
// as a file name and two names never give the same one.
std::string FileName(std::string_view player) {
  std::string out;
  for (const unsigned char c : player) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '_';
    } else {
      char hex[4];
      std::snprintf(hex, sizeof(hex), "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

void Write(Game& game, const std::filesystem::path& path) {
  if (std::string why; !WriteReplayFile(path, game.replay.replay, why))
    WriteToLog(game.log, "The replay " + path.string() + " could not be written: " + why);
}

}  // namespace

std::string ReplayBuild() { return FLUMOX_BUILD_ID; }

std::filesystem::path ReplayPath(const Game& game, std::string_view player, int16_t mode, ReplayKind kind) {
  const char* name = mode >= 0 && mode < 3 ? kModeNames[static_cast<size_t>(mode)] : "Mode";
  return std::filesystem::path(game.paths.data) / kReplaysFolder /
         (FileName(player) + "-" + name + (kind == ReplayKind::Last ? "-last" : "-best") + ".replay");
}

void BeginReplayRecording(Game& game) {
  ReplaySession& r = game.replay;
  if (r.playing) return;
  r.recording = true;
  r.replay = Replay{};
  r.replay.build = ReplayBuild();
  r.replay.player = game.app.CurrentPlayer;
  r.replay.mode = game.app.GameMode;
  r.replay.difficulty = game.app.Difficulty;
  r.replay.tileSet = game.app.TileSet;
  r.replay.pointerX = game.res.PointerSprite.LocationX;
  r.replay.pointerY = game.res.PointerSprite.LocationY;
  r.stepsBeforeInput = 0;
}

void MarkReplayInput(Game& game) {
  ReplaySession& r = game.replay;
  if (r.recording && !game.ui.box.MessageBoxShown) r.stepsBeforeInput = r.replay.steps.size();
}

void RecordReplayStep(Game& game, const ReplayStep& step) {
  if (game.replay.recording) game.replay.replay.steps.push_back(step);
}

std::string BoardLayout(const Game& game) {
  std::vector<LayoutEntry> pieces = RestingPieces(game);
  std::sort(pieces.begin(), pieces.end(), [](const LayoutEntry& a, const LayoutEntry& b) { return a.cell < b.cell; });
  std::string text;
  for (const LayoutEntry& e : pieces) text += (text.empty() ? "" : "|") + std::to_string(e.kind) + std::to_string(e.cell);
  return text;
}

void EndReplayRecording(Game& game, bool finished) {
  ReplaySession& r = game.replay;
  if (!r.recording) return;
  r.recording = false;
  Replay& replay = r.replay;
  if (!finished) replay.steps.resize(std::min(replay.steps.size(), r.stepsBeforeInput));
  replay.score = game.state.Score;
  replay.board = BoardLayout(game);
  Write(game, ReplayPath(game, replay.player, replay.mode, ReplayKind::Last));
  const std::filesystem::path best = ReplayPath(game, replay.player, replay.mode, ReplayKind::Best);
  Replay kept;
  std::string why;
  if (!ReadReplayFile(best, kept, why) || kept.build != replay.build || kept.score < replay.score) Write(game, best);
}

void DeletePlayerReplays(Game& game, std::string_view player) {
  std::error_code ec;
  for (int16_t m = 0; m < 3; ++m)
    for (ReplayKind k : {ReplayKind::Last, ReplayKind::Best}) std::filesystem::remove(ReplayPath(game, player, m, k), ec);
}

}  // namespace flumox
