// SPDX-License-Identifier: GPL-3.0-or-later
// Players: typing a name, the names OK refuses, five players at most, deleting one.
#include "ui/screen_players.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/words.h"
#include "flow/flow_fixture.h"
#include "ui/drawn_frame.h"
#include "ui/dispatch.h"
#include "ui/regions.h"

namespace flumox {
namespace {

// The New and OK buttons of the players panel share the row y 334.
constexpr int32_t kNewX = 334, kOkX = 497, kButtonsY = 334;
constexpr int32_t kNewPlayerOkX = 408, kNewPlayerOkY = 267;
constexpr int32_t kDeleteX = 511;
constexpr int32_t kRowX = 398;
// The vertical middle of each of the five player rows, top to bottom.
constexpr int32_t kRowY[] = {152, 189, 227, 265, 303};
constexpr int32_t kYesX = 362, kNoX = 462, kAnswerY = 266;

class PlayersTest : public testing::FlowTest {
 protected:
  PlayersTest() {
    game.app.WindowedMode = true;
    BuildRegions(game);
    // Every box frame records the box's text in asked, then runs the next queued answer. With no
    // answer queued, the frame sets OK, so a notice closes on its first frame.
    game.hooks.RunModalFrame = [this](Game&) {
      asked.push_back(game.ui.box.MessageText);
      if (!answers.empty()) {
        auto next = std::move(answers.front());
        answers.erase(answers.begin());
        next();
      } else {
        game.ui.box.MessageResult = kMsgResultOk;
      }
    };
  }

  void Click(int32_t x, int32_t y) {
    DispatchMouseMove(game, x, y);
    DispatchMouseDown(game, kLeftButton);
    DispatchMouseUp(game, kLeftButton);
  }
  void Type(const std::string& text) {
    // Each byte goes through unsigned char, so bytes above 127 reach HandleKeyPress as positive
    // values.
    for (unsigned char c : text) HandleKeyPress(game, c);
  }
  void AddPlayers(std::initializer_list<const char*> names) {
    for (const char* name : names) game.stores.GameData.SaveSetting("Players", name, Value::Text(name));
  }
  // Name and value pairs, in the order GetSectionEntries gives them.
  std::vector<std::pair<std::string, std::string>> Stored() {
    std::vector<Entry> entries;
    game.stores.GameData.GetSectionEntries("Players", entries);
    std::vector<std::pair<std::string, std::string>> players;
    for (const Entry& e : entries) players.emplace_back(e.name, e.value);
    return players;
  }
  // The selected player row, counted from 1: clicking the second row gives 2.
  int32_t SelectedRow() { return game.res.SelectionSprite.Region_MouseDown; }

  std::vector<std::function<void()>> answers;
  std::vector<std::string> asked;
};

TEST_F(PlayersTest, TypingKeepsLettersDigitsAndSpacesUpToElevenCharacters) {
  struct Case {
    std::string typed;
    std::string name;
  } cases[] = {
      {"Bob 2", "Bob 2"},
      {"abcdefghijkl", "abcdefghijk"},  // the 12th character is ignored
      {"B-o_b!.\xE9", "Bob"},           // anything but letters, digits and blanks
      {"Bo\b", "B"},
      {"B \b", "B"},
      {"  \b\b", "  "},                  // blanks only: Backspace takes nothing away
      {"\b", ""},
      {"abcdefghijk\bxy", "abcdefghijx"},
  };
  for (const Case& c : cases) {
    // Cases do not carry over, which shows that entering the panel starts the name empty.
    SetActiveInterface(game, ifNewPlayer);
    Type(c.typed);
    EXPECT_EQ(game.ui.NewPlayerName, c.name) << c.typed;
  }
  SetActiveInterface(game, ifPlayers);
  Type("x");
  SetActiveInterface(game, ifNewPlayer);
  EXPECT_EQ(game.ui.NewPlayerName, "") << "typing only reaches the new player panel";
}

// Names are compared as they are listed: without outer blanks and without regard to case.
// " Cy" below stands for a player an older file kept with its typed blank.
TEST_F(PlayersTest, OkRefusesEmptyBlankAndDuplicateNames) {
  struct Case {
    std::string typed;
    const char* message;  // nullptr: accepted
    std::string key, value;
  } cases[] = {
      {"", "Please enter a name.", "", ""},
      {"  ", "Please enter a name.", "", ""},
      {"bob", "There is already a player with this name.", "", ""},
      {"BOB", "There is already a player with this name.", "", ""},
      {"Bob ", "There is already a player with this name.", "", ""},
      {"  BOB", "There is already a player with this name.", "", ""},
      {"cy", "There is already a player with this name.", "", ""},
      {"Ann Lee", nullptr, "Ann Lee", "Ann Lee"},
      {"  Ann ", nullptr, "Ann", "Ann"},  // kept as it is shown
  };
  for (const Case& c : cases) {
    asked.clear();
    // Saving existing keys again overwrites them, so each case starts with Guest, Bob and " Cy":
    // three players.
    AddPlayers({"Guest", "Bob"});
    game.stores.GameData.SaveSetting("Players", " Cy", Value::Text("Cy"));
    SetActiveInterface(game, ifPlayers);
    SetActiveInterface(game, ifNewPlayer);
    Type(c.typed);
    Click(kNewPlayerOkX, kNewPlayerOkY);
    if (c.message != nullptr) {
      // Exactly one box came up, showing the refusal text.
      EXPECT_EQ(asked, std::vector<std::string>{c.message}) << "'" << c.typed << "'";
      EXPECT_EQ(game.screen.ActiveInterface, ifNewPlayer) << c.typed;
      EXPECT_EQ(game.ui.NewPlayerName, "") << "a refused name is cleared: '" << c.typed << "'";
      EXPECT_EQ(Stored().size(), 3u) << c.typed;
    } else {
      EXPECT_TRUE(asked.empty()) << c.typed;
      EXPECT_EQ(game.screen.ActiveInterface, ifPlayers) << c.typed;
      ASSERT_EQ(Stored().size(), 4u) << c.typed;
      // The trimmed name is stored as both key and value and listed last. It becomes row 4, after
      // the three existing players.
      EXPECT_EQ(Stored().back(), std::make_pair(c.key, c.value)) << c.typed;
      EXPECT_EQ(SelectedRow(), 4) << "the new player is selected";
      // Removed so the next case again starts with three players.
      game.stores.GameData.DeleteSetting("Players", c.key);
    }
  }
}

TEST_F(PlayersTest, EnterIsOk) {
  SetActiveInterface(game, ifPlayers);
  SetActiveInterface(game, ifNewPlayer);
  Type("Zed");
  // Enter on the new player panel acts as its OK button.
  HandleKeyDown(game, kKeyEnter, 0);
  EXPECT_EQ(game.screen.ActiveInterface, ifPlayers);
  EXPECT_EQ(Stored().back(), std::make_pair(std::string("Zed"), std::string("Zed")));
}

TEST_F(PlayersTest, FivePlayersFillTheListAndADeleteMovesTheSelectionToTheLast) {
  AddPlayers({"Ann", "Bob", "Cy", "Dee", "Eve"});
  SetActiveInterface(game, ifPlayers);
  Click(kRowX, kRowY[1]);
  ASSERT_EQ(SelectedRow(), 2);
  // With five players listed, New leaves the players panel as it is.
  Click(kNewX, kButtonsY);
  EXPECT_EQ(game.screen.ActiveInterface, ifPlayers) << "New does nothing with five players";

  // The box's No button is clicked from inside the box's frame loop.
  answers.push_back([&] { Click(kNoX, kAnswerY); });
  Click(kDeleteX, kRowY[0]);
  // The confirmation names the player on the row whose delete box was clicked.
  EXPECT_EQ(asked, std::vector<std::string>{"Are you sure you want to delete Ann?"});
  EXPECT_EQ(Stored().size(), 5u) << "No keeps everything";

  answers.push_back([&] { Click(kYesX, kAnswerY); });
  Click(kDeleteX, kRowY[0]);
  ASSERT_EQ(Stored().size(), 4u);
  EXPECT_EQ(Stored().front().first, "Bob");
  // The selection was on row 2 but moves to the last of the four remaining rows. The index is also
  // saved as PlayerIndex.
  EXPECT_EQ(SelectedRow(), 4) << "the selection moves to the last row";
  EXPECT_EQ(game.stores.GameData.GetSetting("Options", "PlayerIndex"), "4");

  Click(kNewX, kButtonsY);
  EXPECT_EQ(game.screen.ActiveInterface, ifNewPlayer) << "four players leave room for one more";
}

TEST_F(PlayersTest, DeletingTheOnlyPlayerBringsGuestBack) {
  AddPlayers({"Solo"});
  SetActiveInterface(game, ifPlayers);
  answers.push_back([&] { Click(kYesX, kAnswerY); });
  Click(kDeleteX, kRowY[0]);
  // Emptying the list stores Guest again, and Guest is selected.
  EXPECT_EQ(Stored(), (std::vector<std::pair<std::string, std::string>>{{"Guest", "Guest"}}));
  EXPECT_EQ(SelectedRow(), 1);
  // OK makes the selected player current and moves on to the game selection.
  Click(kOkX, kButtonsY);
  EXPECT_EQ(game.app.CurrentPlayer, "Guest");
  EXPECT_EQ(game.screen.ActiveInterface, ifSelectGame);
}

// The first player is made in the player's language and is then a stored name like any other:
// another language later shows it unchanged.
TEST_F(PlayersTest, TheFirstPlayerIsNamedInThePlayersLanguage) {
  // Loads the German words, so that LoadPlayers, finding no players stored, names the first one in
  // that language.
  SetUpWords(std::string(FLUMOX_MEDIA_DIR) + "/locale", "de");
  LoadPlayers(game);
  SetUpWords("", "");
  const std::vector<std::pair<std::string, std::string>> gast{{"Gast", "Gast"}};
  EXPECT_EQ(Stored(), gast);
  // With the words reset, loading again keeps the stored name unchanged.
  LoadPlayers(game);
  EXPECT_EQ(Stored(), gast);
  EXPECT_EQ(game.ui.PlayerList.front().name, "Gast");
}

// A delete box shows its cross only on a row a delete acts on: an empty row's box stays an
// empty slot rather than a button that does nothing.
struct PlayerRowsDrawing : testing::DrawnFrameTest {};

TEST_F(PlayerRowsDrawing, OnlyRowsWithAPlayerShowADeleteCross) {
  BuildRegions(game);
  game.ui.PlayerList = {{"Guest", "Guest"}, {"Bob", "Bob"}};
  DrawPlayerNames(game);
  std::vector<std::pair<int32_t, int32_t>> crosses;
  // Collects pen x and baseline y of each drawn cross.
  for (const testing::DrawnLine& line : Lines())
    if (line.text == "\xC3\x97") crosses.emplace_back(line.pen, line.y);
  // Centred in the boxes at x 504-518, tops 144 and 182: the glyph's middle on the box's.
  const int32_t pen = 511 - TextWidthSmall("\xC3\x97") / 2;
  // Only the two rows holding a player get a cross, each drawn one pixel above its box's top (144
  // and 182).
  EXPECT_EQ(crosses, (std::vector<std::pair<int32_t, int32_t>>{{pen, 143}, {pen, 181}}));
}

}  // namespace
}  // namespace flumox
