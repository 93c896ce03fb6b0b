// SPDX-License-Identifier: GPL-3.0-or-later
// Scripted play: the tutorial boards, the four readers, and scripts that run out or go wrong.
#include "flow/game_flow.h"
#include "flow/scripted_play.h"
#include "flow/tutorial_boards.h"
#include "flow_fixture.h"

namespace flumox::testing {
namespace {

class Scripted : public FlowTest {
 protected:
  // As the tutorial starts scripted play on a board.
  void StartTutorial() {
    SetMode(game.app.GameMode, game.app.Difficulty);  // the frame clock for the board's mode
    game.state.ScriptedPlay = true;
    game.state.TutorialRunning = true;
    SetActiveInterface(game, ifGame);
  }

  void FireScripted() {
    game.state.ScriptAimed = true;
    DemoShooterLaunch(game);
    RunUntilIdle();
  }
};

TEST_F(Scripted, PuzzleTutorialBoardIsLaidFromItsScript) {
  SetMode(kModeArcade, 1);
  SetPuzzleTutorialBoard(game);
  const GameState& s = game.state;
  EXPECT_EQ(game.app.GameMode, kModePuzzle);
  EXPECT_EQ(game.app.Difficulty, 3);
  int doubled = 0;
  const auto cells = Board(&doubled);
  EXPECT_EQ(cells.size(), 41u);
  EXPECT_EQ(doubled, 0);
  for (const auto& [cell, kind] : cells) EXPECT_EQ(cell % 2, 1);
  EXPECT_EQ(cells.at(1), 2);
  EXPECT_EQ(cells.at(81), 4);
  EXPECT_EQ(s.ThisPiece, 3);
  EXPECT_EQ(s.NextPiece, 2);
  EXPECT_EQ(s.MissesLeft, 5);
  EXPECT_EQ(s.MissCycle, 5);
  EXPECT_EQ(s.MissDigits, 55);
  EXPECT_EQ(s.ScriptPos, 5);
  EXPECT_EQ(NextScriptLauncher(game), "K16");
  EXPECT_EQ(game.board.Shooters.At(1).Tile_Color, 3);
}

// The seven moves: each shot reads three items, and the seventh ends the miss cycle of five,
// so the add-in after it grows in.
TEST_F(Scripted, PuzzleTutorialPlaysItsSevenMovesAndTheAddIn) {
  EnableLog();
  SetPuzzleTutorialBoard(game);
  StartTutorial();
  GameState& s = game.state;
  const std::vector<std::pair<int16_t, int16_t>> pieces{{2, 5}, {5, 5}, {5, 6}, {6, 6}, {6, 3}, {3, 6}, {6, 3}};
  for (size_t move = 0; move < pieces.size(); ++move) {
    SCOPED_TRACE(::testing::Message() << "move " << move + 1);
    const int16_t pos = s.ScriptPos;
    FireScripted();
    const int16_t read = static_cast<int16_t>(s.ScriptPos - pos);
    EXPECT_EQ(read, move + 1 == pieces.size() ? 4 : 3);
    EXPECT_EQ(s.ThisPiece, pieces[move].first);
    EXPECT_EQ(s.NextPiece, pieces[move].second);
    EXPECT_FALSE(s.ScriptAimed);
  }
  EXPECT_EQ(s.ScriptPos, static_cast<int16_t>(s.PlayScript.size() + 1));
  EXPECT_EQ(NextScriptLauncher(game), "");
  EXPECT_EQ(LogText(), "");
  EXPECT_EQ(s.TotalLaunches, 0) << "scripted shots are not counted";
  const auto cells = Board();
  for (const auto& [cell, kind] : std::vector<std::pair<int32_t, int16_t>>{{74, 1}, {4, 5}, {46, 2}, {24, 5}})
    EXPECT_EQ(cells.count(cell) ? cells.at(cell) : -1, kind) << "add-in cell " << cell;
}

TEST_F(Scripted, ArcadeTutorialBoardHasItsBlockersAndColours) {
  SetArcadeTutorialBoard(game);
  const GameState& s = game.state;
  EXPECT_EQ(game.app.GameMode, kModeArcade);
  EXPECT_EQ(game.app.Difficulty, 1);
  EXPECT_EQ(s.ArcadeLevel, 8);
  EXPECT_EQ(s.MissDigits, 55);
  EXPECT_EQ(Colors(), (std::vector<int16_t>{2, 3, 4, 6}));
  const auto cells = Board();
  EXPECT_EQ(cells.size(), 35u);
  for (int32_t c : {32, 1, 79, 67, 64, 63, 55, 50}) EXPECT_EQ(cells.at(c), tcBlocker) << "cell " << c;
  EXPECT_EQ(CountKind(tcBlocker), 8);
  EXPECT_EQ(s.ThisPiece, 4);
  EXPECT_EQ(s.NextPiece, 4);
  EXPECT_EQ(NextScriptLauncher(game), "K9");
}

TEST_F(Scripted, ArcadeTutorialBringsTheThreePowerUps) {
  SetArcadeTutorialBoard(game);
  StartTutorial();
  std::vector<int16_t> loaded;
  for (int move = 0; move < 7; ++move) {
    FireScripted();
    loaded.push_back(game.state.ThisPiece);
  }
  EXPECT_EQ(loaded, (std::vector<int16_t>{4, 9, 2, 10, 3, 8, 6}));
  EXPECT_EQ(NextScriptLauncher(game), "");
}

TEST_F(Scripted, AScriptThatRunsOutFallsBackToUnscriptedPlay) {
  EnableLog();
  SetPuzzleTutorialBoard(game);
  StartTutorial();
  GameState& s = game.state;
  s.PlayScript.resize(5);  // the board and one launcher key, nothing after it
  const int16_t missesBefore = s.MissesLeft;
  FireScripted();
  EXPECT_EQ(s.ScriptPos, 6);
  EXPECT_NE(LogText().find("no script item at position 6"), std::string::npos);
  EXPECT_TRUE(IsColor(s.ThisPiece));
  EXPECT_TRUE(IsColor(s.NextPiece));
  EXPECT_EQ(s.MissesLeft, missesBefore - 1) << "the shot's miss still counts";

  // No launcher key left: nothing is fired.
  const int32_t pieces = game.board.Tiles->Count();
  s.ScriptAimed = true;
  DemoShooterLaunch(game);
  EXPECT_FALSE(game.board.ShotMoving);
  EXPECT_EQ(game.board.Tiles->Count(), pieces);
  EXPECT_EQ(s.ScriptPos, 6);
}

TEST_F(Scripted, AWrongItemIsLeftInPlace) {
  EnableLog();
  SetPuzzleTutorialBoard(game);
  StartTutorial();
  GameState& s = game.state;
  // A piece where the launcher key should be: no shot.
  s.PlayScript[4] = "2";
  s.ScriptAimed = true;
  DemoShooterLaunch(game);
  EXPECT_FALSE(game.board.ShotMoving);
  EXPECT_EQ(s.ScriptPos, 5);
  EXPECT_NE(LogText().find("Error in DemoShooterLaunch"), std::string::npos);

  // A launcher key where an add-in should be: the unscripted push instead, the key kept.
  s.PlayScript[4] = "K3";
  const int32_t pieces = game.board.Tiles->Count();
  AddBackTiles(game, 4);
  EXPECT_EQ(game.board.Tiles->Count(), pieces + 4);
  EXPECT_EQ(s.ScriptPos, 5);
  EXPECT_EQ(NextScriptLauncher(game), "K3");

  // A fitting add-in is grown in exactly, whatever n asks for.
  s.PlayScript[4] = "15|17";
  AddBackTiles(game, 9);
  EXPECT_EQ(game.board.Tiles->Count(), pieces + 6);
  EXPECT_EQ(s.ScriptPos, 6);
}

}  // namespace
}  // namespace flumox::testing
