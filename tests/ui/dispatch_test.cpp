// Pointer and key dispatch: which region wins, what a release acts on, boxes and their answers.
#include "ui/dispatch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <functional>
#include <string>
#include <vector>

#include "board/launchers.h"
#include "flow/flow_fixture.h"
#include "flow/game_flow.h"
#include "flow/tutorial.h"
#include "storage/value.h"
#include "ui/interface_render.h"
#include "ui/message_box.h"
#include "ui/regions.h"
#include "ui/save_notice.h"
#include "ui/screen_players.h"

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

}  // namespace
}  // namespace flumox
