// The tutorial's lines, run one step at a time as the board settles.
#include "flow/game_flow.h"
#include "state/game.h"

namespace flumox {

void TutorialSet(Game&) {
  // The tutorial fills in its script lines.
}

}  // namespace flumox
