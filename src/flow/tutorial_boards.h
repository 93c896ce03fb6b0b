// SPDX-License-Identifier: GPL-3.0-or-later
// The tutorial's two live boards and their play scripts.
#pragma once

namespace flumox {

struct Game;

// A Puzzle board on Hard: 41 pieces on the odd cells, seven shots and one add-in.
void SetPuzzleTutorialBoard(Game& game);
// An Arcade board on Easy at level 8: blockers, and the three power-ups in the next pieces.
void SetArcadeTutorialBoard(Game& game);

}  // namespace flumox
