// SPDX-License-Identifier: GPL-3.0-or-later
// The game flow's routines the board calls upward, installed on the context at start-up.
#pragma once

namespace flumox {

struct Game;

// UpdateModeClock, CountMiss, SetPuzzlePoints, BoardCleared, ExplodeBoard, TutorialSet and
// ReadScriptPiece on game.hooks.
void InstallFlowHooks(Game& game);

}  // namespace flumox
