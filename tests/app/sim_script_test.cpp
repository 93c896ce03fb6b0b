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
