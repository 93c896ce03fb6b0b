// SPDX-License-Identifier: GPL-3.0-or-later
// Each player's statistics per mode and difficulty, kept in Records.dat.
#include "flow/records.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <vector>

#include "core/checked_math.h"
#include "flow/replays.h"
#include "flow/saved_game.h"
#include "state/game.h"
#include "storage/data_file.h"
#include "storage/text_case.h"

namespace flumox {
namespace {

// Only difficulties 1 to 3 are counted; Counted refuses a game at any other difficulty.
constexpr int16_t kFirstDifficulty = 1, kLastDifficulty = 3;
// An Arcade game that shows its final score while on this level counts as won.
constexpr int16_t kLastLevel = 40;

// The stored keys, in the order they are written.
struct Field {
  const char* key;
  // A pointer to a PlayerStats member, so Write and ReadRecord walk every statistic through this
  // one table; a new statistic needs only a new row.
  int32_t PlayerStats::*value;
};
constexpr Field kFields[] = {
    {"Started", &PlayerStats::started}, {"Finished", &PlayerStats::finished}, {"Won", &PlayerStats::won},
    {"Level", &PlayerStats::bestLevel}, {"Survived", &PlayerStats::longestSeconds},
    {"Best", &PlayerStats::bestScore},  {"Combo", &PlayerStats::bestCombo},   {"Pops", &PlayerStats::pops},
    {"Shots", &PlayerStats::shots},     {"PowerUps", &PlayerStats::powerUps}, {"Seconds", &PlayerStats::seconds},
};

// The whole text must be a decimal count of 0 or more, else it reads as 0: "12" gives 12, while
// "-3", "12x", "" and a number too large for int32_t all give 0.
int32_t Count(const std::string& text) {
  int32_t n = 0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, n);
  return ec == std::errc() && p == end && n >= 0 ? n : 0;
}

// Sums never wrap: a count that would pass the largest Long stays there.
int32_t Plus(int32_t a, int64_t b) { return static_cast<int32_t>(std::min<int64_t>(int64_t{a} + b, INT32_MAX)); }

// Every field of kFields is written, zeros included, in the table's order.
void Write(DataFile& records, const std::string& section, const PlayerStats& r) {
  std::vector<KeyValue> keys;
  for (const Field& f : kFields) keys.push_back({f.key, Value::Long(r.*f.value)});
  records.ReplaceSection(section, keys);
}

// Checked when a game starts and again when it ends, so a player removed mid-game leaves nothing
// filed.
bool Counted(const Game& game) {
  return !game.app.CurrentPlayer.empty() && !game.state.ScriptedPlay && !game.state.TutorialRunning &&
         game.app.Difficulty >= kFirstDifficulty && game.app.Difficulty <= kLastDifficulty;
}

// The per-game counters are cleared before active is set, so nothing carries over from the
// previous game.
void StartCounting(Game& game) {
  game.record = GameRecord{};
  game.record.active = Counted(game);
}

}  // namespace

std::string RecordsSection(std::string_view player, int16_t mode, int16_t difficulty) {
  return PlayerSectionBase(player) + "R" + std::to_string(mode) + std::to_string(difficulty);
}

PlayerStats ReadRecord(const DataFile& records, std::string_view player, int16_t mode, int16_t difficulty) {
  PlayerStats r;
  const std::string section = RecordsSection(player, mode, difficulty);
  for (const Field& f : kFields) r.*f.value = Count(records.GetSetting(section, f.key, "0"));
  return r;
}

// Started is raised when the game begins, so a game left without reaching EndGameRecord is still
// counted as started but never as finished. The replay flag is cleared first so an uncounted game
// records no replay.
void BeginGameRecord(Game& game) {
  StartCounting(game);
  game.replay.recording = false;
  if (!game.record.active) return;
  BeginReplayRecording(game);
  const std::string& player = game.app.CurrentPlayer;
  PlayerStats r = ReadRecord(game.stores.Records, player, game.app.GameMode, game.app.Difficulty);
  r.started = Plus(r.started, 1);
  Write(game.stores.Records, RecordsSection(player, game.app.GameMode, game.app.Difficulty), r);
}

// A resumed game only restarts its replay recording here; Started is not raised again.
void BeginResumeRecord(Game& game) {
  game.replay.recording = false;
  if (Counted(game)) BeginResumedReplayRecording(game);
}

// An uncounted game stops its replay recording before the resumed replay is loaded.
void ResumeGameRecord(Game& game) {
  StartCounting(game);
  if (!game.record.active) game.replay.recording = false;
  ResumedReplayLoaded(game);
}

void EndGameRecord(Game& game) {
  GameRecord& g = game.record;
  if (!g.active) return;
  // Cleared before anything is filed, so a second call for the same game returns at once and
  // nothing is counted twice.
  g.active = false;
  if (!Counted(game)) {
    game.replay.recording = false;  // left with no player to file it under: nothing is kept
    return;
  }
  const GameState& s = game.state;
  const GameModeId mode = game.app.GameMode;
  const bool finished = game.screen.ActiveInterface == ifGameOver || s.ShowingFinalScore;
  EndReplayRecording(game, finished);
  // Rounded to the nearest whole second.
  const auto seconds = static_cast<int32_t>(std::lrint(g.playSeconds));
  const std::string& player = game.app.CurrentPlayer;
  PlayerStats r = ReadRecord(game.stores.Records, player, mode, game.app.Difficulty);
  if (finished) r.finished = Plus(r.finished, 1);
  // Puzzle counts as won whenever the final score is shown; Arcade only when that happens on the
  // last level.
  if (s.ShowingFinalScore && (mode == kModePuzzle || (mode == kModeArcade && s.ArcadeLevel == kLastLevel)))
    r.won = Plus(r.won, 1);
  // Bests keep the larger value; totals go through Plus so they stop at INT32_MAX.
  if (mode == kModeArcade) r.bestLevel = std::max<int32_t>(r.bestLevel, s.ArcadeLevel);
  if (mode == kModeFrantic) r.longestSeconds = std::max(r.longestSeconds, seconds);
  r.bestScore = std::max(r.bestScore, s.Score);
  r.bestCombo = std::max(r.bestCombo, g.bestCombo);
  r.pops = Plus(r.pops, g.pops);
  r.shots = Plus(r.shots, g.shots);
  r.powerUps = Plus(r.powerUps, g.powerUps);
  r.seconds = Plus(r.seconds, seconds);
  Write(game.stores.Records, RecordsSection(player, mode, game.app.Difficulty), r);
}

void CountPlayTime(Game& game) {
  if (!game.record.active || !game.screen.GameRunning) return;
  // Each running frame adds TimeScale / kTargetFrameRate seconds: at TimeScale 1 one second takes
  // kTargetFrameRate frames, at 0.5 twice as many.
  game.record.playSeconds += game.clock.TimeScale / static_cast<double>(kTargetFrameRate);
}

void RenamePlayerRecords(Game& game, std::string_view from, std::string_view to) {
  DataFile& records = game.stores.Records;
  for (int16_t m = kModePuzzle; m <= kModeArcade; ++m) {
    for (int16_t d = kFirstDifficulty; d <= kLastDifficulty; ++d) {
      const std::string old = RecordsSection(from, m, d);
      std::vector<Entry> entries;
      // A mode and difficulty with no entries is skipped, so nothing is written for tables the
      // player never had.
      if (records.GetSectionEntries(old, entries) == 0) continue;
      const std::string renamed = RecordsSection(to, m, d);
      // Written under the new name before the old goes, so a crash between keeps them.
      Write(records, renamed, ReadRecord(records, from, m, d));
      // Names equal under SameName give the same section, and deleting it would erase what was
      // just written.
      if (!SameName(old, renamed)) records.DeleteSection(old);
    }
  }
}

// The player's replays go first, then the records of all nine modes and difficulties.
void DeletePlayerRecords(Game& game, std::string_view player) {
  DeletePlayerReplays(game, player);
  for (int16_t m = kModePuzzle; m <= kModeArcade; ++m)
    for (int16_t d = kFirstDifficulty; d <= kLastDifficulty; ++d)
      game.stores.Records.DeleteSection(RecordsSection(player, m, d));
}

}  // namespace flumox
