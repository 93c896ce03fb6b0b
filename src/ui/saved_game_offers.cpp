// Saved games are not kept yet: leaving a game saves nothing and no game is offered to resume.
#include "ui/saved_game_offers.h"

#include "state/game.h"

namespace flumox {

void OfferSave(Game&) {}

bool OfferResume(Game&) { return false; }

}  // namespace flumox
