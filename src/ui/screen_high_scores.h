// SPDX-License-Identifier: GPL-3.0-or-later
// The high-score page: the three tables of one difficulty, the page arrows and the reset.
#pragma once

#include <cstdint>
#include <vector>

#include "flow/high_scores.h"
#include "ui/screen_table.h"

namespace flumox {

struct Game;

extern const ScreenRow kHighScoresScreen;

// The blocks of the page shown (Arcade, Puzzle, Frantic). Reading them rolls today's best
// over to a new day and writes the default tables where none are.
std::vector<HighScoreBlock> HighScorePageBlocks(Game& game);
// Every frame while the page is up, drawn or not: the page read again and its backdrop placed.
void UpdateHighScores(Game& game);
// Draws what the update read.
void RenderHighScores(Game& game);

void m_MouseDown_HighScores(Game& game, int32_t button);
// The arrows turn the page, the reset asks; anywhere else is the play screens' release.
void m_MouseUp_HighScores(Game& game, int32_t button);

}  // namespace flumox
