// SPDX-License-Identifier: GPL-3.0-or-later
// The game flow's answers to the board: mode clock, misses, points, a cleared or lost board.
#pragma once

#include <cstdint>

#include "state/hooks.h"

namespace flumox {

struct Game;

// Once per frame after the pieces have moved: Frantic add-ins and level-ups, the Arcade clock.
ModeClockResult UpdateModeClock(Game& game);
// Puzzle, after a shot that popped nothing.
void CountMiss(Game& game);
// Puzzle, after each shot: points per piece from the colours left; may queue a warning.
void SetPuzzlePoints(Game& game, MessageQueue& queue);
// No colour is left after a shot (Puzzle and Arcade).
void BoardCleared(Game& game);
// The game is lost: every piece is thrown off the board.
void ExplodeBoard(Game& game, int16_t maxRise);
// Grows n new pieces into empty cells.
void AddBackTiles(Game& game, int16_t n);
// Runs the tutorial line at TutorialStep.
void TutorialSet(Game& game);

}  // namespace flumox
