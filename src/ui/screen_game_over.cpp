// SPDX-License-Identifier: GPL-3.0-or-later
// Game over: the clocks stop, the picture shows and the score is filed; nothing here reacts.
#include "ui/screen_game_over.h"

#include "flow/game_looks.h"
#include "flow/high_scores.h"
#include "flow/mode_clock.h"
#include "state/game.h"
#include "ui/mouse_input.h"

namespace flumox {
namespace {

void EnterGameOver(Game& game) {
  SetModeTimers(game, false);
  SetWarningGlow(game, false);
  game.res.GameOverSprite.Active = true;
  game.screen.GameRunning = false;
  HighScore_Check(game);
  if (game.app.WindowedMode) KillMouse(game);
}

}  // namespace

const ScreenRow kGameOverScreen{.id = ifGameOver, .enter = EnterGameOver};

}  // namespace flumox
