// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up menu's region table and handlers.
#include "ui/screen_startup.h"

#include <array>

#include "audio/sound_slots.h"
#include "core/guard.h"
#include "flow/game_looks.h"
#include "flow/game_reset.h"
#include "flow/high_scores.h"
#include "flow/mode_clock.h"
#include "flow/records.h"
#include "gfx/sprite_render.h"
#include "state/game.h"
#include "ui/highlight.h"
#include "ui/key_navigation.h"
#include "ui/mouse_input.h"
#include "ui/options.h"
#include "ui/pointer_position.h"
#include "ui/regions.h"
#include "ui/save_notice.h"
#include "ui/saved_game_offers.h"
#include "ui/screens.h"

namespace flumox {
namespace {

// Button images of the items 1..6 (Help is item 4, High Scores item 5).
constexpr std::array<int32_t, 7> kItemImages{kNoImage,   kImagePlayNow,    kImageStartupOptions, kImageTutorial,
                                             kImageHelp, kImageHighScores, kImageStartupExit};

// LastRegionAt scans StartupRects from Play Now to Exit. Its result indexes both the seven-slot
// kItemImages and StartupRects directly, so it must stay within 0..6.
int32_t ItemAt(const Game& game, int32_t x, int32_t y) {
  return LastRegionAt(game.ui.regions.StartupRects, kStartupPlayNow, kStartupExit, x, y);
}

// Entering the menu closes off any game in progress. The stored choices are read back, and the
// game's record is ended before Game_Reset clears the game state.
void EnterStartup(Game& game) {
  game.screen.PanelState[ifStartup] = kPanelOpening;
  PlaySound(game.sounds, kSlotSlideIn);
  StopSound(game.sounds, kSlotAlarm);
  SetWarningGlow(game, false);  // the flag too: a paused Arcade game checks it on resuming
  PlaySound(game.sounds, kSlotMusicMenu);
  ReadStoredChoices(game);  // the start-up menu shows the stored choice again
  EndGameRecord(game);      // a game left without a filing (no move made) ends here
  Game_Reset(game);
  // The pointer starts on Play Now, so the first arrow key or click begins from the top item.
  CenterPointerOn(game, game.ui.regions.StartupRects[kStartupPlayNow]);
}

// A non-null panel makes ZoomsPanel true for this screen. It also lets SetActiveInterface mark it
// closing when the menu is left.
PanelSprites StartupPanel(Game& game) { return {&game.res.StartupPanel, &game.res.StartupOverlay}; }

void DrawStartup(Game& game) {
  Resources& r = game.res;
  Render(r.StartupPanel, *game.platform.render, game.log);
  // The lit button is skipped while the panel is still opening, and drawn between panel and
  // overlay so the overlay lies over it.
  if (game.screen.PanelState[ifStartup] == kPanelIdle) DrawLitButton(game);
  Render(r.StartupOverlay, *game.platform.render, game.log);
}

// Targets follow item order, Play Now through Exit. With wraps set, moving past Exit comes back
// round to Play Now.
KeyTargets StartupTargets(const Game& game) {
  KeyTargets s;
  for (int32_t r = kStartupPlayNow; r <= kStartupExit; ++r)
    s.targets.push_back(KeyButton(game.ui.regions.StartupRects[static_cast<size_t>(r)]));
  s.wraps = true;
  return s;
}

}  // namespace

// All three flags are written on every call, so a flag left over from an earlier visit cannot send
// Options back to the wrong card.
void EnterOptions(Game& game, bool fromLevelComplete, bool fromGetReady, bool fromFinalScore) {
  game.ui.OptionsFromLevelComplete = fromLevelComplete;
  game.ui.OptionsFromGetReady = fromGetReady;
  game.ui.OptionsFromFinalScore = fromFinalScore;
  SetActiveInterface(game, ifOptions);
}

void ExitGame(Game& game) {
  OfferSave(game);
  HighScore_Check(game);
  // When QuitAfterFailedSave returns true the main loop stops and nothing else here runs.
  // Otherwise the player stays.
  if (QuitAfterFailedSave(game)) {
    game.app.MainLoopRunning = false;
    return;
  }
  // Staying after all: play goes on where it was left, its unsaved game still running.
  ScreenState& screen = game.screen;
  // Only a game paused by the menu has timers to restart.
  if (!screen.MenuPaused) return;
  screen.MenuPaused = false;
  // Mode timers restart only for a running, unpaused game on the play screen, and never in Puzzle
  // mode.
  if (screen.GameRunning && !screen.GamePaused && screen.ActiveInterface == ifGame && game.app.GameMode != kModePuzzle)
    SetModeTimers(game, true);
}

void m_MouseMove_frmStartup(Game& game, int32_t x, int32_t y) {
  Guard(game.log, "m_MouseMove_frmStartup", [&] {
    const int32_t r = ItemAt(game, x, y);
    CommonHover(game, r, game.ui.regions.StartupRects[static_cast<size_t>(r)], kItemImages[static_cast<size_t>(r)]);
  });
}

void m_MouseDown_frmStartup(Game& game, int32_t) {
  Guard(game.log, "m_MouseDown_frmStartup", [&] {
    // The press is taken at the stored pointer position rather than from event coordinates.
    const int32_t r = ItemAt(game, PointerX(game), PointerY(game));
    CommonPress(game, r, kItemImages[static_cast<size_t>(r)]);
  });
}

void m_MouseUp_frmStartup(Game& game, int32_t) {
  Guard(game.log, "m_MouseUp_frmStartup", [&] {
    SetButtonImage(game, kImageMenu, kButtonHidden);
    const std::array<Rect, 7>& rects = game.ui.regions.StartupRects;
    // Overlapping rects resolve in this listed order, with Help ahead of Tutorial, unlike ItemAt's
    // numeric order.
    const int32_t r = FirstRegionAt(rects,
                                    {kStartupPlayNow, kStartupOptions, kStartupHelp, kStartupHighScores,
                                     kStartupTutorial, kStartupExit},
                                    PointerX(game), PointerY(game));
    // An item acts only when the release lands on the same region the press did. A drag from one
    // item to another does nothing.
    const int32_t pressed = game.res.HighlightSprite.Region_MouseDown;
    switch (r) {
      case kStartupPlayNow:
        if (pressed == r) SetActiveInterface(game, ifPlayers);
        break;
      case kStartupOptions:
        if (pressed == r) EnterOptions(game, false, false, false);
        break;
      case kStartupHelp:
        if (pressed == r) SetActiveInterface(game, ifHelp);
        break;
      case kStartupHighScores:
        if (pressed == r) SetActiveInterface(game, ifHighScores);
        break;
      case kStartupTutorial:
        if (pressed == r) SetActiveInterface(game, ifStartTutorial);
        break;
      case kStartupExit:
        ExitGame(game);  // Exit acts without a press on it
        break;
      // A release off every item just clears the highlight.
      default:
        HighlightReset(game);
        break;
    }
  });
}

// The row has no key, back or leave slot, so the arrows and Space move between StartupTargets.
const ScreenRow kStartupScreen{
    .id = ifStartup,
    .enter = EnterStartup,
    .panel = StartupPanel,
    .draw = DrawStartup,
    .move = m_MouseMove_frmStartup,
    .down = m_MouseDown_frmStartup,
    .up = m_MouseUp_frmStartup,
    .targets = StartupTargets,
};

}  // namespace flumox
