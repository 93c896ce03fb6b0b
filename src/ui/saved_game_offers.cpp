// SPDX-License-Identifier: GPL-3.0-or-later
// The questions about a saved game: resume, start anew or delete it; save the game being left.
#include "ui/saved_game_offers.h"

#include <string>

#include "flow/records.h"
#include "flow/replays.h"
#include "flow/saved_game.h"
#include "state/game.h"
#include "ui/message_box.h"
#include "ui/mouse_input.h"
#include "ui/regions.h"
#include "ui/screens.h"
#include "core/words.h"

namespace flumox {
namespace {

constexpr int16_t kLastSavedDifficulty = 3;

std::string GameName(const Game& game) { return SavedGameName(game.app.GameMode, game.app.Difficulty); }
std::string Question(const char* pattern, const Game& game) { return Fill(pattern, {GameName(game)}); }

// The two save questions start with the pointer on Yes and Yes lit.
bool AskYes(Game& game, const std::string& text) {
  CenterPointerOn(game, game.ui.regions.MessageRects[kMessageYes]);
  return ShowMessageBox(game, text, kMsgTypeYesNo, kMessageYes) == kMsgResultYes;
}

}  // namespace

bool OfferResume(Game& game) {
  game.state.GameId = 0;
  // The mode's difficulties share one data section: an offer whose game was replaced by a
  // game of another difficulty has nothing left to resume.
  const int16_t stored = SavedGameDifficulty(game);
  if (stored != 0 && stored != game.app.Difficulty) DeleteSavedGameOffer(game);
  while (SavedGameOffered(game)) {
    // The pointer waits on Yes, but nothing is lit until it moves: no answer is suggested.
    CenterPointerOn(game, game.ui.regions.MessageRects[kMessageYes3]);
    const int16_t answer = ShowMessageBox(game, Question(_("Resume your saved {1}?"), game), kMsgTypeYesNoDelete);
    if (answer == kMsgResultYes) {
      BeginResumeRecord(game);
      if (LoadGame(game)) {
        ResumeGameRecord(game);
        SetActiveInterface(game, ifGetReady);
        return true;
      }
      AbandonReplayRecording(game);
      // Nothing of it was loaded; the offer goes, as Delete would take it, and play starts anew.
      DeleteSavedGameOffer(game);
      ShowMessageBox(game, Fill(_("Your saved {1} could not be read. A new game starts."), {GameName(game)}), kMsgTypeOk);
      break;
    }
    if (answer != kMsgResultDelete) break;
    if (ShowMessageBox(game, Question(_("Are you sure you want to delete your saved {1}?"), game), kMsgTypeYesNo) == kMsgResultYes) {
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
  if (!AskYes(game, Question(_("Do you want to save your {1}?"), game))) return;
  // The one data section of the mode holds the game that this save replaces, whichever
  // difficulty it was played at: that is the game the question names. A section whose
  // difficulty cannot be read leaves the offer at this difficulty to speak for it.
  const int16_t stored = SavedGameDifficulty(game);
  const int16_t lost = stored != 0 ? stored : game.app.Difficulty;
  if (SavedGameOfferedAt(game, lost) &&
      !AskYes(game, Fill(_("Overwrite your current saved {1}?"), {SavedGameName(game.app.GameMode, lost)})))
    return;
  // After this save no other difficulty's offer has a game behind it.
  for (int16_t d = 1; d <= kLastSavedDifficulty; ++d)
    if (d != game.app.Difficulty && SavedGameOfferedAt(game, d)) DeleteSavedGameOfferAt(game, d);
  const int32_t failedBefore = game.stores.GameData.FailedSaves();
  SetSavedGameOffered(game);
  SaveGame(game);
  // A game that did not reach the disk is still the player's to go on with; the failure is
  // told after the frame, or asked about when the program is about to end.
  if (game.stores.GameData.FailedSaves() == failedBefore) game.screen.GameRunning = false;
}

}  // namespace flumox
