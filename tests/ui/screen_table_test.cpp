// SPDX-License-Identifier: GPL-3.0-or-later
// The table of screens: every screen found by its id, and a screen change leaving before entering.
#include "ui/screen_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/flow_fixture.h"
#include "ui/regions.h"
#include "ui/screens.h"

namespace flumox {
namespace {

constexpr InterfaceId kEveryScreen[] = {ifGame,     ifHelp,      ifHighScores,    ifStartup,    ifOptions,
                                        ifPlayers,  ifNewPlayer, ifGameOver,      ifGetReady,   ifLevelComplete,
                                        ifSelectGame, ifStartTutorial, ifRecords};

TEST(ScreenTable, EveryScreenIsFoundByItsIdWithAllThreePointerHandlersOrNone) {
  for (const InterfaceId id : kEveryScreen) {
    const ScreenRow& row = ScreenOf(id);
    EXPECT_EQ(row.id, id) << "no row answers for screen " << id;
    const bool pointer = row.move != nullptr;
    // A press whose release goes nowhere would leave its button held.
    EXPECT_EQ(row.down != nullptr, pointer) << id;
    EXPECT_EQ(row.up != nullptr, pointer) << id;
  }
  // Nothing reacts while the game loads.
  EXPECT_EQ(ScreenOf(ifLoading).id, ifNone);
  EXPECT_EQ(ScreenOf(ifLoading).move, nullptr);
}

class ScreenChangeTest : public testing::FlowTest {
 protected:
  ScreenChangeTest() { BuildRegions(game); }
};

// The screen left lets go of its state before the next one takes up its own, so a screen
// entered again (or a page opened from another) keeps what its entry set.
TEST_F(ScreenChangeTest, TheScreenLeftLetsGoBeforeTheNextIsEntered) {
  struct Case {
    const char* name;
    InterfaceId from, to;
    std::function<bool(const ScreenState&)> holds;
  };
  const std::vector<Case> cases{
      {"help entered again", ifHelp, ifHelp, [](const ScreenState& s) { return s.HelpShown; }},
      {"high scores to records", ifHighScores, ifRecords,
       [](const ScreenState& s) { return !s.HighScoresShown && s.RecordsShown; }},
      {"records back to high scores", ifRecords, ifHighScores,
       [](const ScreenState& s) { return s.HighScoresShown && !s.RecordsShown; }},
      {"records entered again", ifRecords, ifRecords, [](const ScreenState& s) { return s.RecordsShown; }},
      {"a panel closes as the next opens", ifStartup, ifOptions,
       [](const ScreenState& s) {
         return s.PanelState[ifStartup] == kPanelClosing && s.PreviousInterface == ifStartup &&
                s.PanelState[ifOptions] == kPanelOpening;
       }},
      {"a panel entered again opens", ifOptions, ifOptions,
       [](const ScreenState& s) { return s.PanelState[ifOptions] == kPanelOpening; }},
  };
  for (const Case& c : cases) {
    SetActiveInterface(game, c.from);
    SetActiveInterface(game, c.to);
    EXPECT_EQ(game.screen.ActiveInterface, c.to) << c.name;
    EXPECT_TRUE(c.holds(game.screen)) << c.name;
  }
}

}  // namespace
}  // namespace flumox
