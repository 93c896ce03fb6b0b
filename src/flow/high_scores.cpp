// SPDX-License-Identifier: GPL-3.0-or-later
// High-score tables in HighScores.dat: filing a game, today's best and the tables as shown.
#include "flow/high_scores.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <optional>
#include <utility>

#include "core/guard.h"
#include "flow/records.h"
#include "state/game.h"
#include "storage/text_case.h"

namespace flumox {
namespace {

constexpr const char* kEmptyName = "Empty";
constexpr const char* kEmptyValue = "0|0~0";
constexpr const char* kDateKey = "Date";
constexpr const char* kScoreKey = "Score";
constexpr char kIdMark = '|';
constexpr char kLevelMark = '~';
// Frantic levels are shown counted from the difficulty's first level.
constexpr std::array<int16_t, 3> kFranticLevelShift{0, 2, 4};

bool KnownTable(int16_t mode, int16_t difficulty) {
  return mode >= kModePuzzle && mode <= kModeArcade && difficulty >= 1 && difficulty <= 3;
}

std::optional<int32_t> WholeNumber(std::string_view text) {
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// An entry of the file as a row, or nothing when it is not a score record: no name, a
// control character in the name, or a score that is not a number of 0 or more. A game id or
// level that does not read is dropped, not the score.
std::optional<HighScoreRow> ParseEntry(const Entry& entry) {
  if (entry.name.size() < 2) return std::nullopt;
  HighScoreRow row;
  row.name = entry.name.substr(1, kMaxNameLength);  // a longer one in the file is cut to fit the page
  if (std::any_of(row.name.begin(), row.name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
    return std::nullopt;
  const std::string_view value = entry.value;
  const size_t bar = value.find(kIdMark);
  const std::optional<int32_t> score = WholeNumber(value.substr(0, bar));
  if (!score || *score < 0) return std::nullopt;
  row.score = *score;
  if (bar == std::string_view::npos) return row;
  const std::string_view rest = value.substr(bar + 1);
  const size_t tilde = rest.find(kLevelMark);
  row.gameId = std::max(WholeNumber(rest.substr(0, tilde)).value_or(0), 0);
  if (tilde != std::string_view::npos) {
    if (const std::optional<int32_t> level = WholeNumber(rest.substr(tilde + 1))) row.level = std::to_string(*level);
  }
  return row;
}

HighScoreRow EmptyRow() { return HighScoreRow{kEmptyName, 0, 0, "0"}; }

// Best first, at most a table's worth, topped up with empty rows.
std::vector<HighScoreRow> ReadTable(const DataFile& data, const std::string& section) {
  std::vector<Entry> entries;
  data.GetSectionEntries(section, entries);
  std::vector<std::pair<char, HighScoreRow>> placed;
  for (const Entry& e : entries)
    if (std::optional<HighScoreRow> row = ParseEntry(e)) placed.emplace_back(e.name[0], std::move(*row));
  // Equal scores stand in the order of their place digits, whatever order the file has them in.
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<HighScoreRow> rows;
  for (auto& [place, row] : placed) rows.push_back(std::move(row));
  SortScores(rows, kSortDescending);
  if (rows.size() > static_cast<size_t>(kHighScoreEntries)) rows.resize(kHighScoreEntries);
  while (rows.size() < static_cast<size_t>(kHighScoreEntries)) rows.push_back(EmptyRow());
  return rows;
}

std::string EntryValue(const HighScoreRow& row) {
  return std::to_string(row.score) + kIdMark + std::to_string(row.gameId) + kLevelMark + row.level;
}

// The table anew, highest place first, each key its place digit and the name.
void WriteTable(DataFile& data, const std::string& section, const std::vector<HighScoreRow>& ascending) {
  std::vector<KeyValue> keys;
  for (size_t i = ascending.size(); i-- > 0;)
    keys.push_back({std::to_string(i) + ascending[i].name, Value::Text(EntryValue(ascending[i]))});
  data.ReplaceSection(section, keys);
}

// The level column: Puzzle shows the shots, Frantic the level from the difficulty's start.
std::string LevelText(const Game& game) {
  const GameState& s = game.state;
  switch (game.app.GameMode) {
    case kModePuzzle: return std::to_string(s.TotalLaunches);
    case kModeFrantic: {
      const int16_t d = game.app.Difficulty;
      const int16_t shift = d >= 1 && d <= 3 ? kFranticLevelShift[static_cast<size_t>(d - 1)] : 0;
      return std::to_string(s.FranticLevel - shift);
    }
    default: return std::to_string(s.ArcadeLevel);
  }
}

int32_t Today(Game& game) { return DayNumber(game.platform.clock->WallTime()); }

// Today's section rolled over to a new day when its date is not today's.
void RollToday(Game& game, const std::string& section) {
  const int32_t today = Today(game);
  DataFile& data = game.stores.HighScores;
  if (data.GetSetting(section, kDateKey, Value::Long(0)) == std::to_string(today)) return;
  data.SaveSettings(section, {{kDateKey, Value::Long(today)}, {kScoreKey, Value::Integer(0)}});
}

}  // namespace

bool IsUnfilledRow(const HighScoreRow& row) { return row.name == kEmptyName && row.score == 0 && row.gameId == 0; }

std::string HighScoreSection(int16_t mode, int16_t difficulty) {
  return "HS" + std::to_string(mode) + std::to_string(difficulty);
}

std::string TodaySection(int16_t mode, int16_t difficulty) {
  return "TD" + std::to_string(mode) + std::to_string(difficulty);
}

int32_t DayNumber(std::time_t t) {
  using namespace std::chrono;
  std::tm local{};
  localtime_r(&t, &local);
  const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                            day{static_cast<unsigned>(local.tm_mday)}};
  constexpr year_month_day kDayZero{year{1899}, December, day{30}};
  return static_cast<int32_t>((sys_days{date} - sys_days{kDayZero}).count());
}

std::vector<HighScoreRow> HighScoreTable(Game& game, int16_t mode, int16_t difficulty) {
  const std::string section = HighScoreSection(mode, difficulty);
  std::vector<Entry> entries;
  if (game.stores.HighScores.GetSectionEntries(section, entries) == 0) CreateDefaultScores(game, section);
  return ReadTable(game.stores.HighScores, section);
}

int32_t TodaysBest(Game& game, int16_t mode, int16_t difficulty) {
  const std::string section = TodaySection(mode, difficulty);
  RollToday(game, section);
  const std::optional<int32_t> best = WholeNumber(game.stores.HighScores.GetSetting(section, kScoreKey, Value::Long(0)));
  return best && *best > 0 ? *best : 0;
}

void CreateDefaultScores(Game& game, std::string_view section) {
  bool known = false;
  for (int16_t m = kModePuzzle; m <= kModeArcade; ++m)
    for (int16_t d = 1; d <= 3; ++d) known = known || SameName(section, HighScoreSection(m, d));
  if (!known) return;
  std::vector<KeyValue> keys;
  for (int32_t place = kHighScoreEntries - 1; place >= 0; --place)
    keys.push_back({std::to_string(place) + kEmptyName, Value::Text(kEmptyValue)});
  game.stores.HighScores.SaveSettings(section, keys);
}

void SortScores(std::vector<HighScoreRow>& table, int16_t order) {
  std::stable_sort(table.begin(), table.end(), [order](const HighScoreRow& a, const HighScoreRow& b) {
    return order == kSortDescending ? a.score > b.score : a.score < b.score;
  });
}

void InsertHighScore(Game& game) {
  GameState& s = game.state;
  s.HighScoreRecorded = true;
  const std::string& player = game.app.CurrentPlayer;
  if (player.empty()) return;
  const int16_t mode = game.app.GameMode, difficulty = game.app.Difficulty;
  if (!KnownTable(mode, difficulty)) return;
  const std::string section = HighScoreSection(mode, difficulty);
  DataFile& data = game.stores.HighScores;

  // Index 0 is the lowest place; among equal scores the higher place comes later.
  std::vector<HighScoreRow> rows = ReadTable(data, section);
  std::reverse(rows.begin(), rows.end());
  const HighScoreRow filed{player, s.Score, s.GameId, LevelText(game)};

  // A resumed game keeps one entry, raised when it now scores more.
  const auto same = std::find_if(rows.rbegin(), rows.rend(),
                                 [&](const HighScoreRow& r) { return s.GameId != 0 && r.gameId == s.GameId; });
  if (same != rows.rend()) {
    if (same->score >= s.Score) return;
    HighScoreRow raised = filed;
    raised.name = same->name;
    rows.erase(std::next(same).base());
    const auto above = std::find_if(rows.begin(), rows.end(), [&](const HighScoreRow& r) { return r.score > s.Score; });
    rows.insert(above, raised);
    WriteTable(data, section, rows);
    return;
  }

  // The new score goes above every score it equals or beats; the lowest place drops out.
  const auto above = std::find_if(rows.begin(), rows.end(), [&](const HighScoreRow& r) { return r.score > s.Score; });
  if (above == rows.begin()) return;
  rows.insert(above, filed);
  rows.erase(rows.begin());
  WriteTable(data, section, rows);
}

void HighScore_Check(Game& game) {
  // A replay's game is only watched: nothing of it is filed.
  if (game.replay.playing) return;
  // Every way out of a game passes here: its statistics are filed with it, once.
  EndGameRecord(game);
  Guard(game.log, "HighScores.HighScore_Check", [&] {
    const GameState& s = game.state;
    if (s.HighScoreRecorded || s.Score == 0) return;
    const int16_t mode = game.app.GameMode, difficulty = game.app.Difficulty;
    if (!KnownTable(mode, difficulty)) return;
    const std::string today = TodaySection(mode, difficulty);
    if (TodaysBest(game, mode, difficulty) < s.Score)
      game.stores.HighScores.SaveSetting(today, kScoreKey, Value::Long(s.Score));
    const std::vector<HighScoreRow> rows = HighScoreTable(game, mode, difficulty);
    if (std::any_of(rows.begin(), rows.end(), [&](const HighScoreRow& r) { return r.score <= s.Score; }))
      InsertHighScore(game);
  });
}

void ResetHighScores(Game& game) {
  DataFile& data = game.stores.HighScores;
  for (int16_t m = kModePuzzle; m <= kModeArcade; ++m) {
    for (int16_t d = 1; d <= 3; ++d) {
      data.DeleteSection(TodaySection(m, d));
      data.DeleteSection(HighScoreSection(m, d));
    }
  }
}

}  // namespace flumox
