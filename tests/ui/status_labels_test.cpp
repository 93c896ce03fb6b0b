// SPDX-License-Identifier: GPL-3.0-or-later
// The mode name and the corner labels: which are drawn when, and where.
#include "ui/status_labels.h"

#include <gtest/gtest.h>

#include "state/game.h"
#include "ui/drawn_frame.h"

namespace flumox {
namespace {

using testing::Centred;
using testing::DrawnLine;
using testing::LeftAligned;
using testing::PlacedSprite;

// The colour every expected line is drawn in, mode name and corner number alike.
constexpr uint32_t kGreen = 0x00FF00;

// Adds nothing to DrawnFrameTest: the game and the recorded sprites and lines come from it.
struct StatusLabelsTest : testing::DrawnFrameTest {};

TEST_F(StatusLabelsTest, CornerLabelsOnlyDuringARunningGameThePlayerPlays) {
  // Each case sets mode, difficulty and whether a game runs or is scripted, then lists the exact
  // sprites and lines expected; without a running, unscripted game no corner label is placed, but
  // the mode name is still drawn.
  struct Case {
    const char* name;
    GameModeId mode;
    int16_t difficulty;
    bool running, scripted;
    std::vector<PlacedSprite> labels;  // frame and top-left corner, 64 x 64
    std::vector<DrawnLine> lines;
  } cases[] = {
      {"puzzle medium", kModePuzzle, 2, true, false,
       {{1, 207, 402, 64, 64}, {1, 561, 402, 64, 64}}, {Centred("Puzzle", 105, 207, kGreen)}},
      {"puzzle hard", kModePuzzle, 3, true, false,
       {{2, 215, 402, 64, 64}, {2, 569, 402, 64, 64}}, {Centred("Puzzle", 105, 207, kGreen)}},
      {"frantic hard counts from its first level", kModeFrantic, 3, true, false,
       {{2, 215, 402, 64, 64}, {3, 571, 402, 64, 64}},
       {Centred("Frantic", 105, 207, kGreen), LeftAligned("3", 586, 417, kGreen)}},
      {"arcade easy", kModeArcade, 1, true, false,
       {{0, 215, 402, 64, 64}, {3, 571, 402, 64, 64}},
       {Centred("Arcade", 105, 207, kGreen), Centred("12", 586, 417, kGreen, true)}},
      {"no game running", kModeArcade, 1, false, false, {}, {Centred("Arcade", 105, 207, kGreen)}},
      {"the tutorial", kModePuzzle, 1, true, true, {}, {Centred("Puzzle", 105, 207, kGreen)}},
  };
  for (const Case& c : cases) {
    // Clears the recorded frame so one case's sprites and lines do not carry into the next.
    Clear();
    game.app.GameMode = c.mode;
    game.app.Difficulty = c.difficulty;
    game.screen.GameRunning = c.running;
    game.state.ScriptedPlay = c.scripted;
    // Fixed levels for every case: the Arcade case shows 12 from ArcadeLevel, while the Frantic
    // case expects "3", not 7.
    game.state.FranticLevel = 7;
    game.state.ArcadeLevel = 12;
    RenderStatusLabels(game);
    // Vector equality, so frame, position, size and drawing order must all match.
    EXPECT_EQ(Placed(game.res.GameTextSprite), c.labels) << c.name;
    EXPECT_EQ(Lines(), c.lines) << c.name;
  }
}

}  // namespace
}  // namespace flumox
