// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving a screen and entering the next: panels, music, pointer and the game's timers.
#include "ui/screens.h"

#include "audio/sound_slots.h"
#include "board/match_finding.h"
#include "core/guard.h"
#include "core/random.h"
#include "flow/game_looks.h"
#include "flow/game_reset.h"
#include "flow/high_scores.h"
#include "flow/records.h"
#include "flow/mode_clock.h"
#include "flow/tutorial.h"
#include "gfx/fixed_sprites.h"
#include "state/game.h"
#include "ui/mouse_input.h"
#include "ui/regions.h"
#include "ui/screen_options.h"
#include "ui/screen_players.h"
#include "ui/screen_records.h"
#include "ui/tutorial_box.h"
#include "ui/options.h"
#include "core/words.h"

namespace flumox {
namespace {

constexpr int16_t kSelectionFrame = 2;
constexpr float kGoTextX = 200;
constexpr int16_t kGoTextEffect = 2;  // bobs
constexpr int32_t kGoTextColor = 0xFFFF00;

bool IsZoomingPanel(InterfaceId id) { return id == ifStartup || id == ifOptions || id == ifPlayers; }

SoundSlot ModeMusic(GameModeId mode) {
  switch (mode) {
    case kModeFrantic: return kSlotMusicFrantic;
    case kModeArcade: return kSlotMusicArcade;
    default: return kSlotMusicPuzzle;
  }
}

void EnterGame(Game& game) {
  game.res.PointerSprite.Active = game.app.WindowedMode ? false : true;
  game.screen.GameRunning = true;
  if (game.app.GameMode == kModeFrantic || game.app.GameMode == kModeArcade) SetModeTimers(game, true);
  PlaySound(game.sounds, ModeMusic(game.app.GameMode));
  game.screen.LastCardInterface = ifGame;
}

void Enter(Game& game, InterfaceId id) {
  ScreenState& screen = game.screen;
  switch (id) {
    case ifGame:
      EnterGame(game);
      break;
    case ifHelp:
      PlaySound(game.sounds, kSlotSlideIn);
      screen.HelpShown = true;
      break;
    case ifHighScores:
      screen.HighScoresShown = true;
      break;
    case ifRecords:
      EnterRecords(game);
      break;
    case ifStartup:
      screen.PanelState[ifStartup] = kPanelOpening;
      PlaySound(game.sounds, kSlotSlideIn);
      StopSound(game.sounds, kSlotAlarm);
      SetWarningGlow(game, false);  // the flag too: a paused Arcade game checks it on resuming
      PlaySound(game.sounds, kSlotMusicMenu);
      ReadStoredChoices(game);  // the start-up menu shows the stored choice again
      EndGameRecord(game);      // a game left without a filing (no move made) ends here
      Game_Reset(game);
      CenterPointerOn(game, game.ui.regions.StartupRects[kStartupPlayNow]);
      break;
    case ifOptions:
      StopSound(game.sounds, kSlotAlarm);
      PlaySound(game.sounds, kSlotSlideIn);
      PlaySound(game.sounds, kSlotMusicMenu);
      screen.PanelState[ifOptions] = kPanelOpening;
      InitVolumeSliders(game);
      break;
    case ifPlayers:
      PlaySound(game.sounds, kSlotSlideIn);
      screen.PanelState[ifPlayers] = kPanelOpening;
      LoadPlayers(game);
      CenterPointerOn(game, game.ui.regions.PlayersRects[kPlayersOk]);
      break;
    case ifNewPlayer:
      PlaySound(game.sounds, kSlotSlideIn);
      PlaySound(game.sounds, kSlotMusicMenu);
      game.ui.NewPlayerName.clear();
      break;
    case ifGameOver:
      SetModeTimers(game, false);
      SetWarningGlow(game, false);
      game.res.GameOverSprite.Active = true;
      screen.GameRunning = false;
      HighScore_Check(game);
      if (game.app.WindowedMode) KillMouse(game);
      break;
    case ifGetReady:
      PlaySound(game.sounds, ModeMusic(game.app.GameMode));
      if (game.app.GameMode == kModeArcade) {
        game.state.TitleBobY = 0;
        screen.LastCardInterface = ifGetReady;
      } else {
        AddPopUpText(game, _("Go!"), kGoTextX, static_cast<float>(game.app.BoardCenterY), kGoTextEffect, kGoTextColor);
        PlaySound(game.sounds, kSlotReady);
        SetActiveInterface(game, ifGame);
      }
      break;
    case ifLevelComplete: {
      screen.LastCardInterface = ifLevelComplete;
      const auto& words = game.app.PraiseWords;
      if (!words.empty()) {
        const int16_t k = RandomInt(game.random, 1, static_cast<int16_t>(words.size()));
        screen.PraiseText = words[static_cast<size_t>(k - 1)];
      }
      game.state.TitleBobY = 0;
      StopSound(game.sounds, kSlotAlarm);
      SetWarningGlow(game, false);
      break;
    }
    case ifSelectGame:
      BuildSelectGame(game);
      game.state.TitleBobY = 0;
      break;
    case ifStartTutorial:
      StartTutorial(game);  // enters ifGame itself
      if (game.state.TutorialRunning) CenterPointerOn(game, TutorialPointerSpot(game));
      PlaySound(game.sounds, kSlotSlideIn);
      break;

    default:
      break;
  }
}

}  // namespace

void SetActiveInterface(Game& game, InterfaceId id) {
  Guard(game.log, "SetActiveInterface", [&] {
    game.pictureChanged = true;
    ScreenState& screen = game.screen;
    Resources& r = game.res;
    screen.HelpShown = false;
    screen.HighScoresShown = false;
    screen.RecordsShown = false;
    game.state.ShowingFinalScore = false;
    r.GameOverSprite.Active = false;
    r.PointerSprite.Active = true;
    r.HighlightSprite.Active = false;
    r.HighlightSprite.FrameCurrent = 0;
    r.HighlightSprite.Region_HighLight = 0;
    r.HighlightSprite.Region_MouseDown = 0;
    if (!game.state.TutorialRunning) r.SelectionSprite.Active = false;
    r.SelectionSprite.FrameCurrent = kSelectionFrame;
    r.SelectionSprite.Region_HighLight = 0;
    r.SelectionSprite.Region_MouseDown = 0;
    if (IsZoomingPanel(screen.ActiveInterface)) {
      screen.PanelState[screen.ActiveInterface] = kPanelClosing;
      PlaySound(game.sounds, kSlotSlideOut);
      screen.PreviousInterface = screen.ActiveInterface;
    }
    screen.ActiveInterface = id;
    Enter(game, id);
  });
}

}  // namespace flumox
