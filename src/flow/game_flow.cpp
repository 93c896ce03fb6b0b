// Game flow: the board's calls into modes, misses and the end of a game.
#include "flow/game_flow.h"

#include "app/game.h"
#include "audio/sound_slots.h"
#include "board/tile_model.h"
#include "ui/interface_id.h"

namespace flumox {

ModeClockResult UpdateModeClock(Game&) {
  // Game flow fills in the Frantic add-ins and the Arcade clock.
  return {};
}

void CountMiss(Game& game) {
  // Game flow fills in the miss cycle; a miss always breaks the combo.
  game.state.ComboCount = 0;
}

void SetPuzzlePoints(Game&, MessageQueue&) {
  // Game flow fills in the points per piece and the one-colour warning.
}

void BoardCleared(Game&) {
  // Game flow fills in the end of the Puzzle game and of the Arcade level.
}

void ExplodeBoard(Game& game, int16_t maxRise) {
  // Game flow fills in the warning glow and the game-over screen; the board part is here.
  PlaySound(game.sounds, kSlotExplode);
  PlaySound(game.sounds, kSlotGameOver);
  if (game.board.Tiles) {
    game.board.Tiles->ForEach([&](cSprite& tile) { KnockTileOff(game, tile, false, true, maxRise); });
  }
  game.screen.GameRunning = false;
  game.screen.ActiveInterface = ifGameOver;
}

void AddBackTiles(Game&, int16_t) {
  // Board filling fills in the pieces that grow in.
}

void TutorialSet(Game&) {
  // The tutorial fills in its script lines.
}

}  // namespace flumox
