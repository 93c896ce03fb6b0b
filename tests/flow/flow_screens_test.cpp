// SPDX-License-Identifier: GPL-3.0-or-later
// The screens' entry actions that touch the game: timers, glow, cards and the start-up reset.
#include "flow/game_looks.h"
#include "flow_fixture.h"

namespace flumox::testing {
namespace {

using FlowScreens = FlowTest;

// Entering the startup screen reads mode and difficulty back from Game.dat and resets the game
// with them. FranticLevel 5 is Frantic's start value at difficulty 3, and the stored tile set of 7
// is replaced by 0.
TEST_F(FlowScreens, StartupReloadsTheStoredChoiceAndResetsTheGame) {
  game.stores.GameData.Init(h.dir / "Game.dat");
  game.stores.GameData.SaveSetting("Options", "Mode", Value::Integer(kModeFrantic));
  game.stores.GameData.SaveSetting("Options", "Difficulty", Value::Integer(3));
  game.stores.GameData.SaveSetting("Options", "TileSet", Value::Integer(7));  // out of range
  NewGame(kModePuzzle, 1);
  // Set to 1 first, so the 0 after the switch shows the out-of-range 7 was read and turned away,
  // not left as it was.
  game.app.TileSet = 1;
  game.state.Score = 900;
  SetActiveInterface(game, ifStartup);
  EXPECT_EQ(game.app.GameMode, kModeFrantic);
  EXPECT_EQ(game.app.Difficulty, 3);
  EXPECT_EQ(game.app.TileSet, 0);
  EXPECT_EQ(game.state.Score, 0);
  EXPECT_EQ(game.state.FranticLevel, 5);
  EXPECT_FALSE(game.screen.GameRunning);
}

// Outside Arcade the get-ready card does not wait. In the same call it plays the ready sound and
// the mode's music, pops up "Go!" and starts the level clock.
TEST_F(FlowScreens, GetReadyPassesStraightIntoPlayOutsideArcade) {
  NewGame(kModeFrantic, 1);
  SoundsPlayed();
  SetActiveInterface(game, ifGetReady);
  EXPECT_EQ(game.screen.ActiveInterface, ifGame);
  EXPECT_TRUE(game.screen.GameRunning);
  EXPECT_EQ(PopUpTexts(), (std::vector<std::string>{"Go!"}));
  const auto played = SoundsPlayed();
  EXPECT_TRUE(Has(played, kSlotReady));
  EXPECT_TRUE(Has(played, kSlotMusicFrantic));
  EXPECT_TRUE(game.state.tmrLevel.Enabled);
}

// Arcade holds on its card with the title bob reset to 0 and no timer running. Only the move to
// ifGame starts both timers.
TEST_F(FlowScreens, ArcadeWaitsOnItsCardWithTheClockStopped) {
  NewGame(kModeArcade, 1);
  game.state.TitleBobY = 12;
  SetActiveInterface(game, ifGetReady);
  EXPECT_EQ(game.screen.ActiveInterface, ifGetReady);
  EXPECT_EQ(game.screen.LastCardInterface, ifGetReady);
  EXPECT_EQ(game.state.TitleBobY, 0);
  EXPECT_FALSE(game.screen.GameRunning);
  EXPECT_FALSE(game.state.tmrLevel.Enabled);
  SetActiveInterface(game, ifGame);
  EXPECT_TRUE(game.state.tmrLevel.Enabled);
  EXPECT_TRUE(game.state.tmrAddin.Enabled);
  EXPECT_EQ(game.screen.LastCardInterface, ifGame);
}

TEST_F(FlowScreens, LeavingForTheStartupScreenPutsOutTheGlowAndItsFlag) {
  NewGame(kModeArcade, 1);
  Play();
  SetWarningGlow(game, true);
  SetActiveInterface(game, ifStartup);
  EXPECT_FALSE(game.res.WarningGlow.Active);
  EXPECT_FALSE(game.state.WarningGlowOn);
}

TEST_F(FlowScreens, GameOverAndLevelCompleteStopTheClockAndTheGlow) {
  NewGame(kModeArcade, 1);
  Play();
  SetWarningGlow(game, true);
  SetActiveInterface(game, ifLevelComplete);
  EXPECT_FALSE(game.state.WarningGlowOn);
  EXPECT_FALSE(game.res.WarningGlow.Active);
  EXPECT_EQ(game.screen.LastCardInterface, ifLevelComplete);

  // Back to play so the glow can be lit again before the game-over switch.
  SetActiveInterface(game, ifGame);
  SetWarningGlow(game, true);
  SetActiveInterface(game, ifGameOver);
  EXPECT_FALSE(game.state.tmrLevel.Enabled);
  EXPECT_FALSE(game.state.tmrAddin.Enabled);
  EXPECT_FALSE(game.state.WarningGlowOn);
  EXPECT_TRUE(game.res.GameOverSprite.Active);
  EXPECT_FALSE(game.screen.GameRunning);
}

}  // namespace
}  // namespace flumox::testing
