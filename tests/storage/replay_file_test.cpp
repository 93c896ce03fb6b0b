// SPDX-License-Identifier: GPL-3.0-or-later
// Replay files: what is written reads back, older files still read, a damaged start is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "storage/replay_file.h"
#include "storage/safe_file.h"
#include "temp_dir.h"

namespace flumox::testing {
namespace {

// A resumed game: its saved keys and random numbers, seeds, and one of each kind of step.
Replay Resumed() {
  Replay r;
  r.build = "b1";
  r.player = "Ann";
  r.mode = 1;
  r.difficulty = 3;
  r.pointerX = 362;
  r.pointerY = 266;
  r.score = 1250;
  r.board = "210|411";
  r.savedGame = {{"ID", "77"}, {"Score", "900"}, {"G1", "210|411"}, {"AC", "24"}};
  r.randomState = "5489 1 2 3";
  r.randomStateAfterLoad = "5489 4 5 6";
  r.seeds = {7, 8};
  r.steps = {{ReplayItem::Frame, 0, 0, 1.5f}, {ReplayItem::MouseMove, 300, 200}, {ReplayItem::MouseDown, 1},
             {ReplayItem::MouseUp, 1},       {ReplayItem::KeyDown, 32, 1},     {ReplayItem::Char, 'a'},
             {ReplayItem::Pad, 4},           {ReplayItem::LevelTick},          {ReplayItem::AddinTick},
             {ReplayItem::FocusLost},       {ReplayItem::BoxReturned}};
  return r;
}

// Where the saved game's part starts: after the magic, the format, the texts and the numbers.
size_t SavedPartAt(const Replay& r) {
  return 8 + 4 + 2 + r.build.size() + 2 + r.player.size() + 3 * 2 + 3 * 4 + 2 + r.board.size();
}

TEST(ReplayFileTest, WhatIsWrittenReadsBack) {
  Replay fresh;  // a new game's: no saved game
  fresh.build = "b1";
  fresh.seeds = {1};
  for (const Replay& replay : {Resumed(), fresh}) {
    Replay back;
    std::string why;
    ASSERT_TRUE(DecodeReplay(EncodeReplay(replay), back, why)) << why;
    EXPECT_EQ(back, replay);
  }
}

TEST(ReplayFileTest, AFileOfTheFormatBeforeSavedGamesStillReads) {
  Replay fresh = Resumed();
  fresh.savedGame.clear();
  fresh.randomState.clear();
  fresh.randomStateAfterLoad.clear();
  std::string bytes = EncodeReplay(fresh);
  // Format 1 had no saved game's part: no key count, no random numbers.
  bytes.erase(SavedPartAt(fresh), 6);
  const uint32_t one = 1;
  std::memcpy(bytes.data() + 8, &one, sizeof one);
  Replay back;
  std::string why;
  ASSERT_TRUE(DecodeReplay(bytes, back, why)) << why;
  EXPECT_EQ(back, fresh);

  const uint32_t later = 3;
  std::memcpy(bytes.data() + 8, &later, sizeof later);
  EXPECT_FALSE(DecodeReplay(bytes, back, why));
  EXPECT_EQ(why, "it was made by another version of the game");
}

TEST(ReplayFileTest, ADamagedSavedGameIsRefused) {
  struct Case {
    const char* what;
    void (*spoil)(Replay&);
  };
  const Case cases[] = {
      {"more keys than a saved game has", [](Replay& r) { r.savedGame.resize(65, {"K", "1"}); }},
      {"a key without a name", [](Replay& r) { r.savedGame[1].name.clear(); }},
      {"a key name longer than any", [](Replay& r) { r.savedGame[1].name.assign(33, 'K'); }},
      {"a value longer than any", [](Replay& r) { r.savedGame[1].value.assign(4097, '1'); }},
      {"keys without random numbers", [](Replay& r) { r.randomState.clear(); }},
      {"keys without the random numbers after loading", [](Replay& r) { r.randomStateAfterLoad.clear(); }},
      {"random numbers without keys", [](Replay& r) { r.savedGame.clear(); }},
      {"random numbers longer than the generator's", [](Replay& r) { r.randomStateAfterLoad.assign(16385, '1'); }},
  };
  for (const Case& c : cases) {
    Replay replay = Resumed(), back = Resumed();
    c.spoil(replay);
    std::string why;
    EXPECT_FALSE(DecodeReplay(EncodeReplay(replay), back, why)) << c.what;
    EXPECT_EQ(why, "the file is damaged (its saved game)") << c.what;
    EXPECT_EQ(back, Resumed()) << c.what << ": a refused file changes nothing";
  }
}

TEST(ReplayFileTest, EveryCutOffLengthIsRefused) {
  const std::string bytes = EncodeReplay(Resumed());
  for (size_t n = 0; n < bytes.size(); ++n) {
    // A copy of exactly n bytes: a read past its end is seen by the sanitizers.
    const std::string cut(bytes.data(), n);
    Replay back;
    std::string why;
    EXPECT_FALSE(DecodeReplay(cut, back, why)) << n << " bytes";
    EXPECT_FALSE(why.empty()) << n << " bytes";
  }
}

// The worst file accepted costs a few times a long game; beyond the bounds it is refused
// with a reason before anything is made of it.
TEST(ReplayFileTest, ReplaysBeyondTheBoundsAreRefusedWithAReason) {
  const struct {
    size_t steps, seeds;
    const char* refused;  // nullptr: read
  } cases[] = {
      {kMaxReplaySteps, kMaxReplaySeeds, nullptr},
      {kMaxReplaySteps + 1, 1, "the game is longer than any replay holds"},
      {1, kMaxReplaySeeds + 1, "the file is damaged (seeds)"},
  };
  for (const auto& c : cases) {
    Replay r;
    r.build = "b1";
    r.steps.assign(c.steps, ReplayStep{ReplayItem::LevelTick});  // the smallest step, one byte
    r.seeds.assign(c.seeds, 7);
    Replay back;
    std::string why;
    EXPECT_EQ(DecodeReplay(EncodeReplay(r), back, why), c.refused == nullptr) << c.steps << " steps, " << c.seeds << " seeds";
    EXPECT_EQ(why, c.refused ? c.refused : "");
  }
  TempDir dir;
  std::string bytes = EncodeReplay(Resumed());
  bytes.resize(kMaxReplayFileBytes + 1);
  std::ofstream(dir / "huge.replay", std::ios::binary) << bytes;
  Replay back;
  std::string why;
  EXPECT_FALSE(DecodeReplay(bytes, back, why));
  EXPECT_EQ(why, "the file is far larger than any replay");
  why.clear();
  EXPECT_FALSE(ReadReplayFile(dir / "huge.replay", back, why));
  EXPECT_EQ(why, "the file is far larger than any replay");
}

// A replay is written unasked at every game's end: a link in its place is replaced, and what
// it led to is never written.
TEST(ReplayFileTest, ALinkInAReplaysPlaceIsReplacedNotWrittenThrough) {
  TempDir dir;
  std::ofstream(dir / "notes.txt") << "the player's own";
  std::filesystem::create_directory(dir / "Replays");
  std::filesystem::create_symlink(dir / "notes.txt", dir / "Replays" / "Ann-Puzzle-last.replay");
  std::string why;
  ASSERT_TRUE(WriteReplayFile(dir / "Replays" / "Ann-Puzzle-last.replay", Resumed(), why)) << why;
  EXPECT_EQ(ReadBytes(dir / "notes.txt"), "the player's own");
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir / "Replays" / "Ann-Puzzle-last.replay")));
  Replay back;
  ASSERT_TRUE(ReadReplayFile(dir / "Replays" / "Ann-Puzzle-last.replay", back, why)) << why;
  EXPECT_EQ(back, Resumed());
}

// What saves of replays cut short left is removed; nothing else of the folder is.
TEST(ReplayFileTest, OnlyTheLeftoversOfReplaySavesAreRemoved) {
  TempDir dir;
  for (const char* name : {"Ann-Puzzle-last.replay.tmp-a1B2c3", "Ann-Puzzle-last.replay", "Ann-Puzzle-last.replay.tmp-a1B2c",
                           "Game.dat.tmp-a1B2c3", "notes.replay.tmp-a1B2c3.txt"})
    std::ofstream(dir / name) << "x";
  std::filesystem::create_directory(dir / "Bo.replay.tmp-zzzzzz");
  std::filesystem::create_symlink(dir / "Game.dat.tmp-a1B2c3", dir / "Bo-Arcade-best.replay.tmp-y1y2y3");
  RemoveLeftoverTempsIn(dir.path(), ".replay");
  EXPECT_EQ(dir.List(), (std::vector<std::string>{"Ann-Puzzle-last.replay", "Ann-Puzzle-last.replay.tmp-a1B2c",
                                                  "Bo-Arcade-best.replay.tmp-y1y2y3", "Bo.replay.tmp-zzzzzz",
                                                  "Game.dat.tmp-a1B2c3", "notes.replay.tmp-a1B2c3.txt"}));
}

}  // namespace
}  // namespace flumox::testing
