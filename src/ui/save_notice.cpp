// A failed save is shown from the frame loop, never from inside the store that failed.
#include "ui/save_notice.h"

#include "state/game.h"
#include "ui/message_box.h"

namespace flumox {

void NoticeFailedSave(Game& game) {
  if (game.ui.SaveFailureTold || game.app.StartingUp || game.ui.box.MessageBoxShown) return;
  if (!game.stores.GameData.LastSaveFailed() && !game.stores.HighScores.LastSaveFailed()) return;
  game.ui.SaveFailureTold = true;
  ShowMessageBox(game, kSaveFailedText, kMsgTypeOk);
}

}  // namespace flumox
