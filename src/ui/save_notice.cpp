// SPDX-License-Identifier: GPL-3.0-or-later
// A failed save is shown from the frame loop, never from inside the store that failed.
#include "ui/save_notice.h"

#include "flow/mode_clock.h"
#include "state/game.h"
#include "ui/message_box.h"

namespace flumox {

void NoticeFailedSave(Game& game) {
  if (game.ui.SaveFailureTold || game.app.StartingUp || game.ui.box.MessageBoxShown) return;
  if (!game.stores.GameData.LastSaveFailed() && !game.stores.HighScores.LastSaveFailed()) return;
  game.ui.SaveFailureTold = true;
  // The clocks stand still while the player reads it, as under any menu.
  ScreenState& screen = game.screen;
  const bool menuPaused = screen.MenuPaused;
  const bool timersOn = game.state.tmrLevel.Enabled;
  screen.MenuPaused = true;
  if (timersOn) SetModeTimers(game, false);
  ShowMessageBox(game, kSaveFailedText, kMsgTypeOk);
  screen.MenuPaused = menuPaused;
  if (timersOn && !game.app.Ended) SetModeTimers(game, true);
}

}  // namespace flumox
