// The help screen: both pages as drawn, and the credits button and every way back out.
#include "ui/screen_help.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/dispatch.h"
#include "ui/drawn_frame.h"
#include "ui/regions.h"
#include "ui/screens.h"

namespace flumox {
namespace {

using testing::Centred;
using testing::DrawnLine;
using testing::PlacedSprite;

constexpr uint32_t kYellow = 0xFFFF00, kWhite = 0xFFFFFF;
constexpr int32_t kCreditsX = 578, kCreditsY = 428;
constexpr int32_t kBoardX = 400, kBoardY = 300;
constexpr int32_t kOptionsX = 100, kOptionsY = 423;

class HelpTest : public testing::DrawnFrameTest {
 protected:
  HelpTest() {
    game.app.WindowedMode = true;
    game.app.CreditsButtonFrame = 5;
    BuildRegions(game);
    SetActiveInterface(game, ifHelp);
  }

  void Press(int32_t x, int32_t y, int32_t button = kLeftButton) {
    DispatchMouseMove(game, x, y);
    DispatchMouseDown(game, button);
  }
  void Release(int32_t x, int32_t y, int32_t button = kLeftButton) {
    DispatchMouseMove(game, x, y);
    DispatchMouseUp(game, button);
  }
  void Click(int32_t x, int32_t y, int32_t button = kLeftButton) {
    Press(x, y, button);
    Release(x, y, button);
  }

  std::vector<DrawnLine> Drawn() {
    UpdateHelp(game);
    Clear();
    RenderHelp(game);
    return Lines();
  }
};

TEST_F(HelpTest, BothPagesAreDrawnOverTheBoardAndOnlyTheHelpPageHasTheButton) {
  // Each page names itself in the overlay's ribbon.
  const std::vector<DrawnLine> help = Drawn();
  ASSERT_EQ(help.size(), 21u);
  EXPECT_EQ(help[0], Centred("How to Play", 410, 31, kWhite, true));
  EXPECT_EQ(help[1], Centred("Click the launchers to launch", 410, 65, kWhite, true));
  EXPECT_EQ(help[5], Centred("Arcade Mode...", 410, 130, kYellow, true));
  EXPECT_EQ(help.back(), Centred("(Click to return to menu)", 410, 408, kYellow, true));
  EXPECT_EQ(Placed(game.res.SelectionSprite), (std::vector<PlacedSprite>{{3, 194, 8, 433, 436}}));
  EXPECT_EQ(Placed(game.res.GameTextSprite), (std::vector<PlacedSprite>{{5, 546, 412, 64, 64}}));

  game.ui.ShowingCredits = true;
  const std::vector<DrawnLine> credits = Drawn();
  ASSERT_GE(credits.size(), 13u);
  EXPECT_EQ(credits[0], Centred("About the Game", 410, 31, kWhite, true)) << "not the help page's name";
  EXPECT_EQ(credits[1], Centred("CREDITS", 410, 80, kYellow, true));
  EXPECT_EQ(credits[3], Centred("Vexmoor", 410, 125, kYellow, true));
  EXPECT_NE(credits[4].text.find("DejaVu"), std::string::npos);
  EXPECT_EQ(credits[4].y, 155);
  EXPECT_EQ(credits[12], Centred("(Click to return to menu)", 410, 365, kYellow, true));
  std::string thanks;
  for (size_t i = 13; i < credits.size(); ++i) thanks += credits[i].text + " ";
  for (const char* library : {"SDL2,", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "cairo", "espeak-ng", "GoogleTest",
                              "Google Benchmark"})
    EXPECT_NE(thanks.find(library), std::string::npos) << library;
  EXPECT_TRUE(Placed(game.res.GameTextSprite).empty()) << "no credits button on the credits page";

  SetActiveInterface(game, ifStartup);
  EXPECT_TRUE(Drawn().empty()) << "nothing once the help screen is left";
}

TEST_F(HelpTest, TheButtonLightsUnderThePointer) {
  DispatchMouseMove(game, kCreditsX, kCreditsY);
  EXPECT_EQ(game.app.CreditsButtonFrame, 9);
  DispatchMouseMove(game, kBoardX, kBoardY);
  EXPECT_EQ(game.app.CreditsButtonFrame, 5);
}

TEST_F(HelpTest, TheCreditsButtonShowsTheCreditsAndAnyReleaseTurnsThemBack) {
  Click(kCreditsX, kCreditsY);
  EXPECT_TRUE(game.ui.ShowingCredits);
  EXPECT_EQ(game.screen.ActiveInterface, ifHelp);

  Click(kBoardX, kBoardY, kRightButton);
  EXPECT_FALSE(game.ui.ShowingCredits) << "any button turns the page back";
  EXPECT_EQ(game.screen.ActiveInterface, ifHelp) << "only the left button leaves";

  Click(kCreditsX, kCreditsY);
  Click(kCreditsX, kCreditsY);  // where the button was: the credits page has none
  EXPECT_FALSE(game.ui.ShowingCredits);
  EXPECT_EQ(game.screen.ActiveInterface, ifStartup);
}

TEST_F(HelpTest, EveryWayOutLeavesTheHelpPageForNextTime) {
  struct Case {
    const char* name;
    bool credits;
    std::function<void()> act;
    int16_t screen;
  } cases[] = {
      {"pressed on the button, released on the board", false,
       [this] {
         Press(kCreditsX, kCreditsY);
         Release(kBoardX, kBoardY);
       },
       ifStartup},
      {"a click on the help page", false, [this] { Click(kBoardX, kBoardY); }, ifStartup},
      {"a key on the credits page", true, [this] { HandleKeyDown(game, 'A', 0); }, ifStartup},
      {"Options on the credits page", true, [this] { Click(kOptionsX, kOptionsY); }, ifOptions},
      {"Options on the help page", false, [this] { Click(kOptionsX, kOptionsY); }, ifOptions},
  };
  for (const Case& c : cases) {
    SetActiveInterface(game, ifHelp);
    game.ui.ShowingCredits = c.credits;
    game.app.CurrentPlayer = "Guest";
    c.act();
    EXPECT_EQ(game.screen.ActiveInterface, c.screen) << c.name;
    EXPECT_FALSE(game.ui.ShowingCredits) << c.name;
    if (c.screen == ifOptions) {
      EXPECT_EQ(game.app.CurrentPlayer, "") << c.name;
    }
  }
}

}  // namespace
}  // namespace flumox
