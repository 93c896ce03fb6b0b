// SPDX-License-Identifier: GPL-3.0-or-later
// Installs the flow's answers to the board on the context's hooks.
#include "flow/flow_hooks.h"

#include "flow/game_flow.h"
#include "flow/scripted_play.h"
#include "state/game.h"

namespace flumox {

void InstallFlowHooks(Game& game) {
  Hooks& hooks = game.hooks;
  hooks.UpdateModeClock = UpdateModeClock;
  hooks.CountMiss = CountMiss;
  hooks.SetPuzzlePoints = SetPuzzlePoints;
  hooks.BoardCleared = BoardCleared;
  hooks.ExplodeBoard = ExplodeBoard;
  hooks.TutorialSet = TutorialSet;
  hooks.ReadScriptPiece = ReadScriptPiece;
}

}  // namespace flumox
