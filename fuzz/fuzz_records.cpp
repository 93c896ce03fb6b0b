// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes what the game does with a Records.dat: any bytes as the file, every player's figures
// read as the records page reads them, a game of each mode and difficulty counted on top, a
// player renamed and deleted. Every figure reads as a count, a game never lowers one, a rename
// carries them whole, and what the store keeps writes out and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "flow/records.h"
#include "platform/headless/headless_platform.h"
#include "state/game.h"
#include "storage/archive.h"

namespace {

using namespace flumox;

constexpr size_t kMostPlayers = 8;  // of the names the file's sections give
constexpr int32_t kPlayed = 1000;   // each figure a game adds, large enough to meet the ceiling

bool Counts(const PlayerStats& r) {
  for (int32_t v : {r.started, r.finished, r.won, r.bestLevel, r.longestSeconds, r.bestScore, r.bestCombo, r.pops,
                    r.shots, r.powerUps, r.seconds})
    if (v < 0) return false;
  return true;
}

bool NoneLower(const PlayerStats& after, const PlayerStats& before) {
  return after.started >= before.started && after.finished >= before.finished && after.won >= before.won &&
         after.bestLevel >= before.bestLevel && after.longestSeconds >= before.longestSeconds &&
         after.bestScore >= before.bestScore && after.bestCombo >= before.bestCombo && after.pops >= before.pops &&
         after.shots >= before.shots && after.powerUps >= before.powerUps && after.seconds >= before.seconds;
}

// The players whose sections the file has (a section is the name, "R", the mode and the
// difficulty), and one the file may not have.
std::vector<std::string> Players(const DataFile& records) {
  std::vector<std::string> players{"Tester"};
  const Element tree = records.Serialize();
  for (size_t i = 1; i < tree.items.size() && players.size() < kMostPlayers; ++i) {
    const std::string name = tree.items[i].items[0].scalar.ToText();
    if (name.size() > 3) players.push_back(name.substr(0, name.size() - 3));
  }
  return players;
}

void CountAGame(Game& game, const std::string& player, int16_t mode, int16_t difficulty) {
  game.app.CurrentPlayer = player;
  game.app.GameMode = static_cast<GameModeId>(mode);
  game.app.Difficulty = difficulty;
  const PlayerStats before = ReadRecord(game.stores.Records, player, mode, difficulty);
  BeginGameRecord(game);
  game.record.shots = game.record.pops = game.record.powerUps = game.record.bestCombo = kPlayed;
  game.record.playSeconds = kPlayed;
  game.state.Score = kPlayed;
  game.state.ArcadeLevel = 40;
  game.state.ShowingFinalScore = true;
  EndGameRecord(game);
  const PlayerStats after = ReadRecord(game.stores.Records, player, mode, difficulty);
  if (!Counts(after) || (!player.empty() && !NoneLower(after, before))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Platform platform = CreateHeadlessPlatform();
  Game game(platform);
  // A store given no file keeps the figures in memory and never writes; and nothing is
  // recorded, as while a replay plays.
  game.paths.data = "/nonexistent-flumox-fuzz";
  game.replay.playing = true;
  Element tree;
  ReadElement(std::string_view(reinterpret_cast<const char*>(data), size), tree);
  game.stores.Records.DeSerialize(tree);
  DataFile& records = game.stores.Records;

  const std::vector<std::string> players = Players(records);
  for (const std::string& player : players)
    for (int16_t mode = kModePuzzle; mode <= kModeArcade; ++mode)
      for (int16_t difficulty = 0; difficulty <= 4; ++difficulty)
        if (!Counts(ReadRecord(records, player, mode, difficulty))) std::abort();
  for (int16_t mode = kModePuzzle; mode <= kModeArcade; ++mode)
    for (int16_t difficulty = 1; difficulty <= 3; ++difficulty) CountAGame(game, players.back(), mode, difficulty);

  // A rename carries every figure the player has; a deletion leaves none.
  const std::string from = players.back(), to = "Renamed";
  std::vector<PlayerStats> had;
  for (int16_t mode = kModePuzzle; mode <= kModeArcade; ++mode)
    for (int16_t difficulty = 1; difficulty <= 3; ++difficulty) had.push_back(ReadRecord(records, from, mode, difficulty));
  RenamePlayerRecords(game, from, to);
  size_t n = 0;
  for (int16_t mode = kModePuzzle; mode <= kModeArcade; ++mode)
    for (int16_t difficulty = 1; difficulty <= 3; ++difficulty)
      if (!from.empty() && !(ReadRecord(records, to, mode, difficulty) == had[n++])) std::abort();
  DeletePlayerRecords(game, to);
  for (int16_t mode = kModePuzzle; mode <= kModeArcade; ++mode)
    for (int16_t difficulty = 1; difficulty <= 3; ++difficulty)
      if (!(ReadRecord(records, to, mode, difficulty) == PlayerStats{})) std::abort();

  std::string once, twice;
  Element again;
  DataFile reread;
  if (!WriteElement(records.Serialize(), once) || !ReadElement(once, again) || !reread.DeSerialize(again) ||
      !WriteElement(reread.Serialize(), twice) || once != twice)
    std::abort();
  return 0;
}
