// SPDX-License-Identifier: GPL-3.0-or-later
// The help screen: its three pages as drawn, the two buttons that open them and every way back out.
#include "ui/screen_help.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gfx/bitmap_text.h"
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
// Pointer spots: the credits button, the controls button, a point on the board away from both, and
// the Options button.
constexpr int32_t kCreditsX = 578, kCreditsY = 428;
constexpr int32_t kKeysX = 242, kKeysY = 428;
// The widest a small-text line on the controls page may be.
constexpr int32_t kBoardWidth = 421;
constexpr int32_t kBoardX = 400, kBoardY = 300;
constexpr int32_t kOptionsX = 100, kOptionsY = 423;

class HelpTest : public testing::DrawnFrameTest {
 protected:
  // The regions are built in windowed mode with the credits button at frame 5 before the help
  // screen becomes the active one.
  HelpTest() {
    game.app.WindowedMode = true;
    game.app.CreditsButtonFrame = 5;
    BuildRegions(game);
    SetActiveInterface(game, ifHelp);
  }

  // The pointer is moved first because the button event is dispatched at the last position it was
  // moved to.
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

  // Quads are cleared after the update, so only RenderHelp's quads are read back.
  std::vector<DrawnLine> Drawn() {
    UpdateHelp(game);
    Clear();
    RenderHelp(game);
    return Lines();
  }
};

TEST_F(HelpTest, ThePagesAreDrawnOverTheBoardAndOnlyTheHelpPageHasTheButtons) {
  // Each page names itself in the overlay's ribbon.
  const std::vector<DrawnLine> help = Drawn();
  // The help page is read as exactly 21 runs of text, the first its ribbon title and the last the
  // way back.
  ASSERT_EQ(help.size(), 21u);
  EXPECT_EQ(help[0], Centred("How to Play", 410, 31, kWhite, true));
  EXPECT_EQ(help[1], Centred("Click the launchers to launch", 410, 65, kWhite, true));
  EXPECT_EQ(help[5], Centred("Arcade Mode...", 410, 130, kYellow, true));
  EXPECT_EQ(help.back(), Centred("(Click to return to menu)", 410, 408, kYellow, true));
  EXPECT_EQ(Placed(game.res.SelectionSprite), (std::vector<PlacedSprite>{{3, 194, 8, 433, 436}}));
  // Two buttons: credits at frame 5, as the fixture set it, and controls at frame 12, both 64
  // pixels square.
  EXPECT_EQ(Placed(game.res.GameTextSprite),
            (std::vector<PlacedSprite>{{5, 546, 412, 64, 64}, {12, 210, 412, 64, 64}}));

  game.ui.ShowingCredits = true;
  const std::vector<DrawnLine> credits = Drawn();
  // The credits page is read as at least 14 runs: credits[0] through credits[12] are checked one
  // by one, and the runs from 13 up to the last make up the thanks.
  ASSERT_GE(credits.size(), 14u);
  EXPECT_EQ(credits[0], Centred("About the Game", 410, 31, kWhite, true)) << "not the help page's name";
  EXPECT_EQ(credits[1], Centred("CREDITS", 410, 80, kYellow, true));
  EXPECT_EQ(credits[3], Centred("Vexmoor", 410, 125, kYellow, true));
  EXPECT_NE(credits[4].text.find("DejaVu"), std::string::npos);
  EXPECT_EQ(credits[4].y, 155);
  // The music and sounds are said to be the generator's, as they are; no one else's.
  EXPECT_EQ(credits[5], Centred("Music and Sound", 410, 185, kYellow, true));
  // The sentence wraps onto two runs; they are joined again with one space.
  EXPECT_EQ(credits[6].text + " " + credits[7].text, "All music and sound effects are made by the game's own generator");
  EXPECT_EQ(credits[8], Centred("Testing", 410, 250, kYellow, true));
  EXPECT_EQ(credits[12], Centred("Free software: GNU GPL 3 or later", 410, 330, kYellow, true));
  EXPECT_EQ(credits.back(), Centred("(Click to return to menu)", 410, 408, kYellow, true));
  std::string thanks;
  // Every run from index 13 up to, but not including, the closing line is gathered into one
  // string, so a library name is found wherever it wraps.
  for (size_t i = 13; i + 1 < credits.size(); ++i) thanks += credits[i].text + " ";
  for (const char* library : {"SDL2,", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "cairo", "espeak-ng", "GoogleTest",
                              "Google Benchmark"})
    EXPECT_NE(thanks.find(library), std::string::npos) << library;
  // On the credits page the button sheet is not drawn at all.
  EXPECT_TRUE(Placed(game.res.GameTextSprite).empty()) << "no credits button on the credits page";

  game.ui.ShowingCredits = false;
  game.ui.ShowingKeys = true;
  EXPECT_EQ(Drawn().front(), Centred("Controls", 410, 31, kWhite, true));

  // Once another screen is active, RenderHelp draws no text.
  SetActiveInterface(game, ifStartup);
  EXPECT_TRUE(Drawn().empty()) << "nothing once the help screen is left";
}

TEST_F(HelpTest, TheButtonsLightUnderThePointer) {
  DispatchMouseMove(game, kCreditsX, kCreditsY);
  // Hovering the credits button sets its frame from 5 to 9; moving onto the controls button puts
  // it back to 5.
  EXPECT_EQ(game.app.CreditsButtonFrame, 9);
  DispatchMouseMove(game, kKeysX, kKeysY);
  EXPECT_EQ(game.app.CreditsButtonFrame, 5);
  Drawn();
  // The controls button is drawn at frame 13 while hovered and at 12 once the pointer leaves it.
  EXPECT_EQ(Placed(game.res.GameTextSprite).back().frame, 13);
  DispatchMouseMove(game, kBoardX, kBoardY);
  Drawn();
  EXPECT_EQ(Placed(game.res.GameTextSprite).back().frame, 12);
}

// The page a player without the manual needs: every key, the controller, pausing and what each
// special piece does, each line inside the board.
TEST_F(HelpTest, TheControlsPageNamesEveryKeyAndPowerUpWithinTheBoard) {
  // A full left click on the controls button opens the controls page without leaving the help
  // screen.
  Click(kKeysX, kKeysY);
  ASSERT_TRUE(game.ui.ShowingKeys);
  EXPECT_EQ(game.screen.ActiveInterface, ifHelp);
  const std::vector<DrawnLine> page = Drawn();
  ASSERT_FALSE(page.empty());
  EXPECT_TRUE(Placed(game.res.GameTextSprite).empty()) << "no buttons on the controls page";
  EXPECT_EQ(page.back(), Centred("(Click to return to menu)", 410, 408, kYellow, true));
  std::string all;
  int32_t lastY = 0;
  // Each line must sit lower than the one before, fit within the board's width and be either
  // yellow or white.
  for (const DrawnLine& line : page) {
    all += line.text + "\n";
    EXPECT_GT(line.y, lastY) << line.text;
    lastY = line.y;
    EXPECT_LE(TextWidthSmall(line.text), kBoardWidth) << line.text;
    EXPECT_TRUE(line.color == kYellow || line.color == kWhite) << line.text;
  }
  // A and B are padded with spaces so that they match only as whole words, not as letters inside
  // other words.
  for (const char* word : {"Arrows", "Space", "Esc", "Enter", "Y and N", "F11", "Alt+Enter", "D-pad", " A ", " B ",
                           "Pause", "minimised", "Blaster", "Wild Card", "Bomb", "Blockers"})
    EXPECT_NE(all.find(word), std::string::npos) << word << " is missing from\n" << all;

  // A right click on the board turns the page back but does not leave the screen.
  Click(kBoardX, kBoardY, kRightButton);
  EXPECT_FALSE(game.ui.ShowingKeys) << "any button turns the page back";
  EXPECT_EQ(game.screen.ActiveInterface, ifHelp);
  // A press on one button released on the other opens neither page, and the screen stays up.
  Press(kKeysX, kKeysY);
  Release(kCreditsX, kCreditsY);
  EXPECT_FALSE(game.ui.ShowingKeys || game.ui.ShowingCredits) << "a press on one button, released on the other";
  EXPECT_EQ(game.screen.ActiveInterface, ifHelp);
}

TEST_F(HelpTest, TheCreditsButtonShowsTheCreditsAndAnyReleaseTurnsThemBack) {
  Click(kCreditsX, kCreditsY);
  EXPECT_TRUE(game.ui.ShowingCredits);
  EXPECT_EQ(game.screen.ActiveInterface, ifHelp);

  // A right click turns the credits page back to the help page and keeps the screen.
  Click(kBoardX, kBoardY, kRightButton);
  EXPECT_FALSE(game.ui.ShowingCredits) << "any button turns the page back";
  EXPECT_EQ(game.screen.ActiveInterface, ifHelp) << "only the left button leaves";

  Click(kCreditsX, kCreditsY);
  // A second left click at the same spot, now with no button under it, closes the credits and
  // leaves for the start-up screen.
  Click(kCreditsX, kCreditsY);  // where the button was: the credits page has none
  EXPECT_FALSE(game.ui.ShowingCredits);
  EXPECT_EQ(game.screen.ActiveInterface, ifStartup);
}

// Without a mouse the arrows (and the controller's pad) turn the pages; other keys still leave.
TEST_F(HelpTest, TheArrowsTurnThePagesInOrder) {
  // 0 is the help page, 1 controls and 2 credits; credits is tested first, so it wins if both
  // flags are set.
  const auto page = [this] { return game.ui.ShowingCredits ? 2 : game.ui.ShowingKeys ? 1 : 0; };
  struct Step {
    int32_t key;
    int pageAfter;
  };
  // Right goes 0, 1, 2 and stays at 2; left comes back 1, 0 and stays at 0, all without leaving
  // the screen.
  for (const Step& step : {Step{kKeyRight, 1}, Step{kKeyRight, 2}, Step{kKeyRight, 2}, Step{kKeyLeft, 1},
                           Step{kKeyLeft, 0}, Step{kKeyLeft, 0}}) {
    HandleKeyDown(game, step.key, 0);
    EXPECT_EQ(page(), step.pageAfter);
    EXPECT_EQ(game.screen.ActiveInterface, ifHelp);
  }
  // The controller's right on the pad turns the page just as the right arrow does.
  HandlePadButton(game, kPadRight);
  EXPECT_EQ(page(), 1);
  // Up turns no page; like any other key it clears the flags and leaves for start-up.
  HandleKeyDown(game, kKeyUp, 0);
  EXPECT_EQ(page(), 0);
  EXPECT_EQ(game.screen.ActiveInterface, ifStartup);
}

// Each case starts on the help screen with its own page flags, and every exit must clear both
// flags; going to Options must also clear the current player's name.
TEST_F(HelpTest, EveryWayOutLeavesTheHelpPageForNextTime) {
  struct Case {
    const char* name;
    bool credits, keys;
    std::function<void()> act;
    int16_t screen;
  } cases[] = {
      {"pressed on the button, released on the board", false, false,
       [this] {
         // A press on the credits button released over the board is taken as a click on the page,
         // so it leaves.
         Press(kCreditsX, kCreditsY);
         Release(kBoardX, kBoardY);
       },
       ifStartup},
      {"a click on the help page", false, false, [this] { Click(kBoardX, kBoardY); }, ifStartup},
      {"a key on the credits page", true, false, [this] { HandleKeyDown(game, 'A', 0); }, ifStartup},
      {"a key on the controls page", false, true, [this] { HandleKeyDown(game, kKeySpace, 0); }, ifStartup},
      {"a click on the controls page", false, true, [this] { Click(kBoardX, kBoardY); }, ifStartup},
      {"Options on the credits page", true, false, [this] { Click(kOptionsX, kOptionsY); }, ifOptions},
      {"Options on the controls page", false, true, [this] { Click(kOptionsX, kOptionsY); }, ifOptions},
      {"Options on the help page", false, false, [this] { Click(kOptionsX, kOptionsY); }, ifOptions},
  };
  for (const Case& c : cases) {
    SetActiveInterface(game, ifHelp);
    game.ui.ShowingCredits = c.credits;
    game.ui.ShowingKeys = c.keys;
    // A name is set each time so that the Options cases can see it cleared.
    game.app.CurrentPlayer = "Guest";
    c.act();
    EXPECT_EQ(game.screen.ActiveInterface, c.screen) << c.name;
    EXPECT_FALSE(game.ui.ShowingCredits) << c.name;
    EXPECT_FALSE(game.ui.ShowingKeys) << c.name;
    if (c.screen == ifOptions) {
      EXPECT_EQ(game.app.CurrentPlayer, "") << c.name;
    }
  }
}

}  // namespace
}  // namespace flumox
