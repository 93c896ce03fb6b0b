// The runner's script lines: what `type` types, given the rule that `#` starts a comment.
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

}  // namespace
}  // namespace flumox
