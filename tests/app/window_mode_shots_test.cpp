// SPDX-License-Identifier: GPL-3.0-or-later
// F11 and Alt+Enter over each kind of message box and a few screens: the picture before a
// switch, after it and after switching back, compared pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/paths.h"
#include "app/sim/sim_script.h"
#include "app/startup.h"
#include "platform/headless/headless_platform.h"
#include "platform_sdl/sdl_test_files.h"
#include "state/game.h"

namespace flumox {
namespace {

constexpr int kPointerSize = 32;

// Runs a runner script on the real game with the generated media, from a fresh home; the
// game starts full screen, as it does there.
void RunGame(const std::filesystem::path& home, const std::vector<std::string>& lines) {
  SimScript script;
  script.lines = lines;
  Platform platform = CreateHeadlessPlatform();
  Game game(platform);
  game.paths = ResolvePaths("", FLUMOX_MEDIA_DIR, home.string());
  game.fixedSeed = 1;
  auto& clock = static_cast<VirtualClock&>(*platform.clock);
  clock.onIdle = [&] {
    RunScriptUntilFrame(game, script);
    game.drawFrames = true;
  };
  game.drawFrames = true;
  Form_Load(game);
  EXPECT_EQ(game.app.exitStatus, 0);
  EXPECT_TRUE(script.finished) << "the script stopped at line " << script.next;
}

// The smallest box holding every pixel that differs; empty (right <= left) when none does.
struct Difference {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool None() const { return right <= left; }
};

Difference Compare(const testing::Picture& a, const testing::Picture& b) {
  Difference d{a.width(), a.height(), 0, 0};
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.At(x, y) != b.At(x, y)) {
        d.left = std::min(d.left, x);
        d.top = std::min(d.top, y);
        d.right = std::max(d.right, x + 1);
        d.bottom = std::max(d.bottom, y + 1);
      }
  if (d.right == 0) return {};
  return d;
}

struct Case {
  const char* name;
  std::vector<std::string> lines;  // up to the moment the first picture is taken
  bool still = false;              // nothing moves: the picture before the switch is the one after
};

// The pictures a script takes two and four frames after its lines, with the given key
// pressed at each of those two moments, or none.
std::vector<std::string> Shots(const testing::TempDir& out, const Case& c, const std::string& key,
                               const std::string& name) {
  std::vector<std::string> lines = c.lines, paths;
  for (int i = 0; i < 3; ++i) {
    paths.push_back(out / (name + std::to_string(i) + ".png"));
    lines.push_back("shot " + paths.back());
    if (i == 2) break;
    if (!key.empty()) lines.push_back(key);
    lines.push_back("frames 2");
  }
  const testing::TempDir home;  // each run starts afresh, full screen
  RunGame(std::filesystem::path(home / "Game.dat").parent_path(), lines);
  return paths;
}

std::string Describe(const Difference& d) {
  return "(" + std::to_string(d.left) + ", " + std::to_string(d.top) + ")-(" + std::to_string(d.right) + ", " +
         std::to_string(d.bottom) + ")";
}

// Full screen, the key, windowed, the key, full screen again, each picture against the same
// frame of the game left alone: the windowed one lacks only the game's own pointer, the last
// is the same to the pixel. Once with each key.
void CheckSwitches(const Case& c) {
  SCOPED_TRACE(c.name);
  testing::TempDir home;
  const std::vector<std::string> alone = Shots(home, c, "", "alone");
  const testing::Picture aloneWindowed(alone[1]), aloneBack(alone[2]);
  for (const char* key : {"key 122", "key 13 alt"}) {
    SCOPED_TRACE(key);
    const std::vector<std::string> shots = Shots(home, c, key, key[4] == '1' && key[5] == '2' ? "f11" : "altenter");
    const testing::Picture before(shots[0]), windowed(shots[1]), back(shots[2]);
    ASSERT_EQ(before.width(), 640);
    ASSERT_EQ(windowed.width(), 640);
    ASSERT_EQ(back.width(), 640);

    const Difference round = Compare(aloneBack, back);
    EXPECT_TRUE(round.None()) << "switching back changed " << Describe(round);
    if (c.still) {
      const Difference moved = Compare(before, back);
      EXPECT_TRUE(moved.None()) << "not the picture before the switch: " << Describe(moved);
    }
    const Difference other = Compare(aloneWindowed, windowed);
    EXPECT_FALSE(other.None()) << "the game's pointer is drawn in full screen only";
    EXPECT_LE(other.right - other.left, kPointerSize) << "windowed changed more than the pointer: " << Describe(other);
    EXPECT_LE(other.bottom - other.top, kPointerSize) << "windowed changed more than the pointer: " << Describe(other);
  }
}

TEST(WindowModeShots, EveryKindOfBoxStaysAsItWas) {
  const Case cases[] = {
      {"the pause box", {"new-game 1 1", "frames 5", "click 235 45", "frames 3"}, true},
      {"End this game?", {"new-game 0 1", "frames 5", "fire 1", "until-idle", "click 100 392", "frames 3"}, true},
      {"the game-over question",
       {"new-game 1 1", "frames 5",
        "lay 1 2 11|32|23|14|35|26|17|38|29|210|111|312|213|114|315|216|117|318|319|220|121|322|223|124|325|226|"
        "127|128|329|230|131|332|233|134|335|236|237|138|339|240|141|342|243|144|345|346|247|148|349|250|151|352|"
        "253|154|155|356|257|158|359|260|161|362|263|264|165|366|267|168|369|270|171|372|373|274|175|376|277|178|"
        "379|280|181",
        "until-idle", "frames 120"}},
      // A Puzzle game left and saved, then chosen again: the resume question with Yes lit.
      {"the resume question",
       {"new-game 0 1", "frames 5", "fire 1", "until-idle", "click 100 392", "frames 3", "click 362 266",
        "frames 3", "click 362 266", "frames 20", "new-game 0 1", "frames 3"}},
  };
  for (const Case& c : cases) CheckSwitches(c);
}

TEST(WindowModeShots, ScreensPanelsAndCardsStayAsTheyWere) {
  const Case cases[] = {
      // (The options panel is left out: its full-screen box shows the mode, as it should.)
      {"the help page", {"frames 5", "click 409 244", "frames 20"}},
      {"the players panel", {"frames 5", "click 409 127", "frames 40"}},
      // Play Now, OK for Guest, then Arcade Easy: the level card, its title bobbing.
      {"an Arcade level card",
       {"frames 5", "click 409 127", "frames 30", "click 497 334", "frames 30", "click 419 121", "frames 40"}},
  };
  for (const Case& c : cases) CheckSwitches(c);
}

}  // namespace
}  // namespace flumox
