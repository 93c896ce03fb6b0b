// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and controller buttons: the ring of launchers, menus and boxes, and the design's own
// keys left as they were.
#include "ui/key_navigation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/flow_fixture.h"
#include "ui/dispatch.h"
#include "ui/message_box.h"
#include "ui/regions.h"
#include "ui/screen_game.h"

namespace flumox {
namespace {

class KeyNavigationTest : public testing::FlowTest {
 protected:
  KeyNavigationTest() {
    game.app.WindowedMode = true;
    BuildRegions(game);
    game.hooks.RunModalFrame = [this](Game&) {
      ++boxFrames;
      if (!answers.empty()) {
        auto next = answers.front();
        answers.erase(answers.begin());
        next();
      } else if (boxFrames > 100) {
        game.ui.box.MessageResult = -1;  // nothing answered: give up rather than hang
      }
    };
  }

  void Keys(std::initializer_list<int32_t> keys) {
    for (const int32_t k : keys) HandleKeyDown(game, k, 0);
  }
  void StartPlay(GameModeId mode) {
    NewGame(mode, 1);
    Play();
  }
  // The launcher under the pointer (the lit one), 0 for none.
  int16_t LitLauncher() const {
    for (int16_t n = 1; n <= kLauncherCount; ++n)
      if (Inside(game.board.LauncherRects[static_cast<size_t>(n)], game.res.PointerSprite.LocationX,
                 game.res.PointerSprite.LocationY))
        return n;
    return 0;
  }
  int32_t Lit() const { return game.res.HighlightSprite.Active ? game.res.HighlightSprite.Region_HighLight : 0; }
  void ClickOn(const Rect& r) {
    DispatchMouseMove(game, r.left + r.Width() / 2, r.top + r.Height() / 2);
    DispatchMouseDown(game, kLeftButton);
    DispatchMouseUp(game, kLeftButton);
  }

  std::vector<std::function<void()>> answers;
  int boxFrames = 0;
};

TEST(RingStepTest, ArrowsGoAlongEachSideRoundTheCornersAndAcross) {
  struct Case {
    int16_t from;
    int32_t key;
    int16_t to;
  };
  const Case cases[] = {
      {5, kKeyRight, 6},   {5, kKeyLeft, 4},   {1, kKeyLeft, 19},  {9, kKeyRight, 28},  // top
      {5, kKeyDown, 14},   {5, kKeyUp, 0},                                             // across / out
      {10, kKeyLeft, 27},  {18, kKeyRight, 36}, {14, kKeyUp, 5},  {14, kKeyDown, 0},   // bottom
      {19, kKeyUp, 1},     {27, kKeyDown, 10}, {20, kKeyDown, 21}, {20, kKeyRight, 29}, {20, kKeyLeft, 0},  // left
      {28, kKeyUp, 9},     {36, kKeyDown, 18}, {29, kKeyLeft, 20}, {29, kKeyRight, 0},  // right
      {0, kKeyRight, 0},   {37, kKeyRight, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RingStep(c.from, c.key), c.to) << "from " << c.from << " key " << c.key;
  // Going round one way comes back to the start after all 36.
  int16_t n = 1;
  for (int i = 0; i < kLauncherCount; ++i) {
    const int16_t side = static_cast<int16_t>((n - 1) / kLaunchersPerSide);
    n = RingStep(n, side == 0 ? kKeyRight : side == 3 ? kKeyDown : side == 1 ? kKeyLeft : kKeyUp);
  }
  EXPECT_EQ(n, 1);
}

TEST_F(KeyNavigationTest, ArrowsLightALauncherAndSpaceFiresItAsAClickWould) {
  StartPlay(kModePuzzle);
  Keys({kKeyRight});  // nothing lit yet: the first key lights the middle of the top row
  EXPECT_EQ(LitLauncher(), 5);
  Keys({kKeyRight, kKeyDown});
  EXPECT_EQ(LitLauncher(), 15);
  EXPECT_TRUE(game.board.MouseArrows.has_value());  // the helper arrows, as on hover
  ASSERT_TRUE(game.board.Shooters.Item(Key(15)).Active);
  Keys({kKeySpace});
  EXPECT_TRUE(game.board.ShotMoving);
  EXPECT_FALSE(game.board.Shooters.Item(Key(15)).Active);

  // A launcher that is spent does not fire again; the shot already on its way is left alone.
  RunUntilIdle();
  game.board.Shooters.Item(Key(15)).Active = false;
  const int32_t launches = game.state.TotalLaunches;
  Keys({kKeySpace});
  EXPECT_FALSE(game.board.ShotMoving);
  EXPECT_EQ(game.state.TotalLaunches, launches);
}

TEST_F(KeyNavigationTest, AwayFromTheBoardTheKeysReachTheMenuBarAndThePauseButton) {
  StartPlay(kModeFrantic);
  Keys({kKeyDown, kKeyLeft, kKeyUp});  // lit 5, then 4, then up out of the top row
  EXPECT_TRUE(Inside(kPauseRegion, game.res.PointerSprite.LocationX, game.res.PointerSprite.LocationY));
  answers.push_back([this] {
    EXPECT_TRUE(game.screen.GamePaused);
    Keys({kKeySpace});  // the pause box's one button
  });
  Keys({kKeySpace});
  EXPECT_FALSE(game.screen.GamePaused);
  EXPECT_EQ(boxFrames, 1);

  // Back onto the ring, round the corner onto its left side, and off that side onto the menu bar.
  Keys({kKeyDown, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft});
  EXPECT_EQ(LitLauncher(), 19);
  Keys({kKeyDown, kKeyLeft});
  EXPECT_EQ(Lit(), kMenuBarMenu);
  Keys({kKeyDown});
  EXPECT_EQ(Lit(), kMenuBarOptions);
  Keys({kKeyRight});  // and back to the ring from there
  EXPECT_NE(LitLauncher(), 0);
}

TEST_F(KeyNavigationTest, MenusWrapRoundAndSpacePressesTheLitButton) {
  SetActiveInterface(game, ifStartup);
  Keys({kKeyDown});
  EXPECT_EQ(Lit(), kStartupPlayNow);
  Keys({kKeyUp});
  EXPECT_EQ(Lit(), kStartupExit);
  Keys({kKeyDown, kKeyDown});
  EXPECT_EQ(Lit(), kStartupOptions);
  Keys({kKeySpace});
  EXPECT_EQ(game.screen.ActiveInterface, ifOptions);
}

// With the pointer off the players panel's buttons the first key lights OK; left from there
// is Close, then New, and Space on New opens the new player panel.
TEST_F(KeyNavigationTest, ThePlayersPanelStartsOnOkThenCloseThenNew) {
  SetActiveInterface(game, ifPlayers);
  DispatchMouseMove(game, 0, 0);
  ASSERT_EQ(Lit(), 0);
  Keys({kKeyRight});
  EXPECT_EQ(Lit(), kPlayersOk);
  Keys({kKeyLeft});
  EXPECT_EQ(Lit(), kPlayersClose);
  Keys({kKeyLeft});
  EXPECT_EQ(Lit(), kPlayersNew);
  Keys({kKeySpace});
  EXPECT_EQ(game.screen.ActiveInterface, ifNewPlayer);
}

TEST_F(KeyNavigationTest, BoxesAnswerToArrowsSpaceAndYesNoLetters) {
  struct Case {
    int16_t type;
    std::vector<int32_t> keys;
    int16_t result;
  };
  const Case cases[] = {
      {kMsgTypeYesNo, {kKeyY}, kMsgResultYes},
      {kMsgTypeYesNo, {kKeyN}, kMsgResultNo},
      {kMsgTypeYesNo, {kKeySpace, kKeyRight, kKeySpace}, kMsgResultNo},  // Space first only lights
      {kMsgTypeYesNo, {kKeyRight, kKeyRight, kKeyRight, kKeySpace}, kMsgResultYes},  // lit Yes, No, round to Yes
      {kMsgTypeYesNoDelete, {kKeyLeft, kKeyLeft, kKeySpace}, kMsgResultDelete},
      {kMsgTypeYesNoDelete, {kKeyRight, kKeyRight, kKeySpace}, kMsgResultNo},
      {kMsgTypeOk, {kKeyY, kKeyN, kKeySpace}, kMsgResultOk},  // no letters on a notice
  };
  SetActiveInterface(game, ifStartup);
  for (const Case& c : cases) {
    std::vector<int32_t> pressed;
    boxFrames = 0;
    DispatchMouseMove(game, 0, 0);  // nothing lit when the box comes up
    for (const int32_t k : c.keys) answers.push_back([this, k, &pressed] {
      pressed.push_back(k);
      Keys({k});
    });
    EXPECT_EQ(ShowMessageBox(game, "?", c.type), c.result) << "type " << c.type << ", key " << c.keys.front();
    EXPECT_EQ(pressed.size(), c.keys.size()) << "answered before the last key";
    answers.clear();
  }
}

TEST_F(KeyNavigationTest, TheDesignsOwnKeysStayAsTheyWere) {
  // Esc in play opens the options; Space and arrows on the new player panel press nothing.
  StartPlay(kModeArcade);
  Keys({kKeyEscape});
  EXPECT_EQ(game.screen.ActiveInterface, ifOptions);
  SetActiveInterface(game, ifNewPlayer);
  Keys({kKeyDown, kKeySpace, kKeyLeft, kKeySpace});
  EXPECT_EQ(game.screen.ActiveInterface, ifNewPlayer);
  // Any key still closes the help page.
  SetActiveInterface(game, ifHelp);
  Keys({kKeyDown});
  EXPECT_EQ(game.screen.ActiveInterface, ifStartup);
}

// Esc on every box and panel is its way back: each row is done once by that button and once by
// Esc, and both must end alike.
TEST_F(KeyNavigationTest, EscDoesWhatEachBoxAndPanelsWayBackDoes) {
  constexpr int32_t kOptionsContinue = 7;
  const RegionTables& t = game.ui.regions;
  struct Box {
    int16_t type;
    Rect wayBack;
    int16_t result;
  };
  for (const Box& b : {Box{kMsgTypeOk, t.MessageRects[kMessageOk], kMsgResultOk},
                       Box{kMsgTypeYesNo, t.MessageRects[kMessageNo], kMsgResultNo},
                       Box{kMsgTypeYesNoDelete, t.MessageRects[kMessageNo3], kMsgResultNo}}) {
    for (const bool esc : {false, true}) {
      boxFrames = 0;
      answers.push_back([&] { esc ? Keys({kKeyEscape}) : ClickOn(b.wayBack); });
      EXPECT_EQ(ShowMessageBox(game, "?", b.type), b.result) << "box type " << b.type << (esc ? ", Esc" : "");
    }
  }

  struct Panel {
    const char* name;
    std::function<void()> open;
    Rect wayBack;
    int16_t after;
  };
  const Panel panels[] = {
      {"the options from the start-up menu",
       [&] {
         SetActiveInterface(game, ifStartup);
         game.app.CurrentPlayer.clear();
         ClickOn(t.StartupRects[kStartupOptions]);
       },
       t.OptionsRects[kOptionsContinue], ifPlayers},
      {"the options from Frantic play",
       [&] {
         StartPlay(kModeFrantic);
         Keys({kKeyEscape});
       },
       t.OptionsRects[kOptionsContinue], ifGame},
      {"the players panel", [&] { SetActiveInterface(game, ifPlayers); }, t.PlayersRects[kPlayersClose], ifStartup},
      {"the new player panel",
       [&] {
         SetActiveInterface(game, ifNewPlayer);
         HandleKeyPress(game, 'A');
       },
       t.NewPlayerRects[kNewPlayerClose], ifPlayers},
  };
  for (const Panel& p : panels) {
    for (const bool esc : {false, true}) {
      p.open();
      const int16_t panel = game.screen.ActiveInterface;
      ASSERT_TRUE(panel == ifOptions || panel == ifPlayers || panel == ifNewPlayer) << p.name;
      if (esc) {
        HandleKeyDown(game, kKeyEscape, 0);
        HandleKeyPress(game, kKeyEscape);  // the character the key types follows it
      } else {
        ClickOn(p.wayBack);
      }
      const std::string how = std::string(p.name) + (esc ? ", Esc" : ", the button");
      EXPECT_EQ(game.screen.ActiveInterface, p.after) << how;
      EXPECT_FALSE(game.screen.MenuPaused) << how;
      EXPECT_TRUE(game.ui.NewPlayerName.empty()) << how;
      if (p.after == ifGame) {
        EXPECT_TRUE(game.state.tmrLevel.Enabled) << how << ": the clock goes on";
      }
    }
  }
}

// The help and high-score pages (and the records page) leave by any key that does not act on
// them: Space presses a lit button and, with none lit, leaves like a letter or Esc.
TEST_F(KeyNavigationTest, EveryPageLeavesByTheSameKeys) {
  struct Case {
    int16_t page;
    bool credits;
    int32_t key;
  };
  for (const int32_t key : {int32_t{kKeySpace}, int32_t{'A'}, int32_t{kKeyEscape}, int32_t{kKeyEnter}})
    for (const Case& c : {Case{ifHelp, false, key}, Case{ifHelp, true, key}, Case{ifHighScores, false, key},
                          Case{ifRecords, false, key}}) {
      SetActiveInterface(game, static_cast<InterfaceId>(c.page));
      game.ui.ShowingCredits = c.credits;
      DispatchMouseMove(game, 0, 0);  // nothing lit
      Keys({c.key});
      EXPECT_EQ(game.screen.ActiveInterface, c.page == ifRecords ? ifHighScores : ifStartup)
          << "page " << c.page << (c.credits ? " (credits)" : "") << ", key " << c.key;
    }
  // With a button lit, Space presses it: the records button of the high-score page.
  SetActiveInterface(game, ifHighScores);
  DispatchMouseMove(game, 0, 0);
  Keys({kKeyDown, kKeySpace});
  EXPECT_EQ(game.screen.ActiveInterface, ifRecords);
}

TEST_F(KeyNavigationTest, WindowModeKeysAreTakenFirstAndOnlyThey) {
  int switches = 0;
  game.hooks.SwitchWindowMode = [&](Game&) { ++switches; };
  struct Case {
    int32_t key, shift;
    bool taken;
  };
  const Case cases[] = {{kKeyF11, 0, true},  {kKeyEnter, kModAlt, true}, {kKeyEnter, kModAlt | kModShift, true},
                        {kKeyEnter, 0, false}, {kKeyEnter, kModCtrl, false}, {kKeyF4, kModAlt, false}};
  int expected = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(HandleWindowModeKey(game, c.key, c.shift), c.taken) << c.key << " " << c.shift;
    expected += c.taken;
  }
  EXPECT_EQ(switches, expected);
  // While starting up the key is still taken, but nothing switches.
  game.app.StartingUp = true;
  EXPECT_TRUE(HandleWindowModeKey(game, kKeyF11, 0));
  EXPECT_EQ(switches, expected);
}

TEST_F(KeyNavigationTest, LosingFocusPausesOnlyTimedPlayThatIsRunning) {
  StartPlay(kModeFrantic);
  answers.push_back([this] {
    EXPECT_TRUE(game.screen.GamePaused);
    EXPECT_FALSE(game.state.tmrLevel.Enabled);
    EXPECT_FALSE(game.state.tmrAddin.Enabled);
    game.ui.box.MessageResult = kMsgResultOk;
  });
  PauseForFocusLoss(game);
  EXPECT_EQ(boxFrames, 1);
  EXPECT_TRUE(game.state.tmrLevel.Enabled);

  // Puzzle has no clock; a panel over play has stopped it already.
  boxFrames = 0;
  StartPlay(kModePuzzle);
  PauseForFocusLoss(game);
  StartPlay(kModeArcade);
  game.screen.MenuPaused = true;
  PauseForFocusLoss(game);
  EXPECT_EQ(boxFrames, 0);
  EXPECT_FALSE(game.screen.GamePaused);
}

TEST_F(KeyNavigationTest, ControllerButtonsAreTheKeysTheyStandFor) {
  StartPlay(kModeArcade);
  HandlePadButton(game, kPadDown);
  EXPECT_EQ(LitLauncher(), 5);
  HandlePadButton(game, kPadLeft);
  EXPECT_EQ(LitLauncher(), 4);
  HandlePadButton(game, kPadRight);
  EXPECT_EQ(LitLauncher(), 5);
  HandlePadButton(game, kPadA);
  EXPECT_TRUE(game.board.ShotMoving);
  HandlePadButton(game, kPadUp);  // up off the top row: the pause button
  EXPECT_TRUE(Inside(kPauseRegion, game.res.PointerSprite.LocationX, game.res.PointerSprite.LocationY));
  HandlePadButton(game, kPadB);
  EXPECT_EQ(game.screen.ActiveInterface, ifOptions);
}

}  // namespace
}  // namespace flumox
