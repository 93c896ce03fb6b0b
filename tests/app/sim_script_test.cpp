// SPDX-License-Identifier: GPL-3.0-or-later
// The runner's script lines: what `type` types, given the rule that `#` starts a comment, and
// which frames a shot will see (the only ones the runner draws).
#include "app/sim/sim_script.h"

#include <gtest/gtest.h>

#include "support/headless_game.h"

namespace flumox {
namespace {

std::string Typed(const std::string& line) {
  testing::HeadlessGame h;
  SimScript script;
  script.lines = {line};
  RunScriptUntilFrame(*h.game, script);
  EXPECT_EQ(h.game->app.exitStatus, 0) << line;
  std::string typed;
  for (const Event& e : h.window().queue)
    if (e.type == EventType::Char) typed += static_cast<char>(e.key);
  return typed;
}

TEST(SimScript, TypeTypesTheRestOfTheLineUpToAComment) {
  struct Case {
    const char* line;
    const char* typed;
  };
  const Case cases[] = {
      {"type Bob the Tester", "Bob the Tester"},
      {"type Bob # the player's name", "Bob"},
      {"type Bob#", "Bob"},
      {"  type  two spaces\t", " two spaces"},
  };
  for (const Case& c : cases) EXPECT_EQ(Typed(c.line), c.typed) << c.line;
}

// As in the window, the control keys also type their character; Alt+Enter types nothing.
TEST(SimScript, KeyTypesWhatTheWindowsKeyTypes) {
  struct Case {
    const char* line;
    std::vector<int32_t> chars;
  } cases[] = {
      {"key 8", {8}}, {"key 9", {9}}, {"key 13", {13}}, {"key 27", {27}},
      {"key 13 alt", {}}, {"key 65", {}}, {"key 122", {}},
  };
  for (const Case& c : cases) {
    testing::HeadlessGame h;
    SimScript script;
    script.lines = {c.line};
    RunScriptUntilFrame(*h.game, script);
    std::vector<int32_t> chars;
    int32_t downs = 0;
    for (const Event& e : h.window().queue) {
      if (e.type == EventType::Char) chars.push_back(e.key);
      downs += e.type == EventType::KeyDown;
    }
    EXPECT_EQ(downs, 1) << c.line;
    EXPECT_EQ(chars, c.chars) << c.line;
  }
}

// Input waiting for a frame is taken in before until-idle reads on, even on a still board:
// a shot or dump after it shows what the input did.
TEST(SimScript, UntilIdleLetsWaitingInputIn) {
  for (const char* command : {"key 27", "move 5 5", "char a"}) {
    testing::HeadlessGame h;
    SimScript script;
    script.lines = {command, "until-idle", "dump -"};
    RunScriptUntilFrame(*h.game, script);
    EXPECT_FALSE(script.finished) << command << ": a frame first";
    EXPECT_EQ(script.next, 2u) << command;
  }
  testing::HeadlessGame h;
  SimScript script;
  script.lines = {"until-idle", "dump /dev/null"};
  RunScriptUntilFrame(*h.game, script);
  EXPECT_TRUE(script.finished) << "nothing waiting, nothing moving: no frame";
}

// The script stands just after a frame-taking command; the coming frame is drawn only when a
// shot may run before the frame after it.
TEST(SimScript, OnlyTheFramesAShotMaySeeAreDrawn) {
  struct Case {
    std::vector<std::string> lines;
    int32_t pendingFrames;
    bool drawn;
  };
  const Case cases[] = {
      {{"shot a.png"}, 0, true},
      {{"shot a.png"}, 1, false},                          // another frame comes first
      {{"", "# a comment", "dump -", "move 1 2", "lay 1 1 -", "key 13", "shot a.png"}, 0, true},
      {{"frames 1", "shot a.png"}, 0, false},
      {{"frames 0", "shot a.png"}, 0, true},               // takes no frame
      {{"until-idle", "shot a.png"}, 0, true},             // may take none when all is still
      {{"click 1 2", "shot a.png"}, 0, false},
      {{"fire 3", "shot a.png"}, 0, false},
      {{"new-game 0 1", "shot a.png"}, 0, false},
      {{"dump -"}, 0, false},
      {{}, 0, false},
  };
  for (const Case& c : cases) {
    SimScript script;
    script.lines = c.lines;
    script.pendingFrames = c.pendingFrames;
    EXPECT_EQ(ShotBeforeNextFrame(script), c.drawn) << ::testing::PrintToString(c.lines) << " " << c.pendingFrames;
  }
  SimScript stepping;
  stepping.lines = {"shot a.png"};
  stepping.steps.push_back([] {});  // a click half done
  EXPECT_FALSE(ShotBeforeNextFrame(stepping));
}

}  // namespace
}  // namespace flumox
