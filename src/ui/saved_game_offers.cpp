// The questions about a saved game: resume, start anew or delete it; save the game being left.
#include "ui/saved_game_offers.h"

#include <string>

#include "flow/records.h"
#include "flow/saved_game.h"
#include "state/game.h"
#include "ui/save_notice.h"
#include "ui/message_box.h"
#include "ui/mouse_input.h"
#include "ui/regions.h"
#include "ui/screens.h"

namespace flumox {
namespace {

std::string GameName(const Game& game) { return SavedGameName(game.app.GameMode, game.app.Difficulty); }
std::string Question(const std::string& start, const Game& game) { return start + GameName(game) + "?"; }

// The two save questions start with the pointer on Yes and Yes lit.
bool AskYes(Game& game, const std::string& text) {
  CenterPointerOn(game, game.ui.regions.MessageRects[kMessageYes]);
  return ShowMessageBox(game, text, kMsgTypeYesNo, kMessageYes) == kMsgResultYes;
}

}  // namespace

bool OfferResume(Game& game) {
  game.state.GameId = 0;
  while (SavedGameOffered(game)) {
    // The pointer waits on Yes, but nothing is lit until it moves: no answer is suggested.
    CenterPointerOn(game, game.ui.regions.MessageRects[kMessageYes3]);
    const int16_t answer = ShowMessageBox(game, Question("Resume your saved ", game), kMsgTypeYesNoDelete);
    if (answer == kMsgResultYes) {
      if (LoadGame(game)) {
        ResumeGameRecord(game);
        SetActiveInterface(game, ifGetReady);
        return true;
      }
      // Nothing of it was loaded; the offer goes, as Delete would take it, and play starts anew.
      DeleteSavedGameOffer(game);
      ShowMessageBox(game, "Your saved " + GameName(game) + " could not be read. A new game starts.", kMsgTypeOk);
      break;
    }
    if (answer != kMsgResultDelete) break;
    if (ShowMessageBox(game, Question("Are you sure you want to delete your saved ", game), kMsgTypeYesNo) == kMsgResultYes) {
      DeleteSavedGameOffer(game);
      break;
    }
  }
  SetActiveInterface(game, ifGetReady);
  return false;
}

void OfferSave(Game& game) {
  if (!game.screen.GameRunning || game.app.CurrentPlayer.empty() || game.state.ScriptedPlay) return;
  if (game.replay.playing) return;  // a replay's game is never saved
  if (!game.state.GameHasMoves) return;
  game.screen.GamePaused = false;
  if (!AskYes(game, Question("Do you want to save your ", game))) return;
  if (SavedGameOffered(game) && !AskYes(game, Question("Overwrite your current saved ", game))) return;
  SetSavedGameOffered(game);
  SaveGame(game);
  game.screen.GameRunning = false;
  // The program may end next (Exit, the window closing): a save that failed is told now.
  NoticeFailedSave(game);
}

}  // namespace flumox
