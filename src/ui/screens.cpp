// Leaving a screen and entering the next: panels, music, pointer and the game's timers.
#include "ui/screens.h"

#include "app/game.h"
#include "app/guard.h"
#include "board/match_finding.h"
#include "gfx/fixed_sprites.h"

namespace flumox {
namespace {

constexpr int16_t kSelectionFrame = 2;
constexpr float kGoTextX = 200;
constexpr int16_t kGoTextEffect = 2;  // bobs
constexpr int32_t kGoTextColor = 0xFFFF00;

bool IsZoomingPanel(int16_t id) { return id == ifStartup || id == ifOptions || id == ifPlayers; }

int16_t ModeMusic(int16_t mode) {
  switch (mode) {
    case 1: return kSlotMusicFrantic;
    case 2: return kSlotMusicArcade;
    default: return kSlotMusicPuzzle;
  }
}

void EnterGame(Game& game) {
  game.res.PointerSprite.Active = game.app.WindowedMode ? false : true;
  game.screen.GameRunning = true;
  PlaySound(game.sounds, ModeMusic(game.app.GameMode));
  game.screen.LastCardInterface = ifGame;
}

void Enter(Game& game, int16_t id) {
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
    case ifStartup:
      screen.PanelState[ifStartup] = kPanelOpening;
      PlaySound(game.sounds, kSlotSlideIn);
      StopSound(game.sounds, kSlotAlarm);
      game.res.WarningGlow.Active = false;
      PlaySound(game.sounds, kSlotMusicMenu);
      break;
    case ifOptions:
      StopSound(game.sounds, kSlotAlarm);
      PlaySound(game.sounds, kSlotSlideIn);
      PlaySound(game.sounds, kSlotMusicMenu);
      screen.PanelState[ifOptions] = kPanelOpening;
      break;
    case ifPlayers:
      PlaySound(game.sounds, kSlotSlideIn);
      screen.PanelState[ifPlayers] = kPanelOpening;
      break;
    case ifNewPlayer:
      PlaySound(game.sounds, kSlotSlideIn);
      PlaySound(game.sounds, kSlotMusicMenu);
      break;
    case ifGameOver:
      game.res.WarningGlow.Active = false;
      game.res.GameOverSprite.Active = true;
      screen.GameRunning = false;
      if (game.app.WindowedMode && game.platform.mouse) game.platform.mouse->Release();
      break;
    case ifGetReady:
      PlaySound(game.sounds, ModeMusic(game.app.GameMode));
      if (game.app.GameMode == 2) {
        screen.LastCardInterface = ifGetReady;
      } else {
        AddPopUpText(game, "Go!", kGoTextX, static_cast<float>(game.app.BoardCenterY), kGoTextEffect, kGoTextColor);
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
      StopSound(game.sounds, kSlotAlarm);
      game.res.WarningGlow.Active = false;
      break;
    }
    case ifSelectGame:
      BuildSelectGame(game);
      break;
    default:
      break;
  }
}

}  // namespace

void SetActiveInterface(Game& game, int16_t id) {
  Guard(game.log, "SetActiveInterface", [&] {
    ScreenState& screen = game.screen;
    Resources& r = game.res;
    screen.HelpShown = false;
    screen.HighScoresShown = false;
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
