// SPDX-License-Identifier: GPL-3.0-or-later
// Recording a player's games: the last and the best game of each mode, each in a small file.
#include "flow/replays.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <sstream>

#include "core/debug_log.h"
#include "core/words.h"
#include "flow/saved_game.h"
#include "state/game.h"
#include "storage/text_case.h"

#ifndef FLUMOX_BUILD_ID
#define FLUMOX_BUILD_ID "unknown"
#endif

namespace flumox {
namespace {

constexpr const char* kReplaysFolder = "Replays";
constexpr const char* kReplayExtension = ".replay";
constexpr std::array<const char*, 3> kModeNames{"Puzzle", "Frantic", "Arcade"};
// What a replay file holds of a saved game (the file's own limits).
constexpr size_t kMaxSavedKeys = 64, kMaxSavedKeyName = 32, kMaxSavedValue = 4096;
constexpr const char* kColorsKey = "AC";  // the saved game's active colours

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

std::string EngineText(const Game& game) {
  std::ostringstream text;
  text << game.random.engine;
  return text.str();
}

// The generator's text form, whole and nothing after it; the engine is left alone otherwise.
bool ReadEngine(const std::string& text, std::mt19937& engine) {
  std::istringstream in(text);
  std::mt19937 read;
  in >> read;
  if (!in || !(in >> std::ws).eof()) return false;
  engine = read;
  return true;
}

// A replay that cannot be written is told as any failed save is.
void Write(Game& game, const std::filesystem::path& path) {
  ReplaySession& r = game.replay;
  if (std::string why; !WriteReplayFile(path, r.replay, why, r.files ? *r.files : SystemFileCalls())) {
    ++r.failedWrites;
    WriteToLog(game.log, "The replay " + path.string() + " could not be written: " + why);
  }
}

}  // namespace

std::string ReplayBuild() { return FLUMOX_BUILD_ID; }

std::filesystem::path ReplayPath(const Game& game, std::string_view player, int16_t mode, ReplayKind kind) {
  const char* name = mode >= 0 && mode < 3 ? kModeNames[static_cast<size_t>(mode)] : "Mode";
  return std::filesystem::path(game.paths.data) / kReplaysFolder /
         (FileName(player) + "-" + name + (kind == ReplayKind::Last ? "-last" : "-best") + kReplayExtension);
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
  r.inputMarked = false;
}

void BeginResumedReplayRecording(Game& game) {
  BeginReplayRecording(game);
  ReplaySession& r = game.replay;
  if (!r.recording) return;
  // Values scripted into the generator (tests) are no state a replay could start from.
  if (!game.random.scripted.empty()) {
    r.recording = false;
    return;
  }
  // Keys the saved game does not read cannot change its start; those a replay file could not
  // hold are left out with them (room kept for the colours).
  for (const Entry& e : SavedGameFields(game))
    if (e.name.size() <= kMaxSavedKeyName && e.value.size() <= kMaxSavedValue && r.replay.savedGame.size() + 1 < kMaxSavedKeys)
      r.replay.savedGame.push_back(e);
  r.replay.randomState = EngineText(game);
}

void ResumedReplayLoaded(Game& game) {
  ReplaySession& r = game.replay;
  if (!r.recording || r.replay.savedGame.empty()) return;
  // How much loading draws depends on the launchers the menu left, not only on the saved game:
  // play goes on from the generator as loading left it.
  r.replay.randomStateAfterLoad = EngineText(game);
  // A save without its colours (made before they were kept, or Frantic's emptied board) has
  // some drawn at random on loading: the replay keeps the colours play starts with.
  std::vector<Entry>& keys = r.replay.savedGame;
  std::erase_if(keys, [](const Entry& e) { return FoldName(e.name) == FoldName(kColorsKey); });
  std::string colors;
  game.board.ActiveColors.ForEach([&](const int16_t& c) { colors += std::to_string(c); });
  keys.push_back({kColorsKey, colors});
}

bool ReplayIsFrom(const Replay& replay, std::string_view player, int16_t mode, std::string& why) {
  if (replay.player != player) {
    why = N_("it is the game of another player");
    return false;
  }
  if (replay.mode != mode) {
    why = N_("it is a game of another mode");
    return false;
  }
  return true;
}

bool ReplayStartReadable(const Replay& replay, std::string& why) {
  if (replay.savedGame.empty()) return true;
  std::mt19937 engine;
  if (!ReadEngine(replay.randomState, engine) || !ReadEngine(replay.randomStateAfterLoad, engine) ||
      !SavedGameReadable(replay.savedGame, replay.mode, replay.difficulty)) {
    why = N_("the file is damaged (its saved game cannot be read)");
    return false;
  }
  return true;
}

bool RestoreReplayRandomState(Game& game, const Replay& replay, bool afterLoad) {
  game.random.scripted.clear();
  return ReadEngine(afterLoad ? replay.randomStateAfterLoad : replay.randomState, game.random.engine);
}

void MarkReplayInput(Game& game) {
  ReplaySession& r = game.replay;
  if (!r.recording || game.ui.box.MessageBoxShown) return;
  r.stepsBeforeInput = r.replay.steps.size();
  r.inputMarked = true;
  r.scoreBeforeInput = game.state.Score;
  r.boardBeforeInput = BoardLayout(game);
}

void RecordReplayStep(Game& game, const ReplayStep& step) {
  ReplaySession& r = game.replay;
  if (!r.recording) return;
  // Longer than any replay is read back: kept, it could never be watched.
  if (r.replay.steps.size() >= kMaxReplaySteps) {
    r.recording = false;
    WriteToLog(game.log, "The game is too long to keep as a replay");
    return;
  }
  r.replay.steps.push_back(step);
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
  const bool cut = !finished && r.inputMarked;
  if (cut) replay.steps.resize(std::min(replay.steps.size(), r.stepsBeforeInput));
  replay.score = cut ? r.scoreBeforeInput : game.state.Score;
  replay.board = cut ? r.boardBeforeInput : BoardLayout(game);
  Write(game, ReplayPath(game, replay.player, replay.mode, ReplayKind::Last));
  const std::filesystem::path best = ReplayPath(game, replay.player, replay.mode, ReplayKind::Best);
  Replay kept;
  std::string why;
  if (!ReadReplayFile(best, kept, why) || kept.build != replay.build || kept.score < replay.score) Write(game, best);
  if (game.hooks.ReplayRecorded.Installed()) game.hooks.ReplayRecorded(game, replay);
}

void AbandonReplayRecording(Game& game) { game.replay.recording = false; }

void RemoveLeftoverReplayTemps(const Game& game) {
  RemoveLeftoverTempsIn(std::filesystem::path(game.paths.data) / kReplaysFolder, kReplayExtension);
}

void DeletePlayerReplays(Game& game, std::string_view player) {
  std::error_code ec;
  for (int16_t m = 0; m < 3; ++m)
    for (ReplayKind k : {ReplayKind::Last, ReplayKind::Best}) std::filesystem::remove(ReplayPath(game, player, m, k), ec);
}

}  // namespace flumox
