// SPDX-License-Identifier: GPL-3.0-or-later
// Start boards, Arcade level boards, the outer rings, layout strings and pieces growing in.
#include <set>

#include "flow/arcade_levels.h"
#include "flow/board_filling.h"
#include "flow/game_flow.h"
#include "flow/level_colors.h"
#include "flow_fixture.h"
#include "state/board_state.h"

namespace flumox::testing {
namespace {

using StartBoards = FlowTest;

// Copies the cells held in BorderCells into a set, so tests can compare membership without caring
// about the collection's order.
std::set<int32_t> BorderSet(Game& game) {
  std::set<int32_t> cells;
  game.state.BorderCells.ForEach([&](const int32_t& c) { cells.insert(c); });
  return cells;
}

// For each of thirty fixed seeds, a new Puzzle game must put exactly one piece on every odd cell
// from 1 to 81 (41 cells), with all six colours both on the board and in the level colour list,
// and with the full set of launchers.
TEST_F(StartBoards, PuzzleFillsEveryOddCellAndShowsAllSixColours) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    game.fixedSeed = seed;
    NewGame(kModePuzzle, 1);
    int doubled = 0;
    const auto cells = Board(&doubled);
    ASSERT_EQ(cells.size(), 41u);
    EXPECT_EQ(doubled, 0);
    std::set<int16_t> kinds;
    for (const auto& [cell, kind] : cells) {
      EXPECT_EQ(cell % 2, 1) << "cell " << cell;
      kinds.insert(kind);
    }
    EXPECT_EQ(kinds, (std::set<int16_t>{1, 2, 3, 4, 5, 6})) << "seed " << seed;
    EXPECT_EQ(Colors(), (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(game.board.Shooters.Count(), kLauncherCount);
  }
}

// At difficulty 2 a Frantic game lays no pieces and picks exactly two distinct colours, and the
// loaded piece must be one of them.
TEST_F(StartBoards, FranticStartsEmptyWithTwoColours) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    game.fixedSeed = seed;
    NewGame(kModeFrantic, 2);
    EXPECT_EQ(game.board.Tiles->Count(), 0);
    const auto colors = Colors();
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_NE(colors[0], colors[1]);
    for (int16_t c : colors) EXPECT_TRUE(IsColor(c));
    // The launchers are loaded from the two colours.
    EXPECT_TRUE(game.state.ThisPiece == colors[0] || game.state.ThisPiece == colors[1]);
  }
}

// Two outer rings of the 9 by 9 grid hold 32 + 24 = 56 cells. They come in four runs: the top two
// rows (1 to 18), then the bottom two rows (64 to 81 at positions 18 to 35), then columns 1, 2, 8
// and 9 for rows 3 to 7.
TEST_F(StartBoards, BorderCellsAreTheTwoOuterRingsInTheirFixedOrder) {
  BuildBorderCells(game);
  std::vector<int32_t> order;
  game.state.BorderCells.ForEach([&](const int32_t& c) { order.push_back(c); });
  ASSERT_EQ(order.size(), 56u);
  const std::vector<int32_t> head(order.begin(), order.begin() + 3);
  EXPECT_EQ(head, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(order[17], 18);
  EXPECT_EQ(order[18], 64);
  EXPECT_EQ(order[35], 81);
  const std::vector<int32_t> sides(order.begin() + 36, order.end());
  EXPECT_EQ(sides, (std::vector<int32_t>{19, 28, 37, 46, 55, 20, 29, 38, 47, 56, 26, 35, 44, 53, 62,
                                         27, 36, 45, 54, 63}));
  // Cells 21, 25, 57 and 61 are the corners of the third ring and 41 is the centre, so none of
  // them may be in the rings. The collection is keyed by "K" followed by the cell number.
  for (int32_t inner : {21, 25, 41, 57, 61}) EXPECT_FALSE(game.state.BorderCells.Contains(Key(inner)));
  EXPECT_TRUE(game.state.BorderCells.Contains("K1"));
}

// A cell counts as free when its neighbour one step towards the middle is among the candidates,
// and it is always free when it has no such neighbour. For example, cell 2 looks down at 11, which
// is a hole, so it is not free. Cell 3 looks at 12, so it is free, and cell 18 looks left at 17,
// so it is free.
TEST_F(StartBoards, InwardCellFreeLooksOneCellTowardsTheMiddle) {
  KeyedCollection<int32_t> candidates;
  for (int32_t c = 1; c <= 81; ++c)
    if (c != 11 && c != 20 && c != 26 && c != 71) candidates.Add(c, Key(c));
  struct Case {
    int32_t cell;
    bool free;
  };
  // Holes at 11, 20, 26 and 71.
  const Case cases[] = {
      {2, false}, {3, true},                          // top row looks down
      {10, false}, {19, false}, {28, true},           // left column looks right
      {27, false}, {18, true},                        // right column looks left
      {80, false}, {74, true},                        // bottom row looks up
      {1, true}, {9, true}, {73, true}, {81, true},   // corners look nowhere
      {12, true}, {41, true},                         // cells off the edge
  };
  for (const Case& c : cases) EXPECT_EQ(InwardCellFree(c.cell, candidates), c.free) << "cell " << c.cell;
}

// Each level is laid through SetArcadeLevel and then Game_InitLevel, over sixty seeds. The board
// must have exactly LevelPieces + LevelBlockers cells, nothing on cell 0, and every level colour
// in view. The cells taken from BorderCells while laying must be back afterwards.
TEST_F(StartBoards, ArcadeLevelsLayOnePieceACellWithEveryColour) {
  SetMode(kModeArcade, 2);
  BuildBorderCells(game);
  // The reference ring set is built once, before any level is laid.
  const std::set<int32_t> border = BorderSet(game);
  for (int16_t level : {1, 2, 7, 8, 16, 24, 32, 40}) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      game.fixedSeed = seed;
      game.state.ArcadeLevel = level;
      SetArcadeLevel(game);
      Game_InitLevel(game);
      const GameState& s = game.state;
      int doubled = 0;
      const auto cells = Board(&doubled);
      ASSERT_EQ(doubled, 0) << "level " << level << " seed " << seed;
      ASSERT_EQ(static_cast<int32_t>(cells.size()), s.LevelPieces + s.LevelBlockers) << "level " << level;
      EXPECT_EQ(cells.count(0), 0u);
      EXPECT_EQ(CountKind(tcBlocker), s.LevelBlockers);
      std::set<int16_t> shown;
      for (const auto& [cell, kind] : cells) shown.insert(kind);
      for (int16_t c : Colors()) EXPECT_TRUE(shown.count(c)) << "colour " << c << " level " << level;
      EXPECT_EQ(static_cast<int32_t>(Colors().size()), s.LevelColors);
      // On a band's final level exactly three cells stay empty, all of them in the rings, and the
      // loaded piece is the blaster.
      if (s.BandFinalLevel) {
        std::vector<int32_t> empty;
        for (int32_t c = 1; c <= 81; ++c)
          if (!cells.count(c)) empty.push_back(c);
        ASSERT_EQ(empty.size(), 3u);
        for (int32_t c : empty) EXPECT_TRUE(border.count(c)) << "hole " << c;
        // Blockers keep the cell inward of them open.
        KeyedCollection<int32_t> candidates;
        // Candidates are every cell except the three holes, so a blocker fails this check only
        // when its inward neighbour is one of the holes.
        for (int32_t c = 1; c <= 81; ++c)
          if (std::find(empty.begin(), empty.end(), c) == empty.end()) candidates.Add(c, Key(c));
        for (const auto& [cell, kind] : cells)
          if (kind == tcBlocker) {
            EXPECT_TRUE(InwardCellFree(cell, candidates)) << "blocker " << cell;
          }
        EXPECT_EQ(s.ThisPiece, tcBlaster);
      }
      EXPECT_EQ(BorderSet(game), border) << "the rings are whole again";
    }
  }
}

// Asking for 80 pieces leaves 74 on the board, so 7 cells stay empty, and each of them must lie in
// the rings.
TEST_F(StartBoards, HolesOnlyInTheOuterRings) {
  SetMode(kModeArcade, 1);
  BuildBorderCells(game);
  const std::set<int32_t> border = BorderSet(game);
  PickLevelColors(game, 2);
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    game.random.Seed(seed);
    // The tile collection is renewed for every seed, so each round starts from an empty board.
    game.board.Tiles.emplace();
    // More pieces than candidates: every candidate is filled, so the empty cells are the holes.
    AddLevelTiles(game, 80, 4, 7);
    const auto cells = Board();
    ASSERT_EQ(cells.size(), 74u);
    for (int32_t c = 1; c <= 81; ++c)
      if (!cells.count(c)) {
        EXPECT_TRUE(border.count(c)) << "hole " << c;
      }
  }
}

// Each layout item is a one-digit kind followed by a cell number, with items separated by '|'. For
// example, "511" lays kind 5 on cell 11. Keys follow the order of laying, not the cell, so the
// second piece (cell 1) gets "K2".
TEST_F(StartBoards, LayoutStringsLayRestingPiecesInOrder) {
  game.board.Tiles.emplace();
  LayLayoutString(game, "");
  EXPECT_EQ(game.board.Tiles->Count(), 0);
  LayLayoutString(game, "511|71|639");
  const auto cells = Board();
  EXPECT_EQ(cells, (std::map<int32_t, int16_t>{{11, 5}, {1, 7}, {39, 6}}));
  EXPECT_EQ(game.board.Tiles->At(1).Tile_State(), tsResting);
  EXPECT_EQ(game.board.Tiles->KeyAt(2), "K2");
  // The rejected strings have no cell, a non-digit kind, a non-digit cell, a trailing separator,
  // cell 0, or cell 82, which is off the 81-cell board.
  for (const char* bad : {"5", "x11", "5a", "511|", "50", "582"})
    EXPECT_FALSE(IsLayoutString(bad)) << bad;
  EXPECT_TRUE(IsLayoutString(""));
  EXPECT_TRUE(IsLayoutString("174|54|246|524"));
}

// The board is filled with kind-1 pieces everywhere except cells 5, 40 and 77.
TEST_F(StartBoards, AddBackTilesGrowsPiecesIntoEmptyCellsOnly) {
  NewGame(kModeFrantic, 1);
  game.board.Tiles.emplace();
  // 78 cells taken: only 3 are free, so 5 asked for gives 3.
  std::string layout;
  for (int32_t c = 1; c <= 81; ++c)
    if (c != 5 && c != 40 && c != 77) layout += (layout.empty() ? "" : "|") + std::string("1") + std::to_string(c);
  LayLayoutString(game, layout);
  // The sounds recorded so far are read off here, so the later check sees only those from
  // AddBackTiles.
  SoundsPlayed();
  AddBackTiles(game, 5);
  EXPECT_EQ(CountState(tsGrowing), 3);
  const auto cells = Board();
  for (int32_t c : {5, 40, 77}) EXPECT_EQ(cells.count(c), 0u) << "growing pieces are not on whole cells yet";
  EXPECT_TRUE(Has(SoundsPlayed(), kSlotAddTiles));

  // The growing pieces already hold their cells: a full board takes nothing, yet the add-in
  // counts as done and sounds.
  game.state.AddInPending = true;
  // The count stays at 78 + 3 = 81, so nothing new is added. Even so, AddInPending is cleared and
  // the add-in sound plays.
  AddBackTiles(game, 4);
  EXPECT_EQ(game.board.Tiles->Count(), 81);
  EXPECT_FALSE(game.state.AddInPending);
  EXPECT_TRUE(Has(SoundsPlayed(), kSlotAddTiles));
}

}  // namespace
}  // namespace flumox::testing
