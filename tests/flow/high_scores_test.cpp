// SPDX-License-Identifier: GPL-3.0-or-later
// High-score tables: where a filed score goes, ties, resumed games, damaged files, today's best.
#include "flow/high_scores.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "flow/flow_fixture.h"

namespace flumox {
namespace {

using Table = std::vector<std::pair<std::string, std::string>>;  // key, value as stored

// Fixture whose high-score store is opened on HighScores.dat in the harness directory before each
// test.
class HighScoresTest : public testing::FlowTest {
 protected:
  HighScoresTest() { scores().Init(h.dir / "HighScores.dat"); }

  DataFile& scores() { return game.stores.HighScores; }

  void Store(const std::string& section, const Table& table) {
    std::vector<KeyValue> keys;
    for (const auto& [key, value] : table) keys.push_back({key, Value::Text(value)});
    scores().ReplaceSection(section, keys);
  }

  // The section as the file holds it after a fresh read from disk.
  Table Stored(const std::string& section) {
    DataFile reread;
    reread.Init(h.dir / "HighScores.dat");
    std::vector<Entry> entries;
    reread.GetSectionEntries(section, entries);
    Table table;
    for (const Entry& e : entries) table.emplace_back(e.name, e.value);
    return table;
  }

  // A finished Puzzle Easy game of 12 shots.
  void Finish(const std::string& player, int32_t score, int32_t gameId = 0) {
    game.app.GameMode = kModePuzzle;
    game.app.Difficulty = 1;
    game.app.CurrentPlayer = player;
    game.state.Score = score;
    game.state.GameId = gameId;
    game.state.TotalLaunches = 12;
    game.state.HighScoreRecorded = false;
  }
};

// Each key is a place digit, from 4 at the top down to 0, followed by the name. Each value is
// score|game id~launches, as the filed rows below show.
const Table kFive{{"4A", "50|0~1"}, {"3B", "40|0~1"}, {"2C", "30|0~1"}, {"1D", "20|0~1"}, {"0E", "10|0~1"}};

// The cases cover ties: a new score goes above the scores it equals, while existing equals keep
// their order. They also cover resumed games: a matching game id moves that entry under its old
// name instead of adding a row. A lower resumed score leaves the entry in place yet still counts
// as filed.
TEST_F(HighScoresTest, WhereAFiledScoreGoes) {
  struct Case {
    const char* name;
    Table stored;  // empty: no section yet
    const char* player;
    int32_t score;
    int32_t gameId;
    Table expected;
    bool recorded;
  } cases[] = {
      {"a new file gets the default table with the score on top", {}, "Ann", 500, 0,
       {{"4Ann", "500|0~12"}, {"3Empty", "0|0~0"}, {"2Empty", "0|0~0"}, {"1Empty", "0|0~0"}, {"0Empty", "0|0~0"}},
       true},
      {"equal to the lowest: enters above it and the old lowest drops", kFive, "N", 10, 0,
       {{"4A", "50|0~1"}, {"3B", "40|0~1"}, {"2C", "30|0~1"}, {"1D", "20|0~1"}, {"0N", "10|0~12"}}, true},
      {"below all five: the table stays and the game stays unfiled", kFive, "N", 5, 0, kFive, false},
      {"a new score goes above the scores it equals", kFive, "N", 30, 0,
       {{"4A", "50|0~1"}, {"3B", "40|0~1"}, {"2N", "30|0~12"}, {"1C", "30|0~1"}, {"0D", "20|0~1"}}, true},
      {"equal scores keep their places when a lower score comes in",
       {{"4A", "30|0~1"}, {"3B", "30|0~1"}, {"2C", "30|0~1"}, {"1D", "20|0~1"}, {"0E", "10|0~1"}}, "N", 15, 0,
       {{"4A", "30|0~1"}, {"3B", "30|0~1"}, {"2C", "30|0~1"}, {"1D", "20|0~1"}, {"0N", "15|0~12"}}, true},
      {"a resumed game raises its own entry, keeping the name",
       {{"4A", "50|0~1"}, {"3B", "40|0~1"}, {"2C", "30|77~5"}, {"1D", "20|0~1"}, {"0E", "10|0~1"}}, "N", 45, 77,
       {{"4A", "50|0~1"}, {"3C", "45|77~12"}, {"2B", "40|0~1"}, {"1D", "20|0~1"}, {"0E", "10|0~1"}}, true},
      {"a resumed game that scores no more leaves its entry",
       {{"4A", "50|0~1"}, {"3B", "40|0~1"}, {"2C", "30|77~5"}, {"1D", "20|0~1"}, {"0E", "10|0~1"}}, "N", 25, 77,
       {{"4A", "50|0~1"}, {"3B", "40|0~1"}, {"2C", "30|77~5"}, {"1D", "20|0~1"}, {"0E", "10|0~1"}}, true},
      {"a saved game's id is filed with its score", kFive, "N", 35, 1234,
       {{"4A", "50|0~1"}, {"3B", "40|0~1"}, {"2N", "35|1234~12"}, {"1C", "30|0~1"}, {"0D", "20|0~1"}}, true},
      {"no player: marked as filed, nothing written", kFive, "", 500, 0, kFive, true},
  };
  for (const Case& c : cases) {
    scores().DeleteSection("HS01");
    if (!c.stored.empty()) Store("HS01", c.stored);
    Finish(c.player, c.score, c.gameId);
    HighScore_Check(game);
    EXPECT_EQ(Stored("HS01"), c.expected) << c.name;
    EXPECT_EQ(game.state.HighScoreRecorded, c.recorded) << c.name;
  }
}

// HighScoreRecorded makes a game file only once, so the second check with 300 changes nothing. A
// game that never reaches the table stays unfiled, so a later check can still raise today's best,
// here from 5 to 8.
TEST_F(HighScoresTest, AGameIsFiledOnceAndTodaysBestUntilThen) {
  Finish("Ann", 0);
  HighScore_Check(game);
  EXPECT_EQ(Stored("HS01"), Table{}) << "score 0 is never filed";
  EXPECT_EQ(Stored("TD01"), Table{}) << "not even as today's best";

  Finish("Ann", 100);
  HighScore_Check(game);
  game.state.Score = 300;  // the same game, checked again on the way out
  HighScore_Check(game);
  EXPECT_EQ(Stored("HS01")[0], (std::pair<std::string, std::string>{"4Ann", "100|0~12"}));
  EXPECT_EQ(TodaysBest(game, kModePuzzle, 1), 100);
  EXPECT_EQ(TodaysBest(game, kModeFrantic, 1), 0) << "each mode and difficulty has its own";

  // A game below the whole table is not filed, so each check still weighs today's best.
  Store("HS02", {{"4A", "5000|0~1"}, {"3B", "4000|0~1"}, {"2C", "3000|0~1"}, {"1D", "2000|0~1"}, {"0E", "1000|0~1"}});
  Finish("Ann", 5);
  game.app.Difficulty = 2;
  HighScore_Check(game);
  game.state.Score = 8;
  HighScore_Check(game);
  EXPECT_EQ(TodaysBest(game, kModePuzzle, 2), 8);
  EXPECT_FALSE(game.state.HighScoreRecorded);
}

// Reading a damaged section yields a sorted table of exactly five rows, padded with Empty rows.
// Filing a score then writes those five back in repaired form with the new entry placed.
TEST_F(HighScoresTest, ADamagedTableShowsSortedAndFilingRepairsIt) {
  const std::string longName(40, 'L');
  struct Case {
    const char* name;
    Table stored;
    std::vector<HighScoreRow> shown;
    Table afterFiling25;
  } cases[] = {
      {"missing entries are shown empty", {{"4A", "50|0~1"}, {"3B", "20|0~1"}},
       {{"A", 50, 0, "1"}, {"B", 20, 0, "1"}, {"Empty", 0, 0, "0"}, {"Empty", 0, 0, "0"}, {"Empty", 0, 0, "0"}},
       {{"4A", "50|0~1"}, {"3N", "25|0~12"}, {"2B", "20|0~1"}, {"1Empty", "0|0~0"}, {"0Empty", "0|0~0"}}},
      {"extra entries: only the best five",
       {{"4A", "50|0~1"}, {"3B", "40|0~1"}, {"2C", "30|0~1"}, {"1D", "20|0~1"}, {"0E", "10|0~1"}, {"5F", "60|0~1"},
        {"6G", "5|0~1"}},
       {{"F", 60, 0, "1"}, {"A", 50, 0, "1"}, {"B", 40, 0, "1"}, {"C", 30, 0, "1"}, {"D", 20, 0, "1"}},
       {{"4F", "60|0~1"}, {"3A", "50|0~1"}, {"2B", "40|0~1"}, {"1C", "30|0~1"}, {"0N", "25|0~12"}}},
      {"out of order: sorted, equal scores by their place digits",
       {{"0E", "10|0~1"}, {"1D", "30|0~1"}, {"2C", "30|0~1"}, {"3B", "40|0~1"}, {"4A", "50|0~1"}},
       {{"A", 50, 0, "1"}, {"B", 40, 0, "1"}, {"C", 30, 0, "1"}, {"D", 30, 0, "1"}, {"E", 10, 0, "1"}},
       {{"4A", "50|0~1"}, {"3B", "40|0~1"}, {"2C", "30|0~1"}, {"1D", "30|0~1"}, {"0N", "25|0~12"}}},
      {"hostile entries are passed over, odd parts dropped, long names cut",
       {{"4Bad", "abc|0~1"},
        {"3Neg", "-5|0~1"},
        {"", "70|0~1"},
        {"7", "70|0~1"},
        {"2Ctl\x01", "80|0~1"},
        {"3Big", "99999999999|0~1"},
        {"1" + longName, "60|0~9"},
        {"0NoBar", "35"},
        {"9Odd", "40|x~y"}},
       {{std::string(11, 'L'), 60, 0, "9"}, {"Odd", 40, 0, ""}, {"NoBar", 35, 0, ""}, {"Empty", 0, 0, "0"},
        {"Empty", 0, 0, "0"}},
       {{"4" + std::string(11, 'L'), "60|0~9"}, {"3Odd", "40|0~"}, {"2NoBar", "35|0~"}, {"1N", "25|0~12"},
        {"0Empty", "0|0~0"}}},
  };
  for (const Case& c : cases) {
    Store("HS01", c.stored);
    // The following entries are dropped: a non-numeric, negative or oversized score, a control
    // character, or a key with no name. Names are cut to 11 characters, and a value without its
    // bar or with unreadable parts shows an empty level. Equal scores sort by place digit, higher
    // first, so C (2) precedes D (1).
    const std::vector<HighScoreRow> shown = HighScoreTable(game, kModePuzzle, 1);
    ASSERT_EQ(shown.size(), c.shown.size()) << c.name;
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].name, c.shown[i].name) << c.name << " row " << i;
      EXPECT_EQ(shown[i].score, c.shown[i].score) << c.name << " row " << i;
      EXPECT_EQ(shown[i].level, c.shown[i].level) << c.name << " row " << i;
    }
    // Filing rewrites the whole section, so the stored table becomes the repaired five with 25
    // placed among them.
    Finish("N", 25);
    HighScore_Check(game);
    EXPECT_EQ(Stored("HS01"), c.afterFiling25) << c.name;
  }
}

// Today's best belongs to the local calendar day: it starts again at local midnight.
class LocalTimeTest : public HighScoresTest {
 protected:
  // Saves any TZ from the environment so the destructor can put it back. tzset makes the C library
  // read the new value.
  LocalTimeTest() {
    if (const char* tz = std::getenv("TZ")) savedTz = tz;
    setenv("TZ", "XYZ-3", 1);  // three hours ahead of UTC, no daylight saving
    tzset();
  }
  ~LocalTimeTest() override {
    if (savedTz.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", savedTz.c_str(), 1);
    }
    tzset();
  }
  void AdvanceSeconds(int64_t seconds) { h.clock().Advance(seconds * VirtualClock::kFrequency); }

  std::string savedTz;
};

// With local time 3 hours ahead, UTC midnight is 03:00 local, so the day number changes 3 hours
// earlier, at 21:00 UTC on the previous day.
TEST_F(LocalTimeTest, DayNumbersCountLocalDays) {
  constexpr std::time_t kNewYearUtc = 1'798'761'600;  // 1 January 2027, 00:00 UTC
  EXPECT_EQ(DayNumber(kNewYearUtc), 46388) << "03:00 local on 1 January 2027";
  EXPECT_EQ(DayNumber(kNewYearUtc - 3 * 3600), 46388) << "local midnight";
  EXPECT_EQ(DayNumber(kNewYearUtc - 3 * 3600 - 1), 46387) << "a second before it";
}

// Ann files 30 seconds before local midnight and Bob 30 seconds after it. Bob's lower 50 replaces
// 100 because today's best holds only the current day, stored under Date in TD01 as its day
// number.
TEST_F(LocalTimeTest, TodaysBestRollsOverAtLocalMidnight) {
  // The virtual clock starts at 03:00 local; local midnight comes 21 hours later.
  AdvanceSeconds(21 * 3600 - 30);
  Finish("Ann", 100);
  HighScore_Check(game);
  EXPECT_EQ(TodaysBest(game, kModePuzzle, 1), 100);

  AdvanceSeconds(60);
  Finish("Bob", 50);
  HighScore_Check(game);
  EXPECT_EQ(TodaysBest(game, kModePuzzle, 1), 50) << "a new day's best, though lower than yesterday's";
  EXPECT_EQ(game.stores.HighScores.GetSetting("TD01", "Date"), std::to_string(DayNumber(game.platform.clock->WallTime())));

  AdvanceSeconds(24 * 3600);
  // A full day later, with no game filed on it, the stored best belongs to an older day and reads
  // 0.
  EXPECT_EQ(TodaysBest(game, kModePuzzle, 1), 0) << "shown after another midnight without a game";
  EXPECT_EQ(Stored("HS01")[0].first, "4Ann") << "the all-time table keeps its scores";
}

// Filing under Puzzle and Arcade first gives the reset real entries to clear. Afterwards every
// table from Puzzle to Arcade at difficulties 1 to 3 shows only default rows and no today's best.
TEST_F(HighScoresTest, ResetLeavesDefaultTablesEverywhere) {
  Finish("Ann", 100);
  HighScore_Check(game);
  game.app.GameMode = kModeArcade;
  // Cleared so the same score is filed again, this time under Arcade.
  game.state.HighScoreRecorded = false;
  HighScore_Check(game);
  ResetHighScores(game);
  for (int16_t m = kModePuzzle; m <= kModeArcade; ++m) {
    for (int16_t d = 1; d <= 3; ++d) {
      EXPECT_EQ(TodaysBest(game, m, d), 0);
      for (const HighScoreRow& row : HighScoreTable(game, m, d)) {
        EXPECT_EQ(row.name, "Empty");
        EXPECT_EQ(row.score, 0);
        EXPECT_EQ(row.level, "0");
      }
    }
  }
}

}  // namespace
}  // namespace flumox
