// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving a screen and entering the next, each as its row in the table of screens says.
#include "ui/screens.h"

#include "audio/sound_slots.h"
#include "core/guard.h"
#include "state/game.h"
#include "ui/screen_table.h"

namespace flumox {
namespace {

// The frame the selection sprite is put back to on every screen change.
constexpr int16_t kSelectionFrame = 2;

}  // namespace

void SetActiveInterface(Game& game, InterfaceId id) {
  Guard(game.log, "SetActiveInterface", [&] {
    game.pictureChanged = true;
    ScreenState& screen = game.screen;
    Resources& r = game.res;
    // The leaving row is looked up before ActiveInterface changes, so its leave handler still sees
    // its own screen as active.
    const ScreenRow& leaving = ActiveScreen(game);
    if (leaving.leave) leaving.leave(game);
    game.state.ShowingFinalScore = false;
    r.GameOverSprite.Active = false;
    r.PointerSprite.Active = true;
    r.HighlightSprite.Active = false;
    r.HighlightSprite.FrameCurrent = 0;
    r.HighlightSprite.Region_HighLight = 0;
    r.HighlightSprite.Region_MouseDown = 0;
    // The selection sprite stays visible while the tutorial runs.
    if (!game.state.TutorialRunning) r.SelectionSprite.Active = false;
    r.SelectionSprite.FrameCurrent = kSelectionFrame;
    r.SelectionSprite.Region_HighLight = 0;
    r.SelectionSprite.Region_MouseDown = 0;
    if (leaving.panel) {
      // Indexed by the old screen, which must happen before ActiveInterface is overwritten below.
      screen.PanelState[screen.ActiveInterface] = kPanelClosing;
      PlaySound(game.sounds, kSlotSlideOut);
      screen.PreviousInterface = screen.ActiveInterface;
    }
    screen.ActiveInterface = id;
    // Enter runs last, after every sprite reset, so anything it sets up is kept.
    if (const auto enter = ScreenOf(id).enter) enter(game);
  });
}

}  // namespace flumox
