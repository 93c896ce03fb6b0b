// SPDX-License-Identifier: GPL-3.0-or-later
// Panels grow from the board's centre and shrink back into it when left.
#include "ui/interface_render.h"

#include <algorithm>
#include <cmath>

#include "gfx/sprite_render.h"
#include "state/game.h"
#include "core/guard.h"
#include "ui/message_box.h"
#include "ui/screen_table.h"

namespace flumox {
namespace {

// Zooms the active screen's panel out from the board's centre and shrinks the previous screen's
// panel back in, stepping both by an amount scaled by the frame clock. The panel and its overlay
// are recentred on every step. The remaining entry points call the hooks of the active screen's
// table entry and skip any hook that is null. Any zoom in progress sets pictureChanged so the
// frame is redrawn.
constexpr int32_t kFullPanel = 256;
constexpr float kZoomStep = 16;

void PlacePanel(Game& game, const PanelSprites& pair, int32_t size) {
  for (cSprite* s : {pair.panel, pair.overlay}) {
    s->Width = s->Height = static_cast<float>(size);
    // Halving in floating point keeps odd sizes centred, rounded by nearbyint.
    s->LocationX = static_cast<int32_t>(std::nearbyint(game.app.BoardCenterX - size / 2.0));
    s->LocationY = static_cast<int32_t>(std::nearbyint(game.app.BoardCenterY - size / 2.0));
    s->SetVertexes(game.log);
  }
}

void Draw(Game& game, const cSprite& s) { Render(s, *game.platform.render, game.log); }

void Run(Game& game, void (*step)(Game&)) {
  // A screen without this hook simply does nothing here.
  if (step) step(game);
}

}  // namespace

void UpdateActiveInterface(Game& game) {
  Guard(game.log, "UpdateActiveInterface", [&] {
    ScreenState& screen = game.screen;
    // The step is 16 at TimeScale 1 and 8 at 0.5, rounded to the nearest whole pixel.
    const auto step = static_cast<int32_t>(std::nearbyint(kZoomStep * game.clock.TimeScale));
    const InterfaceId a = screen.ActiveInterface;
    if (const auto panel = ScreenOf(a).panel; panel && screen.PanelState[a] == kPanelOpening) {
      game.pictureChanged = true;
      int32_t& size = screen.PanelSize[a];
      // Growing from 0 by 16 reaches 256 after 16 frames. Only the next frame sees it full and
      // marks the panel idle.
      if (size > kFullPanel - 1) {
        size = kFullPanel;
        screen.PanelState[a] = kPanelIdle;
      } else {
        size = std::min(size + step, kFullPanel);
        PlacePanel(game, panel(game), size);
      }
    }
    const InterfaceId p = screen.PreviousInterface;
    // The previous panel is checked separately, so one panel opening and another closing can both
    // animate in the same frame.
    if (const auto panel = ScreenOf(p).panel; panel && screen.PanelState[p] == kPanelClosing) {
      game.pictureChanged = true;
      int32_t& size = screen.PanelSize[p];
      if (size < 1) {
        size = 0;
        screen.PanelState[p] = kPanelIdle;
      } else {
        size = std::max(size - step, 0);
        PlacePanel(game, panel(game), size);
      }
    }
  });
}

void DrawClosingPanel(Game& game) {
  const InterfaceId p = game.screen.PreviousInterface;
  const auto panel = ScreenOf(p).panel;
  // Only a panel that is still closing is drawn. The overlay is drawn after the panel so it lies
  // on top.
  if (!panel || game.screen.PanelState[p] != kPanelClosing) return;
  const PanelSprites pair = panel(game);
  Draw(game, *pair.panel);
  Draw(game, *pair.overlay);
}

void UpdateInterface(Game& game) {
  Guard(game.log, "UpdateInterface", [&] { Run(game, ActiveScreen(game).update); });
}

void DrawPage(Game& game) { Run(game, ActiveScreen(game).drawPage); }

void RenderInterface(Game& game) {
  Guard(game.log, "RenderInterface", [&] {
    Run(game, ActiveScreen(game).draw);
    // The message box comes after the screen's own drawing, and the menu bar overlay comes last so
    // it covers both.
    if (game.ui.box.MessageBoxShown) DrawMessageBox(game);
    Draw(game, game.res.MenuBarOverlay);
  });
}

void DrawPageOnTop(Game& game) { Run(game, ActiveScreen(game).drawOnTop); }

bool ScreenMovesOnItsOwn(const Game& game) { return ActiveScreen(game).movesOnItsOwn; }

bool BoardHidden(const Game& game) { return ActiveScreen(game).hidesBoard; }

}  // namespace flumox
