// SPDX-License-Identifier: GPL-3.0-or-later
// A failed save is shown from the frame loop, never from inside the store that failed.
#include "ui/save_notice.h"

#include <cstdint>

#include "flow/mode_clock.h"
#include "state/game.h"
#include "ui/message_box.h"
#include "core/words.h"

namespace flumox {
namespace {

constexpr int kExitUnsaved = 1;

int32_t FailedSaves(const Game& game) {
  return game.stores.GameData.FailedSaves() + game.stores.HighScores.FailedSaves() +
         game.stores.Records.FailedSaves() + game.replay.failedWrites;
}

// The clocks stand still while the player reads it, as under any menu.
int16_t AskPaused(Game& game, const char* text, int16_t type) {
  game.ui.SaveFailuresTold = FailedSaves(game);
  ScreenState& screen = game.screen;
  const bool menuPaused = screen.MenuPaused;
  const bool timersOn = game.state.tmrLevel.Enabled;
  screen.MenuPaused = true;
  if (timersOn) SetModeTimers(game, false);
  const int16_t answer = ShowMessageBox(game, text, type);
  screen.MenuPaused = menuPaused;
  if (timersOn && !game.app.Ended) SetModeTimers(game, true);
  return answer;
}

}  // namespace

void NoticeFailedSave(Game& game) {
  if (game.app.StartingUp || game.ui.box.MessageBoxShown) return;
  if (FailedSaves(game) <= game.ui.SaveFailuresTold) return;
  AskPaused(game, _(kSaveFailedText), kMsgTypeOk);
}

bool QuitAfterFailedSave(Game& game) {
  if (FailedSaves(game) <= game.ui.SaveFailuresTold) return true;
  const bool quit = AskPaused(game, _(kQuitUnsavedText), kMsgTypeYesNo) == kMsgResultYes;
  if (quit) game.app.exitStatus = kExitUnsaved;
  return quit || game.app.Ended;
}

}  // namespace flumox
