// SPDX-License-Identifier: GPL-3.0-or-later
// The level-complete card: a word of praise, and a click anywhere on it for the next level.
#include "ui/screen_level_complete.h"

#include "audio/sound_slots.h"
#include "core/random.h"
#include "flow/arcade_levels.h"
#include "flow/game_looks.h"
#include "state/game.h"
#include "ui/game_panels.h"
#include "ui/highlight.h"
#include "ui/mouse_input.h"
#include "ui/screen_game.h"

namespace flumox {
namespace {

void EnterLevelComplete(Game& game) {
  // The card is recorded as the last one shown.
  game.screen.LastCardInterface = ifLevelComplete;
  const auto& words = game.app.PraiseWords;
  if (!words.empty()) {
    // A draw from 1 to the number of words, made 0-based by k - 1. An empty list keeps the earlier
    // PraiseText.
    const int16_t k = RandomInt(game.random, 1, static_cast<int16_t>(words.size()));
    game.screen.PraiseText = words[static_cast<size_t>(k - 1)];
  }
  // The title bob restarts, and the alarm and warning glow from play are turned off.
  game.state.TitleBobY = 0;
  StopSound(game.sounds, kSlotAlarm);
  SetWarningGlow(game, false);
}

void UpdateLevelComplete(Game& game) {
  // In windowed mode the pointer is handled by KillMouse on every frame.
  if (game.app.WindowedMode) KillMouse(game);
  BobCardTitle(game);
}

void DrawCard(Game& game) {
  DrawLevelComplete(game);
  DrawLitButton(game);
}

// The card's release moves to the next level; the true is the release handler's return.
bool NextLevel(Game& game) {
  AdvanceLevel(game);
  return true;
}

}  // namespace

const ScreenRow kLevelCompleteScreen = CardRow(ifLevelComplete, EnterLevelComplete, UpdateLevelComplete, DrawCard, NextLevel);

}  // namespace flumox
