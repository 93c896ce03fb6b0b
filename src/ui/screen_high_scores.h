// The high-score page: the three tables of one difficulty, the page arrows and the reset.
#pragma once

#include <cstdint>
#include <vector>

#include "flow/high_scores.h"

namespace flumox {

struct Game;

// One mode's block on the page: its today's best and its table, best first.
struct HighScoreBlock {
  int16_t mode = 0;
  int32_t today = 0;
  std::vector<HighScoreRow> rows;
};

// The blocks of the page shown (Arcade, Puzzle, Frantic), as RenderHighScores draws them.
std::vector<HighScoreBlock> HighScorePageBlocks(Game& game);
// Draws the page while it is up; the scene calls it every frame.
void RenderHighScores(Game& game);

void m_MouseDown_HighScores(Game& game, int32_t button);
// The arrows turn the page, the reset asks; anywhere else is the play screens' release.
void m_MouseUp_HighScores(Game& game, int32_t button);

}  // namespace flumox
