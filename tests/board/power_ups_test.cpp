// SPDX-License-Identifier: GPL-3.0-or-later
// Power-ups: the Blaster's lane, the Bomb's blast in a corner and at an edge, the Wild Card.
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace flumox::testing {
namespace {

class PowerUps : public BoardTest {
 protected:
  PowerUps() {
    SetMode(kModeArcade);
    game.state.PowerUpInterval = 5;
  }
};

TEST_F(PowerUps, ABlasterDestroysItsWholeLaneOnePieceAPass) {
  struct Case {
    const char* name;
    const char* lane;
    const char* offLane;  // keeps its colours in play
    int32_t score;
    const char* text;
  };
  const Case cases[] = {
      {"full lane, a Blocker included", "11|210|119|228|737|146|255|164|273", "141|242", 450, "450!"},
      {"empty lane", "", "141|242", 0, "0!"},
      // The first piece on the board belongs to a resting group of four elsewhere: it stays.
      {"empty lane, a group of four off it", "", "141|142|143|144|245", 0, "0!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.state.Score = 0;
    game.board.PopUpTexts = {};
    Lay(Join(c.lane, c.offLane), tcBlaster);
    Fire(1);
    const std::string blaster = game.board.Tiles->KeyAt(game.board.Tiles->Count());
    RunUntilIdle();
    EXPECT_EQ(RestingLayout(), c.offLane);
    EXPECT_EQ(game.state.Score, c.score);
    EXPECT_EQ(game.state.ChainPoints, 0);
    EXPECT_EQ(game.state.TotalPops, 0);  // blasting is neither a hit nor a pop
    EXPECT_EQ(game.board.Tiles->Item(blaster).Tile_State(), tsFalling);
    ASSERT_EQ(PopUpTexts(), std::vector<std::string>{c.text});
    EXPECT_EQ(game.board.PopUpTexts.At(1).LocationX, 410);
    EXPECT_EQ(game.board.PopUpTexts.At(1).LocationY, 226);
  }
}

TEST_F(PowerUps, ABombBlowsUpWhatItHitsAndTheCellsAround) {
  struct Case {
    const char* name;
    const char* layout;
    const char* after;
    int32_t blown;        // pieces in the blast, the bomb included when it rests on the board
    int32_t centreX, centreY;  // where the first blown piece's debris starts
  };
  const Case cases[] = {
      // Into a full lane: the bomb stops outside the grid and drops; the corner piece blows up.
      // A green off the blast keeps green in play, so no "No More" replaces the points.
      {"a corner piece", "11|72|210|111|13|119|381|242", "13|119|242|381", 4, 283, 101},
      {"the far edge", "174|265|166|381|242", "242|166|381", 3, 283, 357},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.state.Score = game.state.TotalPops = game.state.TotalHits = 0;
    game.board.PopUpTexts = {};
    Lay(c.layout, tcBomb);
    const int32_t before = game.board.Tiles->Count();
    Fire(1);
    RunUntilIdle();
    EXPECT_EQ(RestingLayout(), c.after);
    EXPECT_EQ(game.state.Score, 50 * c.blown);
    EXPECT_EQ(game.state.TotalPops, c.blown);
    EXPECT_EQ(game.state.TotalHits, 1);
    EXPECT_EQ(game.board.Tiles->Count(), before + 1 + 3 * c.blown);
    EXPECT_EQ(PopUpTexts(), std::vector<std::string>{std::to_string(50 * c.blown) + "!"});
    // Debris made during a pass starts to fall on the next one.
    const cSprite& debris = game.board.Tiles->At(before + 2);
    EXPECT_EQ(debris.LocationX, c.centreX);
    EXPECT_EQ(debris.LocationY, c.centreY);
    EXPECT_EQ(debris.Tile_State(), tsFalling);
    EXPECT_TRUE(debris.Width >= 8 && debris.Width <= 24);
    UpdateTiles(game);
    EXPECT_NE(debris.LocationY, c.centreY);
  }
}

TEST_F(PowerUps, AWildCardBecomesWhatItMeets) {
  struct Case {
    const char* name;
    const char* layout;
    const char* after;
    int32_t score;
  };
  const Case cases[] = {
      {"a Blocker: it becomes one and stays", "719|381", "710|719|381", 0},
      {"a red: it turns red, pushes and completes a group", "310|374|375|181", "181", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.state.Score = 0;
    Lay(c.layout, tcWildCard);
    Fire(1);
    RunUntilIdle();
    EXPECT_EQ(RestingLayout(), c.after);
    EXPECT_EQ(game.state.Score, c.score);
  }

  Lay("181|381", tcWildCard);
  Fire(1);
  RunUntilIdle();
  const std::string after = RestingLayout();
  EXPECT_TRUE(after == "173|181|381" || after == "181|373|381") << after;
}

}  // namespace
}  // namespace flumox::testing
