// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer and key dispatch: which region wins, what a release acts on, boxes and their answers.
#include "ui/dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "board/launchers.h"
#include "flow/flow_fixture.h"
#include "app/replay_play.h"
#include "app/startup.h"
#include "flow/game_flow.h"
#include "flow/high_scores.h"
#include "flow/records.h"
#include "flow/replays.h"
#include "flow/tutorial.h"
#include "storage/value.h"
#include "ui/interface_render.h"
#include "ui/message_box.h"
#include "ui/mouse_input.h"
#include "ui/regions.h"
#include "ui/save_notice.h"
#include "ui/screen_players.h"
#include "ui/screen_records.h"
#include "ui/tutorial_box.h"

namespace flumox {
namespace {

// Centres of the buttons a player clicks.
constexpr int32_t kPlayNowX = 409, kPlayNowY = 127;
constexpr int32_t kExitX = 409, kExitY = 323;
constexpr int32_t kOffEverything = 20, kOffEverythingY = 20;
constexpr int32_t kMenuX = 100, kMenuY = 392;
constexpr int32_t kPauseX = 235, kPauseY = 45;
constexpr int32_t kYesX = 362, kYesY = 266, kNoX = 462, kNoY = 266;
constexpr int32_t kTutorialX = 409, kTutorialY = 206;
constexpr int32_t kOptionsX = 100, kOptionsY = 422, kExitBarX = 100, kExitBarY = 455;

class DispatchTest : public testing::FlowTest {
 protected:
  DispatchTest() {
    game.app.WindowedMode = true;  // pointer events come straight from the window
    BuildRegions(game);
    game.hooks.RunModalFrame = [this](Game&) { ModalFrame(); };
  }

  void Move(int32_t x, int32_t y) { DispatchMouseMove(game, x, y); }
  void Down() { DispatchMouseDown(game, kLeftButton); }
  void Up() { DispatchMouseUp(game, kLeftButton); }
  void Click(int32_t x, int32_t y) {
    Move(x, y);
    Down();
    Up();
  }

  // While a box is up, each of its frames runs the next of the player's answers; a box that
  // nothing answers gives up after a while so a failing test cannot hang.
  void ModalFrame() {
    ++boxFrames;
    if (asked.empty() || asked.back() != game.ui.box.MessageText) asked.push_back(game.ui.box.MessageText);
    if (!answers.empty()) {
      auto next = answers.front();
      answers.erase(answers.begin());
      next();
    } else if (boxFrames > 100) {
      game.ui.box.MessageResult = -1;
    }
  }

  // The title screen's Tutorial button, with the frame clock the main loop keeps for Puzzle.
  void StartTutorialFromTitle() {
    SetActiveInterface(game, ifStartup);
    Click(kTutorialX, kTutorialY);
    SetMode(game.app.GameMode, game.app.Difficulty);
  }

  void StartPlay(GameModeId mode) {
    NewGame(mode, 1);
    Play();
  }

  std::vector<std::function<void()>> answers;
  std::vector<std::string> asked;
  int boxFrames = 0;
};

TEST_F(DispatchTest, AReleaseActsOnlyWhereThePressWent) {
  struct Case {
    const char* name;
    std::vector<std::pair<char, std::pair<int32_t, int32_t>>> steps;  // m move, d down, u up
    int16_t expected;
  } cases[] = {
      {"click on Play Now", {{'m', {kPlayNowX, kPlayNowY}}, {'d', {}}, {'u', {}}}, ifPlayers},
      {"press, off and back, release",
       {{'m', {kPlayNowX, kPlayNowY}}, {'d', {}}, {'m', {kOffEverything, kOffEverythingY}}, {'m', {kPlayNowX, kPlayNowY}}, {'u', {}}},
       ifPlayers},
      {"press elsewhere, release on Play Now",
       {{'m', {kOffEverything, kOffEverythingY}}, {'d', {}}, {'m', {kPlayNowX, kPlayNowY}}, {'u', {}}},
       ifStartup},
      {"press on Play Now, release off it", {{'m', {kPlayNowX, kPlayNowY}}, {'d', {}}, {'m', {kOffEverything, kOffEverythingY}}, {'u', {}}}, ifStartup},
  };
  for (const Case& c : cases) {
    SetActiveInterface(game, ifStartup);
    for (const auto& [what, at] : c.steps) {
      if (what == 'm') Move(at.first, at.second);
      if (what == 'd') Down();
      if (what == 'u') Up();
    }
    EXPECT_EQ(game.screen.ActiveInterface, c.expected) << c.name;
  }
}

TEST_F(DispatchTest, ExitNeedsNoPressOnIt) {
  SetActiveInterface(game, ifStartup);
  game.app.MainLoopRunning = true;
  Move(kOffEverything, kOffEverythingY);
  Down();
  Move(kExitX, kExitY);
  Up();
  EXPECT_FALSE(game.app.MainLoopRunning);
}

// A press on a menu bar button released elsewhere is over: a later press on a launcher
// released over that button does nothing.
TEST_F(DispatchTest, AReleaseAnywhereEndsAMenuBarPress) {
  struct Case {
    const char* name;
    int32_t x, y;
  } cases[] = {{"Menu", kMenuX, kMenuY}, {"Options", kOptionsX, kOptionsY}, {"Exit", kExitBarX, kExitBarY}};
  for (const Case& c : cases) {
    StartPlay(kModeFrantic);
    game.state.GameHasMoves = true;
    game.app.MainLoopRunning = true;
    asked.clear();
    const Rect launcher = game.board.LauncherRects[1];
    Move(c.x, c.y);
    Down();
    Move(kOffEverything, kOffEverythingY);
    Up();
    Move(launcher.left + 2, launcher.top + 2);
    Down();
    Move(c.x, c.y);
    Up();
    EXPECT_EQ(game.screen.ActiveInterface, ifGame) << c.name;
    EXPECT_TRUE(asked.empty()) << c.name;
    EXPECT_TRUE(game.app.MainLoopRunning) << c.name;
  }
}

// The four points two pixels inside each edge of a rectangle (right and bottom exclusive).
std::vector<std::pair<int32_t, int32_t>> InsideEdges(const Rect& r) {
  const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  return {{r.left + 2, cy}, {r.right - 3, cy}, {cx, r.top + 2}, {cx, r.bottom - 3}};
}

// Every click tests at the centres; these press near the edges, where a rectangle a few pixels
// short would miss.
TEST_F(DispatchTest, MenuBarButtonsReactUpToTheirEdges) {
  struct Case {
    const char* name;
    Rect rect;
    int16_t interface;  // where a click leads from play with nothing launched
    bool ends;          // the program ends
  } cases[] = {
      {"Menu", {13, 378, 191, 408}, ifStartup, false},
      {"Options", {13, 408, 191, 438}, ifOptions, false},
      {"Exit", {13, 440, 191, 470}, ifGame, true},
  };
  for (const Case& c : cases) {
    for (const auto& [x, y] : InsideEdges(c.rect)) {
      StartPlay(kModePuzzle);
      game.app.MainLoopRunning = true;
      Click(x, y);
      EXPECT_EQ(game.screen.ActiveInterface, c.interface) << c.name << " at " << x << ", " << y;
      EXPECT_EQ(game.app.MainLoopRunning, !c.ends) << c.name << " at " << x << ", " << y;
    }
  }
}

TEST_F(DispatchTest, BoxButtonsAnswerUpToTheirEdges) {
  struct Case {
    const char* name;
    int16_t type;
    Rect rect;
    int16_t answer;
  } cases[] = {
      {"OK", kMsgTypeOk, {380, 252, 440, 280}, kMsgResultOk},
      {"Yes", kMsgTypeYesNo, {332, 252, 393, 280}, kMsgResultYes},
      {"No", kMsgTypeYesNo, {432, 252, 492, 280}, kMsgResultNo},
      {"Yes of three", kMsgTypeYesNoDelete, {288, 252, 353, 280}, kMsgResultYes},
      {"No of three", kMsgTypeYesNoDelete, {358, 252, 423, 280}, kMsgResultNo},
      {"Delete", kMsgTypeYesNoDelete, {424, 252, 523, 280}, kMsgResultDelete},
  };
  for (const Case& c : cases) {
    for (const auto& [x, y] : InsideEdges(c.rect)) {
      boxFrames = 0;
      answers.push_back([this, x, y] { Click(x, y); });
      EXPECT_EQ(ShowMessageBox(game, "?", c.type), c.answer) << c.name << " at " << x << ", " << y;
      answers.clear();
    }
  }
}

// A card is drawn 76 x 90 in its cell: a click anywhere on it chooses it, and the gaps
// between cards choose nothing.
TEST_F(DispatchTest, AGameSelectCardReactsAllOverAndNothingBesideIt) {
  struct Case {
    const char* name;
    int32_t x, y;
    bool chosen;
    int16_t mode, difficulty;
  } cases[] = {
      // Puzzle Easy, cell at (355, 184): the card spans x 381-456, y 203-292.
      {"left edge", 383, 248, true, kModePuzzle, 1},
      {"right edge", 454, 248, true, kModePuzzle, 1},
      {"top strip", 419, 205, true, kModePuzzle, 1},
      {"label", 419, 290, true, kModePuzzle, 1},
      {"between Easy and Medium", 459, 248, false, 0, 0},
      {"above the card", 419, 201, false, 0, 0},
      // Arcade Hard, cell at (512, 56), a pixel above its row: the card spans x 538-613, y 75-164.
      {"Arcade Hard top strip", 576, 77, true, kModeArcade, 3},
      {"Arcade Hard label", 576, 162, true, kModeArcade, 3},
      {"below Arcade Hard", 576, 166, false, 0, 0},
  };
  for (const Case& c : cases) {
    SetActiveInterface(game, ifSelectGame);
    game.app.CurrentPlayer = "Guest";
    game.app.GameMode = kModeFrantic;
    game.app.Difficulty = 2;
    Click(c.x, c.y);
    EXPECT_EQ(game.screen.ActiveInterface != ifSelectGame, c.chosen) << c.name;
    if (c.chosen) {
      EXPECT_EQ(game.app.GameMode, c.mode) << c.name;
      EXPECT_EQ(game.app.Difficulty, c.difficulty) << c.name;
    }
  }
}

// The Tutorial button lies under the first line's text: in full screen the drawn pointer is
// moved off it, to the foot of the box's click marker.
TEST_F(DispatchTest, TheTutorialStartsWithThePointerClearOfItsText) {
  game.app.WindowedMode = false;
  ASSERT_TRUE(InitMouse(game));
  SetActiveInterface(game, ifStartup);
  constexpr int32_t kDeviceLeft = 0;
  DispatchMouseMove(game, kTutorialX, kTutorialY);
  DispatchMouseDown(game, kDeviceLeft);
  DispatchMouseUp(game, kDeviceLeft);
  ASSERT_TRUE(game.state.TutorialRunning);
  const cSprite& box = game.res.MessageBoxPanel;
  const cSprite& pointer = game.res.PointerSprite;
  const Rect spot = TutorialPointerSpot(game);
  EXPECT_EQ(pointer.LocationX, spot.left + 1);
  EXPECT_EQ(pointer.LocationY, spot.top + 1);
  // The lines stack around the box's height 64, at most five of 16 pixels.
  const Rect text{box.LocationX, box.LocationY + 64 - 40, box.LocationX + 256, box.LocationY + 64 + 40};
  const Rect drawn{pointer.LocationX, pointer.LocationY, pointer.LocationX + 32, pointer.LocationY + 32};
  EXPECT_FALSE(Overlaps(text.left, text.top, text.right, text.bottom, drawn.left, drawn.top, drawn.right, drawn.bottom))
      << "pointer at " << pointer.LocationX << ", " << pointer.LocationY;
  EXPECT_EQ(game.ui.objMouse->lMouseX, pointer.LocationX) << "the mouse goes on from there";
}

TEST_F(DispatchTest, OverlappingButtonsOfThePlayersPanels) {
  // Players: OK and Close overlap at x 462-468; hover and press give Close and release tests
  // Close before OK, so a click there is Close.
  SetActiveInterface(game, ifPlayers);
  Move(465, 334);
  EXPECT_EQ(game.res.HighlightSprite.Region_HighLight, kPlayersClose);
  Down();
  Up();
  EXPECT_EQ(game.screen.ActiveInterface, ifStartup);

  // New player: OK and Close overlap at x 433-436; press gives Close, release tests OK first
  // and finds the press elsewhere, so a click there does nothing.
  SetActiveInterface(game, ifNewPlayer);
  Click(434, 267);
  EXPECT_EQ(game.screen.ActiveInterface, ifNewPlayer);
  Click(480, 267);
  EXPECT_EQ(game.screen.ActiveInterface, ifPlayers);
}

TEST_F(DispatchTest, PlayersOkNeedsAListedPlayer) {
  SetActiveInterface(game, ifPlayers);
  ASSERT_EQ(game.ui.PlayerList.size(), 1u);
  EXPECT_EQ(game.ui.PlayerList[0].name, "Guest");
  Move(400, 189);  // the second, empty row
  Down();
  Up();
  answers.push_back([this] { Click(410, 266); });  // OK on the notice
  Click(497, 334);
  EXPECT_EQ(asked, std::vector<std::string>{"Please Select a Player."});
  EXPECT_EQ(game.screen.ActiveInterface, ifPlayers);

  Click(400, 152);  // Guest's row
  Click(497, 334);
  EXPECT_EQ(game.screen.ActiveInterface, ifSelectGame);
  EXPECT_EQ(game.app.CurrentPlayer, "Guest");
}

TEST_F(DispatchTest, EnterAnswersOnlyABoxWithOneButton) {
  answers.push_back([this] { HandleKeyDown(game, kKeyEnter, 0); });
  EXPECT_EQ(ShowMessageBox(game, "note", kMsgTypeOk), kMsgResultOk);

  for (int16_t type : {kMsgTypeYesNo, kMsgTypeYesNoDelete}) {
    boxFrames = 0;
    answers.push_back([this] { HandleKeyDown(game, kKeyEnter, 0); });
    answers.push_back([this] { EXPECT_EQ(game.ui.box.MessageResult, kMsgResultNone); });
    answers.push_back([this, type] { Click(type == kMsgTypeYesNo ? kNoX : 390, kNoY); });
    EXPECT_EQ(ShowMessageBox(game, "question", type), kMsgResultNo) << "type " << type;
  }
  EXPECT_FALSE(game.ui.box.MessageBoxShown);
}

TEST_F(DispatchTest, ABoxAnswersOnlyAButtonPressedAndReleasedOnIt) {
  answers.push_back([this] {
    Move(kYesX, kYesY);
    Down();
    Move(kNoX, kNoY);
    Up();  // pressed on Yes, released on No: no answer
  });
  answers.push_back([this] { EXPECT_TRUE(game.ui.box.MessageBoxShown); });
  answers.push_back([this] { Click(kYesX, kYesY); });
  EXPECT_EQ(ShowMessageBox(game, "End this game?", kMsgTypeYesNo), kMsgResultYes);
}

TEST_F(DispatchTest, ABoxAskedWhileOneIsUpIsRefused) {
  int16_t inner = -5;
  answers.push_back([this, &inner] { inner = ShowMessageBox(game, "second", kMsgTypeOk); });
  answers.push_back([this] { HandleKeyDown(game, kKeyEnter, 0); });
  EXPECT_EQ(ShowMessageBox(game, "first", kMsgTypeOk), kMsgResultOk);
  EXPECT_EQ(inner, kMsgResultNone);
  EXPECT_EQ(asked, std::vector<std::string>{"first"});
}

TEST_F(DispatchTest, TheWindowClosingUnwindsAWaitingBox) {
  answers.push_back([this] { game.app.Ended = true; });
  EXPECT_EQ(ShowMessageBox(game, "question", kMsgTypeYesNo), kMsgResultNone);
  EXPECT_FALSE(game.ui.box.MessageBoxShown);
}

TEST_F(DispatchTest, ThePauseButtonStopsTheClocksUntilItsBoxIsAnswered) {
  StartPlay(kModeFrantic);
  ASSERT_TRUE(game.state.tmrLevel.Enabled);
  answers.push_back([this] {
    EXPECT_TRUE(game.screen.GamePaused);
    EXPECT_FALSE(game.state.tmrLevel.Enabled);
    EXPECT_FALSE(game.state.tmrAddin.Enabled);
    EXPECT_EQ(game.ui.box.MessageBoxType, kMsgTypeOk);
  });
  answers.push_back([this] { Click(410, 266); });  // OK
  Click(kPauseX, kPauseY);
  EXPECT_EQ(boxFrames, 2);
  EXPECT_FALSE(game.screen.GamePaused);
  EXPECT_TRUE(game.state.tmrLevel.Enabled);
  EXPECT_TRUE(game.state.tmrAddin.Enabled);

  // Puzzle has no pause button.
  StartPlay(kModePuzzle);
  boxFrames = 0;
  Click(kPauseX, kPauseY);
  EXPECT_EQ(boxFrames, 0);
  EXPECT_FALSE(game.screen.GamePaused);
}

TEST_F(DispatchTest, MenuAsksOnlyOnceAPieceWasLaunched) {
  struct Case {
    bool launched;
    int16_t answer;
    int16_t expected;
    bool asked;
  } cases[] = {
      {false, kMsgResultNone, ifStartup, false},
      {true, kMsgResultNo, ifGame, true},
      {true, kMsgResultYes, ifStartup, true},
  };
  for (const Case& c : cases) {
    StartPlay(kModeFrantic);
    game.app.CurrentPlayer = "Guest";
    game.state.GameHasMoves = c.launched;
    asked.clear();
    if (c.launched) answers.push_back([this, &c] { Click(c.answer == kMsgResultYes ? kYesX : kNoX, kYesY); });
    Click(kMenuX, kMenuY);
    EXPECT_EQ(game.screen.ActiveInterface, c.expected) << c.launched << " " << c.answer;
    EXPECT_EQ(!asked.empty(), c.asked);
    if (c.asked) {
      EXPECT_EQ(asked[0], "End this game?");
    }
    EXPECT_EQ(game.app.CurrentPlayer.empty(), c.expected == ifStartup);
    EXPECT_FALSE(game.screen.MenuPaused);
    // Play that goes on gets its clocks back.
    if (c.expected == ifGame) {
      EXPECT_TRUE(game.state.tmrLevel.Enabled);
    }
  }
}

// However a game is left, its score reaches the table and today's best: the save question
// answered No, every other question Yes.
TEST_F(DispatchTest, EveryWayOutOfAGameFilesItsScore) {
  struct Case {
    const char* name;
    GameModeId mode;
    std::function<void()> leave;
  } cases[] = {
      {"Menu, then Yes to ending the game", kModeFrantic, [this] { Click(kMenuX, kMenuY); }},
      {"the Exit button", kModeFrantic, [this] { Click(kExitBarX, kExitBarY); }},
      {"the window closing", kModeArcade, [this] { Form_QueryUnload(game, true); }},
      {"a lost game", kModeFrantic, [this] { ExplodeBoard(game, -10); }},
      {"a cleared board", kModePuzzle, [this] { BoardCleared(game); }},
  };
  game.hooks.RunModalFrame = [](Game& g) {
    const bool save = g.ui.box.MessageText.find("save") != std::string::npos;
    g.ui.box.MessageResult = save ? kMsgResultNo : kMsgResultYes;
  };
  int32_t score = 12000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.stores.HighScores.Init(h.dir / "HighScores.dat");
    ResetHighScores(game);
    StartPlay(c.mode);
    game.app.CurrentPlayer = "Ann";
    game.state.GameHasMoves = true;
    game.state.TotalLaunches = game.state.TotalHits = 10;
    game.state.Score = score += 1000;
    c.leave();
    const std::vector<HighScoreRow> rows = HighScoreTable(game, c.mode, 1);
    const bool filed = std::any_of(rows.begin(), rows.end(), [&](const HighScoreRow& r) { return r.name == "Ann"; });
    EXPECT_TRUE(filed) << "not in the table";
    EXPECT_GE(TodaysBest(game, c.mode, 1), score) << "not today's best";
  }
}

TEST_F(DispatchTest, TheFinalScorePanelAsksToPlayAgainOnAClickOrAKey) {
  struct Case {
    bool key;
    int16_t answer;
    int16_t expected;
  } cases[] = {{false, kMsgResultYes, ifGetReady}, {true, kMsgResultYes, ifGetReady}, {false, kMsgResultNo, ifStartup},
               {true, kMsgResultNo, ifStartup}};
  for (const Case& c : cases) {
    StartPlay(kModePuzzle);
    game.app.CurrentPlayer = "Guest";
    game.state.GameId = 7;
    game.state.ShowingFinalScore = true;
    answers.push_back([this, &c] {
      EXPECT_TRUE(game.res.GameOverSprite.Active);
      EXPECT_FALSE(game.state.ShowingFinalScore);
      Click(c.answer == kMsgResultYes ? kYesX : kNoX, kYesY);
    });
    if (c.key)
      HandleKeyDown(game, 'A', 0);
    else
      Click(400, 30);  // off the menu bar
    // Puzzle passes its card straight into play.
    EXPECT_EQ(game.screen.ActiveInterface, c.expected == ifGetReady ? ifGame : ifStartup) << c.key;
    if (c.answer == kMsgResultYes) {
      EXPECT_EQ(game.state.GameId, 0);
    }
    EXPECT_EQ(game.app.CurrentPlayer.empty(), c.answer == kMsgResultNo);
  }
}

TEST_F(DispatchTest, EscOpensTheOptionsOnlyInPlayOutsideTheTutorial) {
  StartPlay(kModeArcade);
  game.state.TutorialRunning = true;
  HandleKeyDown(game, kKeyEscape, 0);
  EXPECT_EQ(game.screen.ActiveInterface, ifGame);
  game.state.TutorialRunning = false;
  HandleKeyDown(game, kKeyEscape, 0);
  EXPECT_EQ(game.screen.ActiveInterface, ifOptions);
  EXPECT_TRUE(game.screen.MenuPaused);
  EXPECT_FALSE(game.state.tmrLevel.Enabled);
}

TEST_F(DispatchTest, TutorialClicksAdvanceTextLinesButNeverSkipOneOfTheBoard) {
  StartTutorialFromTitle();
  ASSERT_EQ(game.screen.ActiveInterface, ifGame);
  const GameState& s = game.state;
  EXPECT_EQ(s.TutorialStep, 1);
  for (int16_t expected : {3, 4, 5, 6, 8}) {  // SET and PULL run on by themselves
    Click(kOffEverything, kOffEverythingY);
    EXPECT_EQ(s.TutorialStep, expected);
  }
  Click(kOffEverything, kOffEverythingY);  // fires
  ASSERT_TRUE(game.board.ShotMoving);
  Click(kOffEverything, kOffEverythingY);
  EXPECT_EQ(s.TutorialStep, 9) << "a click while the shot moves";
  for (int frames = 0; game.board.ShotMoving && frames < 600; ++frames) Frame();
  ASSERT_FALSE(game.board.ShotMoving);
  // The shot has just come to rest; the board, not this click, moves the tutorial on.
  Click(kOffEverything, kOffEverythingY);
  EXPECT_EQ(s.TutorialStep, 9) << "a click in the frame the shot ends";
  Frame();
  EXPECT_EQ(s.TutorialStep, 11);
  EXPECT_EQ(s.TutorialLine, "Let's launch another one.");
  EXPECT_EQ(game.res.MessageBoxPanel.LocationY, 250);
}

TEST_F(DispatchTest, InTheTutorialOnlyMenuReacts) {
  game.app.MainLoopRunning = true;
  StartTutorialFromTitle();
  const Rect& launcher = game.board.LauncherRects[1];
  Move(launcher.left + 2, launcher.top + 2);
  Down();
  EXPECT_EQ(game.board.PressedLauncher, kNoLauncher);
  EXPECT_EQ(game.board.Shooters.Item(Key(1)).LocationY, launcher.top);
  Up();
  EXPECT_FALSE(game.board.ShotMoving);
  for (auto [x, y] : {std::pair{kOptionsX, kOptionsY}, std::pair{kExitBarX, kExitBarY}}) {
    const int16_t step = game.state.TutorialStep;
    Click(x, y);
    EXPECT_EQ(game.screen.ActiveInterface, ifGame);
    EXPECT_TRUE(game.app.MainLoopRunning);
    EXPECT_EQ(game.state.TutorialStep, step) << "a menu bar button is not a click to go on";
  }
}

// Menu ends the tutorial without a question wherever it is, and the title screen takes back
// the player's stored choices; a new tutorial then starts from its first line.
TEST_F(DispatchTest, MenuEndsTheTutorialAnywhereAndTheOptionsComeBack) {
  game.stores.GameData.SaveSetting("Options", "Mode", Value::Integer(kModeFrantic));
  game.stores.GameData.SaveSetting("Options", "Difficulty", Value::Integer(2));
  game.stores.GameData.SaveSetting("Options", "TileSet", Value::Integer(1));
  struct Case {
    const char* name;
    int16_t clicks;  // clicks to go on after the first line
    int16_t arcadeStep;  // 0: stay in the Puzzle part
  } cases[] = {{"first line", 0, 0}, {"shot in flight", 6, 0}, {"arcade part", 0, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.app.MainLoopRunning = true;
    StartTutorialFromTitle();
    for (int i = 0; i < c.clicks; ++i) Click(kOffEverything, kOffEverythingY);
    if (c.arcadeStep) {
      game.state.TutorialStep = static_cast<int16_t>(PuzzleTutorialLines().size());
      TutorialSet(game);
      game.state.TutorialStep = c.arcadeStep;
      TutorialSet(game);
      ASSERT_EQ(game.app.GameMode, kModeArcade);
    }
    asked.clear();
    Click(kMenuX, kMenuY);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(game.screen.ActiveInterface, ifStartup);
    EXPECT_FALSE(game.state.TutorialRunning);
    EXPECT_FALSE(game.state.ScriptedPlay);
    EXPECT_FALSE(game.screen.GameRunning);
    EXPECT_EQ(game.app.GameMode, kModeFrantic);
    EXPECT_EQ(game.app.Difficulty, 2);
    EXPECT_EQ(game.app.TileSet, 1);

    StartTutorialFromTitle();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(game.state.TutorialStep, 1);
    EXPECT_TRUE(game.res.MessageBoxPanel.Active);
    Click(kMenuX, kMenuY);
  }
}

TEST_F(DispatchTest, AClickOnTheLastLineEndsTheTutorial) {
  StartTutorialFromTitle();
  game.state.TutorialStep = static_cast<int16_t>(PuzzleTutorialLines().size());
  TutorialSet(game);
  game.state.TutorialStep = static_cast<int16_t>(ArcadeTutorialLines().size());
  TutorialSet(game);
  EXPECT_EQ(game.state.TutorialLine, "That's everything you need to get started so go play and Good Luck!");
  Click(kOffEverything, kOffEverythingY);
  EXPECT_EQ(game.screen.ActiveInterface, ifStartup);
  EXPECT_FALSE(game.state.TutorialRunning);
  EXPECT_EQ(game.app.Difficulty, 1);
}

TEST_F(DispatchTest, PanelsZoomByTheFrameClockWithinTheirSize) {
  struct Case {
    float timeScale;
    std::vector<int32_t> sizes;
  } cases[] = {
      {1.0f, {16, 32, 48}},
      {2.5f, {40, 80, 120}},  // nearest(40)
      {0.53f, {8, 16, 24}},   // nearest(8.48)
      {9.0f, {144, 256, 256}},
  };
  for (const Case& c : cases) {
    game.screen.PanelSize[ifOptions] = 0;
    SetActiveInterface(game, ifOptions);
    game.clock.TimeScale = c.timeScale;
    for (int32_t expected : c.sizes) {
      UpdateActiveInterface(game);
      EXPECT_EQ(game.screen.PanelSize[ifOptions], expected) << c.timeScale;
    }
    SetActiveInterface(game, ifStartup);  // the options panel shrinks back from where it was
    const int32_t before = game.screen.PanelSize[ifOptions];
    UpdateActiveInterface(game);
    EXPECT_EQ(game.screen.PanelSize[ifOptions], std::max(0, before - static_cast<int32_t>(std::nearbyint(16 * c.timeScale))));
    for (int i = 0; i < 300; ++i) UpdateActiveInterface(game);
    EXPECT_EQ(game.screen.PanelSize[ifOptions], 0);
    EXPECT_EQ(game.screen.PanelState[ifOptions], kPanelIdle);
    EXPECT_EQ(game.screen.PanelSize[ifStartup], 256);
  }
}

}  // namespace
}  // namespace flumox

namespace flumox {
namespace {

// Each save that fails is told, not only the first of a session; a save held back over a
// scores file that could not be read was told at start-up, and is not told again.
TEST_F(DispatchTest, EveryFailedSaveIsToldInABox) {
  NoticeFailedSave(game);  // nothing failed: nothing is asked
  EXPECT_TRUE(asked.empty());

  game.stores.GameData.Init(h.dir / "no-such-folder" / "Game.dat");
  for (int16_t tileSet : {1, 0}) {
    game.stores.GameData.SaveSetting("Options", "TileSet", Value::Integer(tileSet));
    ASSERT_FALSE(game.stores.GameData.LastSaveOk());
    answers.push_back([this] { HandleKeyDown(game, kKeyEnter, 0); });
    NoticeFailedSave(game);
    EXPECT_EQ(asked, std::vector<std::string>{kSaveFailedText}) << "the failed save with tile set " << tileSet << " is told";
    asked.clear();
  }
  NoticeFailedSave(game);
  EXPECT_TRUE(asked.empty()) << "told once each";

  std::filesystem::create_directory(h.dir / "HighScores.dat");  // a file that cannot be read
  game.stores.HighScores.Init(h.dir / "HighScores.dat");
  ASSERT_TRUE(game.stores.HighScores.Unreadable());
  game.stores.HighScores.SaveSetting("TD01", "Date", Value::Long(1));
  NoticeFailedSave(game);
  EXPECT_TRUE(asked.empty());
}


// The statistics and the replays are saves like the others: each one that fails is told, and
// quitting with one untold asks first and ends with the status that says something was lost.
TEST_F(DispatchTest, RecordsAndReplaysThatCannotBeWrittenAreToldAsFailedSaves) {
  const struct {
    const char* what;
    std::function<void()> fail;
  } cases[] = {
      {"Records.dat",
       [this] {
         game.stores.Records.Init(h.dir / "no-such-folder" / kRecordsFile);
         game.stores.Records.SaveSetting("BobR01", "Started", Value::Long(1));
       }},
      {"a replay",
       [this] {
         std::ofstream(h.dir / "Replays") << "a file where the folder goes";
         game.app.CurrentPlayer = "Bob";
         BeginReplayRecording(game);
         EndReplayRecording(game, true);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.fail();
    answers.push_back([this] { HandleKeyDown(game, kKeyEnter, 0); });
    NoticeFailedSave(game);
    EXPECT_EQ(asked, std::vector<std::string>{kSaveFailedText});
    asked.clear();
    c.fail();
    game.app.exitStatus = 0;
    answers.push_back([this] { game.ui.box.MessageResult = kMsgResultYes; });
    EXPECT_TRUE(QuitAfterFailedSave(game));
    EXPECT_EQ(asked, std::vector<std::string>{kQuitUnsavedText});
    EXPECT_EQ(game.app.exitStatus, 1);
    asked.clear();
    std::filesystem::remove(h.dir / "Replays");
  }
}

// A replay is what its place says or it is not watched: a copy with another player or mode
// written inside is refused with the reason, and watching never changes who is playing.
TEST_F(DispatchTest, TheRecordsPageWatchesOnlyThePlayersOwnReplayOfTheMode) {
  constexpr int32_t kPuzzleLast = 2;  // blocks: Arcade, Puzzle, Frantic; last then best
  const struct {
    const char* player;
    GameModeId mode;
    const char* refused;
  } cases[] = {
      {"Eve", kModePuzzle, "it is the game of another player"},
      {"bob", kModePuzzle, "it is the game of another player"},
      {"Bob", kModeArcade, "it is a game of another mode"},
      {"Bob", kModePuzzle, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.player) + " " + std::to_string(c.mode));
    Replay replay;
    replay.build = ReplayBuild();
    replay.player = c.player;
    replay.mode = c.mode;
    std::string why;
    ASSERT_TRUE(WriteReplayFile(ReplayPath(game, "Bob", kModePuzzle, ReplayKind::Last), replay, why)) << why;
    game.app.CurrentPlayer.clear();  // the page shows the players list's first, Bob
    SetActiveInterface(game, ifRecords);
    game.screen.PanelState[ifRecords] = kPanelIdle;
    game.ui.RecordsPlayerName = "Bob";
    game.ui.RecordsReplays.fill(true);
    game.replay.watchRequested = false;
    const Rect button = RecordsWatchRect(kPuzzleLast);
    answers.push_back([this] { HandleKeyDown(game, kKeyEnter, 0); });
    Click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    if (c.refused) {
      EXPECT_EQ(asked, std::vector<std::string>{Fill("This replay cannot be played: {1}.", {c.refused})});
      EXPECT_FALSE(game.replay.watchRequested);
    } else {
      EXPECT_TRUE(asked.empty());
      ASSERT_TRUE(game.replay.watchRequested);
      StartWatching(game);
      EXPECT_EQ(game.app.GameMode, kModePuzzle);
      EndWatching(game);
      EXPECT_EQ(game.app.CurrentPlayer, "") << "watching chose no player";
    }
    answers.clear();
    asked.clear();
  }
}

}  // namespace
}  // namespace flumox
