// SPDX-License-Identifier: GPL-3.0-or-later
// Match finding: which groups pop, what they score and say, retired colours and the next pieces.
#include <gtest/gtest.h>

#include "audio/sound_slots.h"
#include "board/match_finding.h"
#include "board_fixture.h"

namespace flumox::testing {
namespace {

using Matches = BoardTest;
using Texts = std::vector<std::string>;

TEST_F(Matches, GroupsAreFoundFromTheStoppedPieces) {
  // Red is fired down column 1 from launcher 1 each time; a red far away keeps red in play.
  struct Case {
    const char* name;
    const char* layout;
    const char* after;
    int32_t score;
    bool beeped;
  };
  const Case cases[] = {
      {"a group of three beeps", "364|373|52|381", "52|355|364|373|381", 0, true},
      {"a group of four pops", "355|364|373|52|381", "52|381", 200, false},
      {"diagonal neighbours stay apart", "364|373|347|381", "347|355|364|373|381", 0, true},
      {"a pushed piece that never moved is not checked", "510|511|512|513|119|381",
       "31|510|511|512|513|119|381", 0, true},
      {"the pushed piece's group pops, the pusher's beeps", "510|574|575|576|381", "364|381", 200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.state.Score = 0;
    game.state.ComboCount = 0;
    Lay(c.layout);
    Fire(1);
    SoundsPlayed();
    RunUntilIdle();
    const auto played = SoundsPlayed();
    EXPECT_EQ(RestingLayout(), c.after);
    EXPECT_EQ(game.state.Score, c.score);
    EXPECT_EQ(Played(played, kSlotBeep), c.beeped);
    EXPECT_EQ(Played(played, kSlotExplode), c.score > 0);
  }
}

TEST_F(Matches, TwoGroupsInOneShotEarnTheComboBonus) {
  // The blue is pushed onto three blues; the red stops behind it beside three reds.
  Lay("510|556|557|558|347|348|349|164|381|580", tcRed);
  Fire(1);
  SoundsPlayed();
  RunUntilIdle();
  EXPECT_EQ(RestingLayout(), "164|580|381");
  EXPECT_EQ(game.state.Score, 200 + 200 + 400);
  EXPECT_EQ(game.state.ComboCount, 2);
  EXPECT_EQ(game.state.TotalHits, 2);
  EXPECT_EQ(game.state.TotalPops, 8);
  EXPECT_EQ(game.state.TotalCombos, 1);
  EXPECT_EQ(PopUpTexts(), (Texts{"200!", "200!", "Combo X 2", "400!"}));
  EXPECT_TRUE(Played(SoundsPlayed(), kSlotCombo));
  EXPECT_EQ(game.board.Sparkles.Count(), 8);
}

TEST_F(Matches, PraiseAndComboSoundsByModeGroupSizeAndCombo) {
  // Red fired down column 1 stops on the column's reds (and the bottom row's, when laid).
  // A red and a blue in cell 81 keep two colours in play.
  constexpr const char* kFour = "355|364|373|381|581";
  constexpr const char* kFive = "346|355|364|373|381|581";
  constexpr const char* kSeven = "346|355|364|373|374|375|381|581";
  constexpr const char* kEight = "346|355|364|373|374|375|376|381|581";
  struct Case {
    const char* name;
    GameModeId mode;
    const char* layout;
    int16_t comboBefore;
    int32_t score;
    Texts texts;
    std::vector<int32_t> cheers;  // slots played from the combo sound to the last praise
  };
  const Case cases[] = {
      {"Puzzle, five", kModePuzzle, kFive, 1, 1500, {"500!", "Combo X 2", "1000!", "Good Job!"}, {kSlotFirstPraise}},
      {"Frantic, five", kModeFrantic, kFive, 1, 1500, {"500!", "Combo X 2", "1000!"}, {}},
      {"Frantic, seven", kModeFrantic, kSeven, 1, 2100, {"700!", "Combo X 2", "1400!"}, {}},
      {"Frantic, eight", kModeFrantic, kEight, 1, 2400, {"800!", "Combo X 2", "1600!", "Good Job!"},
       {kSlotFirstPraise}},
      {"Puzzle, four at combo 2", kModePuzzle, kFour, 1, 1200, {"400!", "Combo X 2", "800!"}, {kSlotCombo}},
      {"Puzzle, four at combo 3", kModePuzzle, kFour, 2, 1600, {"400!", "Combo X 3", "1200!"}, {kSlotFirstPraise}},
      {"Puzzle, four at combo 9", kModePuzzle, kFour, 8, 4000, {"400!", "Combo X 9", "3600!"}, {kSlotLastPraise}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetMode(c.mode);
    Lay(c.layout);
    game.state.Score = 0;
    game.state.PointsPerPiece = 100;
    game.state.ComboCount = c.comboBefore;
    Fire(1);
    SoundsPlayed();
    RunUntilIdle();
    EXPECT_EQ(game.state.Score, c.score);
    EXPECT_EQ(PopUpTexts(), c.texts);
    std::vector<int32_t> cheers;
    for (int32_t slot : SoundsPlayed())
      if (slot >= kSlotCombo && slot <= kSlotSlideOut) cheers.push_back(slot);
    EXPECT_EQ(cheers, c.cheers);
  }
}

TEST_F(Matches, TheLastPiecesOfAColourRetireIt) {
  struct Case {
    const char* name;
    int16_t tileSet;
    const char* layout;
    Texts texts;
  };
  const Case cases[] = {
      {"reds", 0, "355|364|373|52|22", {"200!", "No More", "Reds!"}},
      {"stars", 1, "355|364|373|52|22", {"200!", "No More", "Stars!"}},
      // Retired in the order yellow, red, green, ...: red is announced before green.
      {"greens and reds in one shot", 0, "210|274|275|276|365|366|367|52|481",
       {"200!", "200!", "Combo X 2", "400!", "No More", "Reds!", "No More", "Greens!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.app.TileSet = c.tileSet;
    game.state.ComboCount = 0;
    Lay(c.layout);
    Fire(1);
    SoundsPlayed();
    RunUntilIdle();
    EXPECT_EQ(PopUpTexts(), c.texts);
    EXPECT_TRUE(Played(SoundsPlayed(), kSlotRemove));
    EXPECT_EQ(game.board.ActiveColors.Count(), 2);
    EXPECT_FALSE(game.board.ActiveColors.Contains(ColorKey(tcRed)));
    // The launchers only ever get the colours still in play.
    EXPECT_TRUE(game.board.ActiveColors.Contains(ColorKey(game.state.ThisPiece)));
    EXPECT_TRUE(game.board.ActiveColors.Contains(ColorKey(game.state.NextPiece)));
    EXPECT_EQ(Launcher(1).Tile_Color, game.state.ThisPiece);
    // Several messages stack 30 px apart around the board's centre.
    const auto n = static_cast<int32_t>(c.texts.size());
    EXPECT_EQ(game.board.PopUpTexts.At(1).LocationX, 410);
    EXPECT_EQ(game.board.PopUpTexts.At(1).LocationY, 226 - 15 * n);
    EXPECT_EQ(game.board.PopUpTexts.At(n).LocationY, 226 + 15 * n - 30);
  }
}

TEST_F(Matches, ALoneMessageRisesFromTheGroup) {
  Lay("355|364|373|381|581");
  Fire(1);
  RunUntilIdle();
  ASSERT_EQ(PopUpTexts(), Texts{"200!"});
  const cPopUpText& text = game.board.PopUpTexts.At(1);
  EXPECT_EQ(text.LocationX, 283);  // the centre of the group's first piece, cell 46
  EXPECT_EQ(text.LocationY, 261);
  EXPECT_EQ(text.VelocityY, -1);
  EXPECT_EQ(text.MaxLife, 64);
}

// Frantic has no cleared board: a shot that empties the board keeps the colours it had in
// play, so the launchers stay loaded and the add-ins that refill it have colours to draw.
// While any colour is left on the board, missing ones retire as in the other modes.
TEST_F(Matches, AnEmptiedFranticBoardKeepsItsColours) {
  struct Case {
    const char* name;
    const char* layout;
    std::vector<int16_t> colors;
    Texts texts;
  };
  const Case cases[] = {
      {"one colour popped to the last piece", "355|364|373", {tcRed}, {"200!"}},
      {"two colours popped in one shot", "510|574|575|576|365|366|367", {tcRed, tcDarkBlue},
       {"200!", "200!", "Combo X 2", "400!"}},
      {"another colour left", "355|364|373|581", {tcDarkBlue}, {"200!", "No More", "Reds!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetMode(kModeFrantic);
    game.state.ComboCount = 0;
    Lay(c.layout);
    Fire(1);
    RunUntilIdle();
    EXPECT_EQ(PopUpTexts(), c.texts);
    std::vector<int16_t> colors;
    game.board.ActiveColors.ForEach([&](int16_t color) { colors.push_back(color); });
    std::sort(colors.begin(), colors.end());
    EXPECT_EQ(colors, c.colors);
    EXPECT_TRUE(game.board.ActiveColors.Contains(ColorKey(game.state.ThisPiece)));
    EXPECT_TRUE(game.board.ActiveColors.Contains(ColorKey(game.state.NextPiece)));
    EXPECT_TRUE(Launcher(1).Active);
  }
}

TEST_F(Matches, AShotThatPopsNothingEndsTheCombo) {
  for (GameModeId mode : {kModePuzzle, kModeFrantic}) {
    SetMode(mode);
    Lay("52|381");
    game.state.ComboCount = 3;
    Fire(1);
    RunUntilIdle();
    EXPECT_EQ(game.state.ComboCount, 0);
  }
}

TEST_F(Matches, ScriptedPlayTakesTheNextPiecesFromTheScript) {
  Lay("52|381");
  game.state.ScriptedPlay = true;
  game.state.PlayScript = {"5", "3"};
  game.state.ScriptPos = 1;
  Fire(1);
  RunUntilIdle();
  EXPECT_EQ(game.state.ThisPiece, tcDarkBlue);
  EXPECT_EQ(game.state.NextPiece, tcRed);
  EXPECT_EQ(game.state.ScriptPos, 3);
}

}  // namespace
}  // namespace flumox::testing
