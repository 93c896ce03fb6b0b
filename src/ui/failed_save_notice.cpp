// A disk that fills up mid-game should not lose the player's progress in silence: tell them once.
#include "ui/failed_save_notice.h"

#include "flow/mode_clock.h"
#include "state/game.h"
#include "ui/message_box.h"

namespace flumox {
namespace {

constexpr const char* kFailedSaveText = "The change could not be saved. Please make sure the disk is not full.";

}  // namespace

void TellFailedSave(Game& game) {
  AppState& app = game.app;
  if (!app.SaveFailed || app.Ended || game.ui.box.MessageBoxShown) return;
  app.SaveFailed = false;
  if (app.SaveFailureTold) return;
  app.SaveFailureTold = true;
  ScreenState& screen = game.screen;
  const bool menuPaused = screen.MenuPaused;
  const bool timersOn = game.state.tmrLevel.Enabled;
  screen.MenuPaused = true;
  if (timersOn) SetModeTimers(game, false);
  ShowMessageBox(game, kFailedSaveText, kMsgTypeOk);
  screen.MenuPaused = menuPaused;
  if (timersOn && !app.Ended) SetModeTimers(game, true);
}

}  // namespace flumox
