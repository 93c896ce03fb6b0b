// SPDX-License-Identifier: GPL-3.0-or-later
// Players' statistics: the figures games leave, a damaged Records.dat, rename and deletion.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "board/launching.h"
#include "flow/board_filling.h"
#include "flow/high_scores.h"
#include "flow/records.h"
#include "flow/replays.h"
#include "flow/saved_game.h"
#include "flow_fixture.h"
#include "storage/data_file.h"
#include "storage/replay_file.h"

namespace flumox::testing {
namespace {

class RecordsTest : public FlowTest {
 protected:
  RecordsTest() {
    game.stores.Records.Init(h.dir / kRecordsFile);
    game.app.CurrentPlayer = "Ann";
  }

  PlayerStats Read(GameModeId mode, int16_t difficulty, std::string_view player = "Ann") {
    return ReadRecord(game.stores.Records, player, mode, difficulty);
  }

  // A game that ends as `how` says, with the figures its play left.
  enum class End { Lost, Won, Left };
  struct Played {
    GameModeId mode;
    int16_t difficulty;
    End end;
    int32_t score, level, shots, pops, combo, powerUps;
    double seconds;
  };
  void PlayOut(const Played& p) {
    SetMode(p.mode, p.difficulty);
    BeginGameRecord(game);
    Game_Reset(game);
    game.screen.ActiveInterface = ifGame;
    game.state.ShowingFinalScore = false;  // as entering play leaves it
    GameRecord& r = game.record;
    r.shots = p.shots, r.pops = p.pops, r.bestCombo = p.combo, r.powerUps = p.powerUps, r.playSeconds = p.seconds;
    game.state.Score = p.score;
    game.state.ArcadeLevel = static_cast<int16_t>(p.level);
    if (p.end == End::Lost) game.screen.ActiveInterface = ifGameOver;
    if (p.end == End::Won) game.state.ShowingFinalScore = true;
    HighScore_Check(game);  // every way out of a game passes here
    HighScore_Check(game);  // and may pass again: the game is counted once
  }
};

TEST_F(RecordsTest, GamesLeaveTheirFigures) {
  using E = End;
  struct Row {
    Played game;
    PlayerStats expected;  // of that mode and difficulty after the rows so far
  };
  // started, finished, won, level, survived, best, combo, pops, shots, power-ups, seconds
  const Row rows[] = {
      {{kModePuzzle, 1, E::Won, 5200, 0, 30, 81, 3, 0, 95.4}, {1, 1, 1, 0, 0, 5200, 3, 81, 30, 0, 95}},
      {{kModePuzzle, 1, E::Lost, 900, 0, 12, 20, 2, 0, 40.6}, {2, 2, 1, 0, 0, 5200, 3, 101, 42, 0, 136}},
      {{kModePuzzle, 1, E::Left, 7000, 0, 5, 8, 4, 0, 10}, {3, 2, 1, 0, 0, 7000, 4, 109, 47, 0, 146}},
      // Frantic: a game left counts as long as it lasted, as its score counts.
      {{kModeFrantic, 2, E::Lost, 3000, 0, 50, 120, 2, 0, 181}, {1, 1, 0, 0, 181, 3000, 2, 120, 50, 0, 181}},
      {{kModeFrantic, 2, E::Left, 100, 0, 60, 5, 1, 0, 400}, {2, 1, 0, 0, 400, 3000, 2, 125, 110, 0, 581}},
      {{kModeFrantic, 2, E::Lost, 50, 0, 10, 4, 1, 0, 60}, {3, 2, 0, 0, 400, 3000, 2, 129, 120, 0, 641}},
      // Arcade: the highest level reached; a win only at the last level.
      {{kModeArcade, 3, E::Lost, 8000, 7, 70, 200, 5, 9, 600}, {1, 1, 0, 7, 0, 8000, 5, 200, 70, 9, 600}},
      {{kModeArcade, 3, E::Left, 1000, 3, 20, 40, 2, 2, 90}, {2, 1, 0, 7, 0, 8000, 5, 240, 90, 11, 690}},
      {{kModeArcade, 3, E::Won, 250000, 40, 900, 3000, 6, 80, 7200}, {3, 2, 1, 40, 0, 250000, 6, 3240, 990, 91, 7890}},
  };
  for (const Row& row : rows) {
    PlayOut(row.game);
    EXPECT_EQ(Read(row.game.mode, row.game.difficulty), row.expected)
        << "mode " << row.game.mode << " score " << row.game.score;
  }
  // Each mode and difficulty keeps its own figures.
  EXPECT_EQ(Read(kModePuzzle, 2), PlayerStats{});
  EXPECT_EQ(Read(kModeArcade, 1), PlayerStats{});
}

// The best replay of a mode gives way only to a game that scored more; one another build made
// (which cannot be watched) to any game.
TEST_F(RecordsTest, TheBestReplayGivesWayOnlyToAHigherScore) {
  const std::filesystem::path best = ReplayPath(game, "Ann", kModePuzzle, ReplayKind::Best);
  std::string why;
  const auto kept = [&] {
    Replay r;
    EXPECT_TRUE(ReadReplayFile(best, r, why)) << why;
    return r;
  };
  struct Row {
    int32_t score, best;
  };
  for (const Row& row : {Row{500, 500}, Row{300, 500}, Row{500, 500}, Row{700, 700}, Row{600, 700}}) {
    PlayOut({kModePuzzle, 1, End::Lost, row.score, 0, 1, 1, 1, 0, 5});
    EXPECT_EQ(kept().score, row.best) << "after a game of " << row.score;
  }
  Replay other = kept();
  other.build = "another build";
  ASSERT_TRUE(WriteReplayFile(best, other, why)) << why;
  PlayOut({kModePuzzle, 1, End::Lost, 100, 0, 1, 1, 1, 0, 5});
  EXPECT_EQ(kept().score, 100);
  EXPECT_EQ(kept().build, ReplayBuild());
}

TEST_F(RecordsTest, NothingIsCountedWithoutAPlayerOrInTheTutorial) {
  game.app.CurrentPlayer.clear();
  PlayOut({kModePuzzle, 1, End::Lost, 500, 0, 3, 4, 1, 0, 10});
  EXPECT_EQ(Read(kModePuzzle, 1, ""), PlayerStats{});
  game.app.CurrentPlayer = "Ann";
  game.state.TutorialRunning = true;
  BeginGameRecord(game);
  EXPECT_FALSE(game.record.active);
  EXPECT_EQ(Read(kModePuzzle, 1), PlayerStats{});
}

TEST_F(RecordsTest, PlayOnTheBoardIsCounted) {
  SetMode(kModePuzzle, 1);
  BeginGameRecord(game);
  Game_Reset(game);
  game.screen.ActiveInterface = ifGame;
  game.screen.GameRunning = true;
  // Column 1 into a row of three reds (four pop), then column 5: two more groups, the
  // combo running on to 3.
  LayBoard(game, 3, 3, {"374|375|376|514|560|561|562|351|352|353|168", "19|218|327|436|545|654"});
  for (int16_t n : {1, 5}) {
    FireLauncher(game, n);
    RunUntilIdle();
  }
  EXPECT_EQ(game.record.shots, 2);
  EXPECT_EQ(game.record.pops, 12);
  EXPECT_EQ(game.record.bestCombo, 3);
  EXPECT_EQ(game.record.powerUps, 0);
  EXPECT_GT(game.record.playSeconds, 0);
}

// A game taken up from a save is recorded from the saved keys and the random numbers as
// loading found them and left them; a save without its colours (an older one) has them drawn
// on loading, so the replay keeps the colours drawn, not the gap.
TEST_F(RecordsTest, AResumedGameIsRecordedFromItsSave) {
  NewGame(kModeFrantic, 2);
  Play();
  RunUntilIdle();
  SaveGame(game);
  game.stores.GameData.DeleteSetting(SavedGameSection("Ann", kModeFrantic), "AC");
  const std::vector<Entry> saved = SavedGameFields(game);
  game.random.Seed(99);

  BeginResumeRecord(game);
  ASSERT_TRUE(LoadGame(game));
  ResumeGameRecord(game);
  ASSERT_TRUE(game.replay.recording);
  const Replay& replay = game.replay.replay;
  std::string colors;
  game.board.ActiveColors.ForEach([&](const int16_t& c) { colors += std::to_string(c); });
  ASSERT_FALSE(colors.empty());
  std::vector<Entry> expected = saved;
  expected.push_back({"AC", colors});
  EXPECT_EQ(replay.savedGame, expected);
  std::mt19937 before, after;
  std::istringstream(replay.randomState) >> before;
  std::istringstream(replay.randomStateAfterLoad) >> after;
  EXPECT_EQ(before, std::mt19937(99)) << "the generator as loading found it";
  EXPECT_EQ(after, game.random.engine) << "the generator as play finds it";
  EXPECT_NE(before, after);
  std::string why;
  EXPECT_TRUE(ReplayStartReadable(replay, why)) << why;

  // A start that cannot be set up is refused before anything plays.
  for (const auto& spoil : {+[](Replay& r) { r.randomState = "not numbers"; },
                            +[](Replay& r) { r.randomStateAfterLoad += " 1"; },
                            +[](Replay& r) { r.savedGame.front().value = "x"; },
                            +[](Replay& r) { r.difficulty = 3; }}) {
    Replay damaged = replay;
    spoil(damaged);
    EXPECT_FALSE(ReplayStartReadable(damaged, why));
    EXPECT_EQ(why, "the file is damaged (its saved game cannot be read)");
  }
}

TEST_F(RecordsTest, ADamagedFileIsSetAsideAndTheFiguresStartAgain) {
  const std::filesystem::path file = h.dir / kRecordsFile;
  PlayOut({kModePuzzle, 1, End::Lost, 500, 0, 3, 4, 1, 0, 10});
  {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "\x0c\x20\x00\x00garbage";
  }
  game.stores.Records.Init(file);
  ASSERT_TRUE(game.stores.Records.DamagedCopy().has_value());
  EXPECT_TRUE(std::filesystem::exists(*game.stores.Records.DamagedCopy()));
  EXPECT_EQ(Read(kModePuzzle, 1), PlayerStats{});
  PlayOut({kModePuzzle, 1, End::Lost, 700, 0, 3, 4, 1, 0, 10});
  DataFile again;
  again.Init(file);
  EXPECT_FALSE(again.DamagedCopy().has_value());
  EXPECT_EQ(ReadRecord(again, "Ann", kModePuzzle, 1).bestScore, 700);

  // Values that are no count read as 0, and the next game writes them whole again.
  const std::string section = RecordsSection("Ann", kModePuzzle, 1);
  game.stores.Records.SaveSetting(section, "Best", Value::Text("lots"));
  game.stores.Records.SaveSetting(section, "Started", Value::Long(-4));
  EXPECT_EQ(Read(kModePuzzle, 1).bestScore, 0);
  EXPECT_EQ(Read(kModePuzzle, 1).started, 0);
  PlayOut({kModePuzzle, 1, End::Lost, 300, 0, 3, 4, 1, 0, 10});
  EXPECT_EQ(Read(kModePuzzle, 1).bestScore, 300);
  EXPECT_EQ(Read(kModePuzzle, 1).started, 1);
}

TEST_F(RecordsTest, RenameAndDeletionTakeOnlyThatPlayersFigures) {
  // "Ann1" would meet "Ann" + "1..." without the saved games' name rule.
  for (const char* player : {"Ann", "Ann1", "Bo"}) {
    game.app.CurrentPlayer = player;
    PlayOut({kModeFrantic, 1, End::Lost, 100, 0, 1, 1, 1, 0, 5});
    PlayOut({kModeArcade, 3, End::Lost, 200, 2, 1, 1, 1, 0, 5});
  }
  const PlayerStats frantic = Read(kModeFrantic, 1, "Ann1"), arcade = Read(kModeArcade, 3, "Ann1");
  ASSERT_EQ(frantic.started, 1);
  const auto replays = [&](std::string_view player) {
    int kept = 0;
    for (int16_t m = kModePuzzle; m <= kModeArcade; ++m)
      for (ReplayKind k : {ReplayKind::Last, ReplayKind::Best}) kept += std::filesystem::exists(ReplayPath(game, player, m, k));
    return kept;
  };
  ASSERT_EQ(replays("Ann"), 4);

  RenamePlayerRecords(game, "Ann1", "Cy");
  EXPECT_EQ(Read(kModeFrantic, 1, "Cy"), frantic);
  EXPECT_EQ(Read(kModeArcade, 3, "Cy"), arcade);
  EXPECT_EQ(Read(kModeFrantic, 1, "Ann1"), PlayerStats{});
  EXPECT_EQ(Read(kModeFrantic, 1, "Ann").started, 1);
  // A name changed only in letter case keeps its figures.
  RenamePlayerRecords(game, "Cy", "CY");
  EXPECT_EQ(Read(kModeArcade, 3, "CY"), arcade);

  DeletePlayerRecords(game, "Ann");
  EXPECT_EQ(replays("Ann"), 0) << "the player's replays go with the player";
  EXPECT_EQ(replays("Bo"), 4);
  EXPECT_EQ(Read(kModeFrantic, 1, "Ann"), PlayerStats{});
  EXPECT_EQ(Read(kModeArcade, 3, "Ann"), PlayerStats{});
  EXPECT_EQ(Read(kModeArcade, 3, "CY"), arcade);
  EXPECT_EQ(Read(kModeArcade, 3, "Bo").started, 1);

  // What is on disk agrees.
  DataFile again;
  again.Init(h.dir / kRecordsFile);
  EXPECT_EQ(ReadRecord(again, "CY", kModeArcade, 3), arcade);
  EXPECT_EQ(ReadRecord(again, "Ann", kModeArcade, 3), PlayerStats{});
}

}  // namespace
}  // namespace flumox::testing
