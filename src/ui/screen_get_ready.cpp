// SPDX-License-Identifier: GPL-3.0-or-later
// The get-ready card: a click anywhere on it starts the level.
#include "ui/screen_get_ready.h"

#include "audio/sound_slots.h"
#include "board/match_finding.h"
#include "core/words.h"
#include "state/game.h"
#include "ui/game_panels.h"
#include "ui/highlight.h"
#include "ui/screen_game.h"
#include "ui/screens.h"

namespace flumox {
namespace {

constexpr float kGoTextX = 200;
constexpr int16_t kGoTextEffect = 2;  // bobs
// The "Go!" text is placed at this x, while its y is the board's centre at run time.
constexpr int32_t kGoTextColor = 0xFFFF00;

void EnterGetReady(Game& game) {
  PlaySound(game.sounds, ModeMusic(game.app.GameMode));
  // In Arcade the card stays, with its title bob starting from 0. Every other mode shows "Go!" and
  // goes straight to play.
  if (game.app.GameMode == kModeArcade) {
    game.state.TitleBobY = 0;
    game.screen.LastCardInterface = ifGetReady;
    return;
  }
  AddPopUpText(game, _("Go!"), kGoTextX, static_cast<float>(game.app.BoardCenterY), kGoTextEffect, kGoTextColor);
  PlaySound(game.sounds, kSlotReady);
  SetActiveInterface(game, ifGame);
}

void DrawGetReady(Game& game) {
  DrawLevelStart(game);
  DrawLitButton(game);
}

// A release not begun on the menu bar starts the level. True tells m_MouseUp_Game that the release
// is taken.
bool StartLevel(Game& game) {
  PlaySound(game.sounds, kSlotReady);
  SetActiveInterface(game, ifGame);
  return true;
}

}  // namespace

const ScreenRow kGetReadyScreen = CardRow(ifGetReady, EnterGetReady, BobCardTitle, DrawGetReady, StartLevel);

}  // namespace flumox
