// SPDX-License-Identifier: GPL-3.0-or-later
// The saved-game questions: what is asked, what each answer does, and a save that is refused.
#include "ui/saved_game_offers.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/startup.h"
#include "flow/board_filling.h"
#include "flow/flow_fixture.h"
#include "flow/saved_game.h"
#include "ui/save_notice.h"
#include "ui/message_box.h"
#include "ui/regions.h"
#include "ui/screen_options.h"
#include "ui/screen_players.h"
#include "ui/screen_startup.h"

namespace flumox {
namespace {

using Contents = std::map<std::string, std::map<std::string, std::string>>;

// What a box showed when it came up: its text and type, the lit button and the pointer.
struct Asked {
  std::string text;
  int16_t type = 0;
  int32_t lit = 0;
  int32_t pointerX = 0, pointerY = 0;
  bool operator==(const Asked&) const = default;
};

class OffersTest : public testing::FlowTest {
 protected:
  OffersTest() {
    game.app.WindowedMode = true;  // the pointer is put in place through the window
    BuildRegions(game);
    data().Init(h.dir / "Game.dat");
    game.app.CurrentPlayer = "Ann";
    // Each box is answered on its first frame with the next of the player's answers.
    game.hooks.RunModalFrame = [this](Game& g) {
      const cSprite& lit = g.res.HighlightSprite;
      asked.push_back({g.ui.box.MessageText, g.ui.box.MessageBoxType, lit.Active ? lit.Region_HighLight : 0,
                       h.window().pointerX, h.window().pointerY});
      if (answers.empty()) {
        g.ui.box.MessageResult = -1;  // nobody answers: the test fails rather than hangs
        return;
      }
      g.ui.box.MessageResult = answers.front();
      answers.pop_front();
    };
  }

  DataFile& data() { return game.stores.GameData; }

  // A Puzzle Easy game with one shot fired.
  void PlayPuzzle(int32_t score) {
    NewGame(kModePuzzle, 1);
    Play();
    LayBoard(game, 1, 2, {"13|25|37", "441"});
    game.state.Score = score;
    game.state.GameHasMoves = true;
  }

  Contents FileContents() {
    DataFile reread;
    reread.Init(h.dir / "Game.dat");
    Contents contents;
    const Element tree = reread.Serialize();
    for (size_t i = 1; i < tree.items.size(); ++i) {
      const Element& section = tree.items[i];
      auto& keys = contents[section.items[0].scalar.AsTextRef()];
      for (size_t k = 2; k < section.items.size(); ++k)
        keys[section.items[k].items[0].scalar.AsTextRef()] = section.items[k].items[1].scalar.ToText();
    }
    return contents;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Asked& a : asked) texts.push_back(a.text);
    return texts;
  }

  std::deque<int16_t> answers;
  std::vector<Asked> asked;
};

// The centre of a message rectangle, where the questions put the pointer.
std::pair<int32_t, int32_t> CentreOf(const Rect& r) { return {r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2}; }

TEST_F(OffersTest, LeavingAGameOffersToSaveIt) {
  PlayPuzzle(300);
  answers = {kMsgResultYes};
  OfferSave(game);
  const auto [yesX, yesY] = CentreOf(game.ui.regions.MessageRects[kMessageYes]);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], (Asked{"Do you want to save your Puzzle (Easy) Game?", kMsgTypeYesNo, kMessageYes, yesX, yesY}));
  EXPECT_FALSE(game.screen.GameRunning);
  EXPECT_NE(game.state.GameId, 0);
  EXPECT_TRUE(SavedGameOffered(game));
  EXPECT_EQ(data().GetSetting("Ann0", "Score"), "300");

  // A second game: saving it means overwriting, and No to that keeps the first.
  PlayPuzzle(500);
  asked.clear();
  answers = {kMsgResultYes, kMsgResultNo};
  OfferSave(game);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], (Asked{"Overwrite your current saved Puzzle (Easy) Game?", kMsgTypeYesNo, kMessageYes, yesX, yesY}));
  EXPECT_EQ(data().GetSetting("Ann0", "Score"), "300");
  EXPECT_TRUE(game.screen.GameRunning);
}

// The difficulties of a mode share one data section: saving at Hard over a saved Easy game
// asks about the Easy game, No keeps it whole, and Yes takes the Easy offer with it.
TEST_F(OffersTest, ASaveAtAnotherDifficultyAsksAboutTheGameItReplaces) {
  PlayPuzzle(300);
  answers = {kMsgResultYes};
  OfferSave(game);
  const Contents easySaved = FileContents();

  const auto playHard = [&] {
    PlayPuzzle(900);
    game.app.Difficulty = 3;
    game.state.MissesLeft = game.state.MissCycle = 5;
    asked.clear();
  };
  playHard();
  answers = {kMsgResultYes, kMsgResultNo};
  OfferSave(game);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Do you want to save your Puzzle (Hard) Game?",
                                               "Overwrite your current saved Puzzle (Easy) Game?"}));
  EXPECT_EQ(FileContents(), easySaved) << "No saves nothing";
  EXPECT_TRUE(game.screen.GameRunning);

  answers = {kMsgResultYes, kMsgResultYes};
  OfferSave(game);
  EXPECT_EQ(data().GetSetting("Ann0", "Score"), "900");
  EXPECT_EQ(data().GetSetting("Ann0", "Diff"), "3");
  EXPECT_TRUE(SavedGameOffered(game));
  EXPECT_FALSE(SavedGameOfferedAt(game, 1)) << "the Easy game is gone, and so is its offer";

  // Easy is not offered; Hard is, and loads the Hard game.
  game.app.Difficulty = 1;
  asked.clear();
  EXPECT_FALSE(OfferResume(game));
  EXPECT_TRUE(asked.empty());
  game.app.Difficulty = 3;
  answers = {kMsgResultYes};
  EXPECT_TRUE(OfferResume(game));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Resume your saved Puzzle (Hard) Game?"}));
  EXPECT_EQ(game.state.Score, 900);
  EXPECT_EQ(game.app.Difficulty, 3);
}

// A file from before the offers were kept apart: both flags up, one game of Hard behind them.
// The Easy offer is no saved game: it is dropped without a question and nothing is loaded.
TEST_F(OffersTest, AnOfferNeverLoadsAnotherDifficultysGame) {
  PlayPuzzle(900);
  game.app.Difficulty = 3;
  game.state.MissesLeft = game.state.MissCycle = 5;
  answers = {kMsgResultYes};
  OfferSave(game);
  game.app.Difficulty = 1;
  SetSavedGameOffered(game);

  NewGame(kModePuzzle, 1);
  asked.clear();
  EXPECT_FALSE(OfferResume(game));
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(game.state.Score, 0);
  EXPECT_FALSE(SavedGameOffered(game));
  EXPECT_TRUE(SavedGameOfferedAt(game, 3));

  // Saving at Easy now names the Hard game, the one the section holds.
  PlayPuzzle(40);
  answers = {kMsgResultYes, kMsgResultNo};
  OfferSave(game);
  EXPECT_EQ(asked.back().text, "Overwrite your current saved Puzzle (Hard) Game?");
}

TEST_F(OffersTest, NothingIsOfferedWithoutAGameToSave) {
  struct Case {
    const char* name;
    void (*spoil)(Game&);
  } cases[] = {
      {"before the first shot", [](Game& g) { g.state.GameHasMoves = false; }},
      {"with no player", [](Game& g) { g.app.CurrentPlayer.clear(); }},
      {"in scripted play", [](Game& g) { g.state.ScriptedPlay = true; }},
      {"after the game ended", [](Game& g) { g.screen.GameRunning = false; }},
  };
  for (const Case& c : cases) {
    PlayPuzzle(300);
    game.app.CurrentPlayer = "Ann";
    c.spoil(game);
    answers = {kMsgResultYes};
    OfferSave(game);
    EXPECT_TRUE(asked.empty()) << c.name;
    game.state.ScriptedPlay = false;
    answers.clear();
  }
}

TEST_F(OffersTest, TheResumeQuestionAndItsAnswers) {
  PlayPuzzle(300);
  answers = {kMsgResultYes};
  OfferSave(game);
  const int32_t id = game.state.GameId;
  const std::string resume = "Resume your saved Puzzle (Easy) Game?";
  const std::string sure = "Are you sure you want to delete your saved Puzzle (Easy) Game?";
  struct Case {
    const char* name;
    std::deque<int16_t> answers;
    std::vector<std::string> asked;
    bool resumed;
    bool offeredAfter;
  } cases[] = {
      {"No: a new game, the save kept", {kMsgResultNo}, {resume}, false, true},
      {"Delete, then No: asked again", {kMsgResultDelete, kMsgResultNo, kMsgResultNo}, {resume, sure, resume}, false, true},
      {"Yes: the saved game, still offered after", {kMsgResultYes}, {resume}, true, true},
      {"Delete, then Yes: the offer gone", {kMsgResultDelete, kMsgResultYes}, {resume, sure}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame(kModeFrantic, 3);  // the start-up menu's reset, in whatever mode the options held
    game.app.GameMode = kModePuzzle;
    game.app.Difficulty = 1;
    game.state.GameId = 99;
    asked.clear();
    answers = c.answers;
    EXPECT_EQ(OfferResume(game), c.resumed);
    EXPECT_EQ(Texts(), c.asked);
    EXPECT_EQ(game.state.GameId, c.resumed ? id : 0);
    EXPECT_EQ(game.state.Score, c.resumed ? 300 : 0);
    EXPECT_EQ(game.screen.ActiveInterface, ifGame) << "through the get-ready card";
    EXPECT_EQ(SavedGameOffered(game), c.offeredAfter);
  }
  // The resume question starts with the pointer on its Yes and nothing lit.
  const auto [x, y] = CentreOf(game.ui.regions.MessageRects[kMessageYes3]);
  EXPECT_EQ(asked[0], (Asked{resume, kMsgTypeYesNoDelete, 0, x, y}));
}

// Continue on the options, with a player chosen and a game saved, asks to resume it: the panel
// goes first, so the question never stands on the options it replaced.
TEST_F(OffersTest, ContinueClosesTheOptionsBeforeAskingToResume) {
  PlayPuzzle(300);
  answers = {kMsgResultYes};
  OfferSave(game);
  ASSERT_FALSE(game.screen.GameRunning);
  SetActiveInterface(game, ifSelectGame);
  EnterOptions(game, false, false, false);
  int16_t under = -1;
  game.hooks.RunModalFrame = [&under](Game& g) {
    under = g.screen.ActiveInterface;
    g.ui.box.MessageResult = kMsgResultNo;
  };
  OptionsContinue(game);
  EXPECT_EQ(under, ifSelectGame) << "the question was asked over the options panel";
  EXPECT_EQ(game.screen.PanelState[ifOptions], kPanelClosing);
  EXPECT_EQ(game.screen.ActiveInterface, ifGame) << "No: a new game, through its card";
}

TEST_F(OffersTest, ADamagedSaveIsToldDroppedAndANewGameStarts) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> keys;
  } cases[] = {
      {"a kind that does not exist", {{"G1", "93|15"}}},
      {"a Puzzle game with nothing left to play", {{"G1", ""}, {"G2", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data().DeleteSection("Ann0");
    data().DeleteSection("Ann01");
    PlayPuzzle(300);
    answers = {kMsgResultYes};
    OfferSave(game);
    game.app.GameMode = kModeFrantic;
    game.app.Difficulty = 2;
    SetSavedGameOffered(game);
    SaveGame(game);
    data().SaveSetting("Players", "Ann", Value::Text("Ann"));
    for (const auto& [key, value] : c.keys) data().SaveSetting("Ann0", key, Value::Text(value));
    Contents expected = FileContents();
    expected.erase("Ann01");

    game.app.GameMode = kModePuzzle;
    game.app.Difficulty = 1;
    asked.clear();
    answers = {kMsgResultYes, kMsgResultOk};
    EXPECT_FALSE(OfferResume(game));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Resume your saved Puzzle (Easy) Game?",
                                                 "Your saved Puzzle (Easy) Game could not be read. A new game starts."}));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].type, kMsgTypeOk);
    EXPECT_EQ(FileContents(), expected) << "only the offer flag is gone";
    EXPECT_EQ(game.state.GameId, 0);
    EXPECT_FALSE(SavedGameOffered(game));
  }
}

// A player deleted from the players panel takes only their own offers with them.
TEST_F(OffersTest, DeletingAPlayerLeavesAnotherPlayersSave) {
  game.app.CurrentPlayer = "Bob0";
  NewGame(kModeFrantic, 1);
  Play();
  game.state.Score = 1000;
  game.state.GameHasMoves = true;
  answers = {kMsgResultYes};
  OfferSave(game);
  game.app.CurrentPlayer = "Bob";
  PlayPuzzle(20);
  answers = {kMsgResultYes};
  OfferSave(game);

  answers = {kMsgResultYes};
  DeletePlayer(game, "Bob");
  game.app.GameMode = kModePuzzle;
  EXPECT_FALSE(SavedGameOffered(game)) << "Bob's own offer is gone";

  game.app.CurrentPlayer = "Bob0";
  game.app.GameMode = kModeFrantic;
  game.app.Difficulty = 1;
  EXPECT_TRUE(SavedGameOffered(game));
  ASSERT_TRUE(LoadGame(game));
  EXPECT_EQ(game.state.Score, 1000);

  // And a name ending in a digit takes its own offers when it goes.
  answers = {kMsgResultYes};
  DeletePlayer(game, "Bob0");
  EXPECT_FALSE(SavedGameOffered(game));
}

// Leaving for good with a save that failed asks first: No stays with the game still running,
// Yes quits with a status that says something was lost.
TEST_F(OffersTest, AFailedSaveAtExitAsksWhetherToQuitAnyway) {
  data().Init(h.dir / "gone" / "Game.dat");  // a folder that is not there: no write succeeds
  game.stores.HighScores.Init(h.dir / "HighScores.dat");
  PlayPuzzle(300);
  game.app.MainLoopRunning = true;
  answers = {kMsgResultYes, kMsgResultNo};
  ExitGame(game);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Do you want to save your Puzzle (Easy) Game?", kQuitUnsavedText}));
  EXPECT_TRUE(game.app.MainLoopRunning);
  EXPECT_TRUE(game.screen.GameRunning) << "the game that was not saved goes on";
  EXPECT_EQ(game.app.exitStatus, 0);

  asked.clear();
  data().Init(h.dir / "gone" / "Game.dat");  // no saved game in memory to ask about overwriting
  answers = {kMsgResultYes, kMsgResultYes};
  ExitGame(game);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Do you want to save your Puzzle (Easy) Game?", kQuitUnsavedText}));
  EXPECT_FALSE(game.app.MainLoopRunning);
  EXPECT_EQ(game.app.exitStatus, 1);

  // The window's close box asks the same, and No keeps the window.
  data().Init(h.dir / "gone" / "Game.dat");
  PlayPuzzle(400);
  asked.clear();
  game.app.exitStatus = 0;
  answers = {kMsgResultYes, kMsgResultNo};
  EXPECT_FALSE(Form_QueryUnload(game, true));
  EXPECT_EQ(Texts().back(), kQuitUnsavedText);
  EXPECT_TRUE(game.screen.GameRunning);

  // With nothing failing since, nothing more is asked.
  data().Init(h.dir / "Game.dat");
  asked.clear();
  answers = {kMsgResultYes};
  EXPECT_TRUE(Form_QueryUnload(game, true));
  EXPECT_EQ(Texts(), std::vector<std::string>{"Do you want to save your Puzzle (Easy) Game?"});
}

}  // namespace
}  // namespace flumox
