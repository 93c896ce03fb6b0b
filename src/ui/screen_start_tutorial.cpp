// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the tutorial: its board is laid and play entered, the pointer put on its first spot.
#include "ui/screen_start_tutorial.h"

#include "audio/sound_slots.h"
#include "flow/tutorial.h"
#include "state/game.h"
#include "ui/mouse_input.h"
#include "ui/tutorial_box.h"

namespace flumox {
namespace {

void EnterStartTutorial(Game& game) {
  StartTutorial(game);  // enters ifGame itself
  if (game.state.TutorialRunning) CenterPointerOn(game, TutorialPointerSpot(game));
  PlaySound(game.sounds, kSlotSlideIn);
}

}  // namespace

const ScreenRow kStartTutorialScreen{.id = ifStartTutorial, .enter = EnterStartTutorial};

}  // namespace flumox
