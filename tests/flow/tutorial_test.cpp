// SPDX-License-Identifier: GPL-3.0-or-later
// The tutorial's steps: its start, the text lines with their box and arrow, the commands that
// run on into the next line, the shot that waits for the board, and the switch to Arcade.
#include "flow/tutorial.h"

#include <algorithm>

#include "board/launchers.h"
#include "flow/game_flow.h"
#include "flow/scripted_play.h"
#include "flow/tutorial_boards.h"
#include "flow_fixture.h"

namespace flumox::testing {
namespace {

// The fields are text, box x, box y, arrow direction (0 for none, 1 to 4 for up, down, left,
// right), tip x, tip y and speed. This line shows the box at 285,150 with no arrow.
constexpr const char* kPlainLine = "Look here.|285|150|0|0|0|0";

class TutorialTest : public FlowTest {
 protected:
  // The Puzzle board with the tutorial running on it, and these lines from step 1.
  void Run(std::vector<std::string> lines) {
    // Each call lays the tutorial board again and replaces the script, so the script position and
    // step start fresh every time.
    SetMode(kModePuzzle, 3);
    game.state.TutorialRunning = true;
    game.state.ScriptedPlay = true;
    SetPuzzleTutorialBoard(game);
    SetActiveInterface(game, ifGame);
    game.state.TutorialScript = std::move(lines);
    game.state.TutorialStep = 1;
    TutorialSet(game);
  }

  const cSprite& Box() const { return game.res.MessageBoxPanel; }
  const cSprite& Arrow() const { return game.res.TutorialArrow; }
  // Launchers and their housings are looked up by key from the launcher number.
  const cSprite& Launcher(int16_t n) const { return game.board.Shooters.Item(Key(n)); }
  const cSprite& Housing(int16_t n) const { return game.board.ShooterBodies.Item(Key(n)); }
};

// The test starts from a state unlike the tutorial's: Arcade mode, tile set 1, a stale wait flag
// and running level timers. StartTutorial must reset all of these and show the box where the first
// Puzzle line places it.
TEST_F(TutorialTest, StartsOnThePuzzleBoardWithItsFirstLine) {
  SetMode(kModeArcade, 2);
  game.app.TileSet = 1;
  game.state.TutorialWaitSettle = true;  // left over from a tutorial left mid-shot
  SetModeTimers(game, true);
  SoundsPlayed();
  StartTutorial(game);
  const GameState& s = game.state;
  EXPECT_EQ(game.screen.ActiveInterface, ifGame);
  EXPECT_TRUE(game.screen.GameRunning);
  EXPECT_EQ(game.app.GameMode, kModePuzzle);
  EXPECT_EQ(game.app.Difficulty, 3);
  EXPECT_EQ(game.app.TileSet, 0);
  EXPECT_TRUE(s.TutorialRunning);
  EXPECT_TRUE(s.ScriptedPlay);
  EXPECT_FALSE(s.TutorialWaitSettle);
  EXPECT_FALSE(s.tmrLevel.Enabled) << "the Arcade part must not run out of time";
  EXPECT_EQ(s.TutorialScript, PuzzleTutorialLines());
  EXPECT_EQ(s.TutorialStep, 1);
  // TutorialLine holds only the text before the first '|'.
  EXPECT_EQ(s.TutorialLine, PuzzleTutorialLines()[0].substr(0, PuzzleTutorialLines()[0].find('|')));
  EXPECT_TRUE(Box().Active);
  EXPECT_EQ(Box().LocationX, 285);
  EXPECT_EQ(Box().LocationY, 150);
  EXPECT_TRUE(Has(SoundsPlayed(), kSlotMusicPuzzle));
  EXPECT_EQ(game.board.Tiles->Count(), 41);
  EXPECT_EQ(NextScriptLauncher(game), "K16");
}

// Each part fires the seven moves of its play script, and the Puzzle part ends by going on
// to the Arcade part.
TEST_F(TutorialTest, EachPartFiresItsScriptsSevenMoves) {
  // Each tutorial part must have exactly seven lines beginning with "FIRE|".
  for (const auto* lines : {&PuzzleTutorialLines(), &ArcadeTutorialLines()}) {
    EXPECT_EQ(std::count_if(lines->begin(), lines->end(), [](const std::string& l) { return l.rfind("FIRE|", 0) == 0; }), 7);
  }
  EXPECT_EQ(PuzzleTutorialLines().size(), 45u);
  EXPECT_EQ(ArcadeTutorialLines().size(), 32u);
  EXPECT_EQ(PuzzleTutorialLines().back().substr(0, 7), "ARCADE|");
}

// The arrow's frame is the direction minus 1, and it is placed against the tip. For the tip at
// 200,300: up puts it at 168,300, down at 168,236, left at 200,268 and right at 136,268. Its
// velocity points along the direction and is 0 when the speed field is missing.
TEST_F(TutorialTest, ATextLinePlacesTheBoxAndTheArrowOnTheFarSideOfItsTip) {
  struct Case {
    const char* line;
    bool active;
    int32_t frame, x, y;
    float vx, vy;
  } cases[] = {
      {"up|100|120|1|200|300|1", true, 0, 168, 300, 0, 1},
      {"down|100|120|2|200|300|1", true, 1, 168, 236, 0, -1},
      {"left|100|120|3|200|300|1", true, 2, 200, 268, 1, 0},
      {"right|100|120|4|200|300|1", true, 3, 136, 268, -1, 0},
      {"still, no speed field|100|120|1|200|300", true, 0, 168, 300, 0, 0},
      {"none|100|120|0|200|300|1", false, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Run({c.line});
    EXPECT_EQ(game.state.TutorialLine, std::string(c.line).substr(0, std::string(c.line).find('|')));
    EXPECT_TRUE(Box().Active);
    EXPECT_EQ(Box().LocationX, 100);
    EXPECT_EQ(Box().LocationY, 120);
    EXPECT_EQ(Arrow().Active, c.active);
    // An inactive arrow's position and speed are not checked.
    if (!c.active) continue;
    EXPECT_EQ(Arrow().FrameCurrent, c.frame);
    EXPECT_EQ(Arrow().LocationX, c.x);
    EXPECT_EQ(Arrow().LocationY, c.y);
    EXPECT_EQ(Arrow().StartX, c.x);
    EXPECT_EQ(Arrow().StartY, c.y);
    EXPECT_EQ(Arrow().VelocityX(), c.vx);
    EXPECT_EQ(Arrow().VelocityY(), c.vy);
  }
}

// SET and PULL show and pull the launcher of the next scripted shot and run on at once.
TEST_F(TutorialTest, SetAndPullRunOnIntoTheNextLine) {
  // A single TutorialSet call runs SET and then goes straight on to step 2.
  Run({"SET|0|0|0|0|0", kPlainLine});
  EXPECT_EQ(game.state.TutorialStep, 2);
  EXPECT_EQ(game.state.TutorialLine, "Look here.");
  EXPECT_EQ(Housing(16).FrameCurrent, 4) << "lit, pointing up";
  ASSERT_TRUE(game.board.MouseArrows.has_value());
  EXPECT_EQ(game.board.MouseArrows->Count(), 1) << "the one empty cell the pushed piece crosses";
  EXPECT_EQ(Launcher(16).LocationY, RoundLong(Launcher(16).StartY));

  // PULL moves launcher 16 five pixels down from its start, and SET does not put it back.
  Run({"PULL|0|0|0|0|0", "SET|0|0|0|0|0", kPlainLine});
  EXPECT_EQ(game.state.TutorialStep, 3);
  EXPECT_EQ(Launcher(16).LocationY, RoundLong(Launcher(16).StartY) + 5) << "pulled back";
  EXPECT_EQ(game.state.ScriptPos, 5) << "neither reads the script";
}

// FIRE reads one launcher key (position 5 to 6) and keeps the step at 2. The step moves on only on
// a frame after the shot has come to rest.
TEST_F(TutorialTest, FireHidesTheBoxAndWaitsForTheBoardToSettle) {
  Run({kPlainLine, "FIRE|0|0|0|0|0", kPlainLine});
  ASSERT_TRUE(Box().Active);
  game.state.TutorialStep = 2;
  TutorialSet(game);
  const GameState& s = game.state;
  EXPECT_FALSE(Box().Active);
  EXPECT_TRUE(game.board.ShotMoving);
  EXPECT_TRUE(s.TutorialWaitSettle);
  EXPECT_EQ(s.ScriptPos, 6);
  EXPECT_EQ(s.TutorialStep, 2);
  Frame();
  EXPECT_EQ(s.TutorialStep, 2) << "the shot is still moving";
  RunUntilIdle();
  Frame();
  EXPECT_EQ(s.TutorialStep, 3);
  EXPECT_FALSE(s.TutorialWaitSettle);
  EXPECT_TRUE(Box().Active);
}

TEST_F(TutorialTest, ArcadeSwitchesBoardAndLinesAndShowsItsFirstLine) {
  Run({"ARCADE|0|0|0|0|0|0"});
  const GameState& s = game.state;
  EXPECT_EQ(game.app.GameMode, kModeArcade);
  EXPECT_EQ(game.app.Difficulty, 1);
  EXPECT_EQ(s.ArcadeLevel, 8);
  EXPECT_TRUE(game.screen.GameRunning);
  EXPECT_EQ(s.TutorialScript, ArcadeTutorialLines());
  EXPECT_EQ(s.TutorialStep, 1);
  EXPECT_EQ(s.TutorialLine, "In Arcade Mode you must clear each level before the time runs out.");
  EXPECT_TRUE(Box().Active);
  EXPECT_EQ(NextScriptLauncher(game), "K9");
  EXPECT_EQ(CountKind(tcBlocker), 8);
}

// Both lines must be logged as errors: one has a non-numeric box x and the other has direction 9.
TEST_F(TutorialTest, ABrokenLineIsLoggedAndLeftWaiting) {
  EnableLog();
  for (const char* line : {"Look|x|150|0|0|0|0", "Look|285|150|9|0|0|0"}) {
    Run({line});
    EXPECT_NE(LogText().find("Error in TutorialSet"), std::string::npos) << line;
  }
  Run({kPlainLine});
  // With the step past the last line, TutorialSet leaves the step where it is.
  game.state.TutorialStep = 2;  // past the last line
  TutorialSet(game);
  EXPECT_EQ(game.state.TutorialStep, 2);
}

}  // namespace
}  // namespace flumox::testing
