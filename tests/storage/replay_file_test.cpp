// SPDX-License-Identifier: GPL-3.0-or-later
// Replay files: what is written reads back, older files still read, a damaged start is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "storage/replay_file.h"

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

}  // namespace
}  // namespace flumox::testing
