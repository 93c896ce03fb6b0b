// SPDX-License-Identifier: GPL-3.0-or-later
// Panels grow from the board's centre and shrink back into it when left.
#include "ui/interface_render.h"

#include <algorithm>
#include <cmath>

#include "gfx/sprite_render.h"
#include "state/game.h"
#include "core/guard.h"
#include "ui/game_panels.h"
#include "ui/highlight.h"
#include "ui/message_box.h"
#include "ui/mouse_input.h"
#include "ui/screen_options.h"
#include "ui/screen_players.h"
#include "ui/screen_select_game.h"

namespace flumox {
namespace {

constexpr int32_t kFullPanel = 256;
constexpr float kZoomStep = 16;

struct PanelPair {
  cSprite* panel;
  cSprite* overlay;
};

bool IsZoomingPanel(int16_t id) { return id == ifStartup || id == ifOptions || id == ifPlayers; }

PanelPair PairOf(Game& game, int16_t id) {
  Resources& r = game.res;
  switch (id) {
    case ifStartup: return {&r.StartupPanel, &r.StartupOverlay};
    case ifOptions: return {&r.OptionsPanel, &r.OptionsOverlay};
    default: return {&r.PlayersPanel, &r.PlayersOverlay};
  }
}

void PlacePanel(Game& game, int16_t id, int32_t size) {
  const PanelPair pair = PairOf(game, id);
  for (cSprite* s : {pair.panel, pair.overlay}) {
    s->Width = s->Height = static_cast<float>(size);
    s->LocationX = static_cast<int32_t>(std::nearbyint(game.app.BoardCenterX - size / 2.0));
    s->LocationY = static_cast<int32_t>(std::nearbyint(game.app.BoardCenterY - size / 2.0));
    s->SetVertexes(game.log);
  }
}

void Draw(Game& game, const cSprite& s) { Render(s, *game.platform.render, game.log); }

void ButtonImage(Game& game) {
  if (game.res.HighlightSprite.Active) RenderButtonImage(game);
}

}  // namespace

void UpdateActiveInterface(Game& game) {
  Guard(game.log, "UpdateActiveInterface", [&] {
    ScreenState& screen = game.screen;
    const auto step = static_cast<int32_t>(std::nearbyint(kZoomStep * game.clock.TimeScale));
    const int16_t a = screen.ActiveInterface;
    if (IsZoomingPanel(a) && screen.PanelState[a] == kPanelOpening) {
      game.pictureChanged = true;
      int32_t& size = screen.PanelSize[a];
      if (size > kFullPanel - 1) {
        size = kFullPanel;
        screen.PanelState[a] = kPanelIdle;
      } else {
        size = std::min(size + step, kFullPanel);
        PlacePanel(game, a, size);
      }
    }
    const int16_t p = screen.PreviousInterface;
    if (IsZoomingPanel(p) && screen.PanelState[p] == kPanelClosing) {
      game.pictureChanged = true;
      int32_t& size = screen.PanelSize[p];
      if (size < 1) {
        size = 0;
        screen.PanelState[p] = kPanelIdle;
      } else {
        size = std::max(size - step, 0);
        PlacePanel(game, p, size);
      }
    }
  });
}

void DrawClosingPanel(Game& game) {
  const int16_t p = game.screen.PreviousInterface;
  if (!IsZoomingPanel(p) || game.screen.PanelState[p] != kPanelClosing) return;
  const PanelPair pair = PairOf(game, p);
  Draw(game, *pair.panel);
  Draw(game, *pair.overlay);
}

void UpdateInterface(Game& game) {
  Guard(game.log, "UpdateInterface", [&] {
    const int16_t a = game.screen.ActiveInterface;
    switch (a) {
      case ifOptions:
        if (game.screen.PanelState[a] == kPanelIdle) SetChecks(game);
        break;
      case ifNewPlayer:
        PlaceNewPlayerName(game);
        break;
      case ifGetReady:
        BobCardTitle(game);
        break;
      case ifLevelComplete:
        if (game.app.WindowedMode) KillMouse(game);
        BobCardTitle(game);
        break;
      case ifSelectGame:
        UpdateSelectGame(game);
        break;
      default:
        break;
    }
  });
}

void RenderInterface(Game& game) {
  Guard(game.log, "RenderInterface", [&] {
    Resources& r = game.res;
    const int16_t a = game.screen.ActiveInterface;
    const bool idle = game.screen.PanelState[a] == kPanelIdle;
    switch (a) {
      case ifGame:
      case ifHelp:
      case ifHighScores:
      case ifRecords:
        ButtonImage(game);
        break;
      case ifStartup:
        Draw(game, r.StartupPanel);
        if (idle) ButtonImage(game);
        Draw(game, r.StartupOverlay);
        break;
      case ifOptions:
        Draw(game, r.OptionsPanel);
        if (idle) ButtonImage(game);
        Draw(game, r.OptionsOverlay);
        if (idle) {
          DrawChecks(game);
          RenderSliderKnobs(game);
        }
        break;
      case ifPlayers:
        Draw(game, r.PlayersPanel);
        if (idle) {
          ButtonImage(game);
          if (r.SelectionSprite.Active) Draw(game, r.SelectionSprite);
        }
        Draw(game, r.PlayersOverlay);
        if (idle) DrawPlayerNames(game);
        break;
      case ifNewPlayer:
        Draw(game, r.NewPlayerPanel);
        ButtonImage(game);
        Draw(game, r.NewPlayerOverlay);
        DrawNewPlayerName(game);
        break;
      case ifGetReady:
        DrawLevelStart(game);
        ButtonImage(game);
        break;
      case ifLevelComplete:
        DrawLevelComplete(game);
        ButtonImage(game);
        break;
      case ifSelectGame:
        RenderSelectGame(game);
        break;
      default:
        break;
    }
    if (game.ui.box.MessageBoxShown) DrawMessageBox(game);
    Draw(game, r.MenuBarOverlay);
  });
}

}  // namespace flumox
