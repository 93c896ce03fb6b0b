// SPDX-License-Identifier: GPL-3.0-or-later
// Frame composition.
#include "scene/scene.h"

#include <cstdint>
#include <string>

#include "board/tile_motion.h"
#include "core/guard.h"
#include "gfx/bitmap_text.h"
#include "gfx/render_setup.h"
#include "gfx/sprite_render.h"
#include "scene/scene_layers.h"
#include "state/game.h"
#include "ui/game_panels.h"
#include "ui/interface_render.h"
#include "ui/status_labels.h"
#include "ui/tutorial_box.h"
#include "core/words.h"

namespace flumox {

// Along the board's top edge while a replay is watched: it is not the player's game.
constexpr const char* kWatchingLine = N_("Replay - a key or a click returns to your records");
constexpr int32_t kWatchingX = 410, kWatchingY = 16, kWatchingColor = 0xFFFF00;

namespace {

constexpr uint32_t kClearColor = 0x000000;

void DrawFrameRate(Game& game) {
  RenderDevice& device = *game.platform.render;
  const std::string text = Fill(_("Current Frame Rate: {1}"), {std::to_string(game.clock.FramesPerSecond)});
  // Centred in the frame-rate rectangle at its top.
  const Rect& r = game.res.FrameRateRect;
  const int32_t width = device.TextWidth(game.res.FrameRateFont, text);
  device.DrawText(game.res.FrameRateFont, text, r.left + (r.Width() - width) / 2, r.top, kFrameRateTextColor);
}

// Every layer in its fixed order: later layers cover earlier ones. Moves nothing on.
void RenderSprites(Game& game) {
  Guard(game.log, "RenderSprites", [&] {
    Resources& r = game.res;
    Render(r.MainOverlay, *game.platform.render, game.log);
    Render(r.MainTitle, *game.platform.render, game.log);
    if (!game.screen.GamePaused) DrawClosingPanel(game);
    DrawBar(game);
    if (BoardHidden(game)) {
      Render(game.board.NextPreview, *game.platform.render, game.log);
    } else {
      RenderSparkles(game);
      RenderMouseArrows(game);
      RenderTrails(game);
      RenderTiles(game);
      RenderShooters(game);
    }
    RenderFallingTiles(game);
    DrawPage(game);
    RenderPopUpTexts(game);
    RenderInterface(game);
    DrawScore(game);
    RenderStatusLabels(game);
    DrawCounter(game);
    RenderGameOver(game);
    DrawPageOnTop(game);
    DrawFinalScore(game);
    DrawPauseState(game);
    if (game.state.TutorialRunning) DrawTutorial(game);
    if (game.replay.watching) DrawBitMapText(game, _(kWatchingLine), kWatchingX, kWatchingY, kAlignCenter, kWatchingColor);
    DrawPointer(game);
  });
}

}  // namespace

bool CheckDevice(Game& game) {
  RenderDevice& device = *game.platform.render;
  switch (device.TestCooperativeLevel()) {
    case CooperativeLevel::Lost:
      if (game.platform.mouse) game.platform.mouse->Release();
      return false;
    case CooperativeLevel::NeedsReset:
      ResetDevice(game);
      return true;
    case CooperativeLevel::Ok:
      break;
  }
  return true;
}

namespace {

// While a screen that animates on its own or a moving picture is up, every frame counts as
// changed.
bool FrameMovesOnItsOwn(const Game& game) {
  return ScreenMovesOnItsOwn(game) || game.state.ShowingFinalScore || game.state.TutorialRunning ||
         game.state.ScriptedPlay || game.res.WarningGlow.Active;
}

}  // namespace

// In the order of the layers each step belongs to, so each sees what the steps before it left.
void UpdateScene(Game& game) {
  Guard(game.log, "UpdateScene", [&] {
    if (FrameMovesOnItsOwn(game)) game.pictureChanged = true;
    UpdateBoardBackdrop(game);
    if (!game.screen.GamePaused) {
      if (!game.screen.MenuPaused) {
        UpdateTiles(game);
        AnimateShooters(game);
        AnimateSparkles(game);
        UpdateTrails(game);
      }
      UpdateActiveInterface(game);
      UpdatePopUpTexts(game);
    }
    UpdateBar(game);
    UpdateInterface(game);
    UpdateCounter(game);
    UpdateFinalScore(game);
    if (game.state.TutorialRunning) UpdateTutorial(game);
    // A step above may have brought up something that moves on its own.
    if (FrameMovesOnItsOwn(game)) game.pictureChanged = true;
  });
}

void DrawScene(Game& game) {
  Guard(game.log, "DrawScene", [&] {
    RenderDevice& device = *game.platform.render;
    device.Clear(kClearColor);
    device.BeginScene();
    game.res.DrawnTexts.clear();
    DrawBoardBackdrop(game);
    Render(game.res.Background, device, game.log);
    RenderSprites(game);
    if (game.app.ShowFrameRate) DrawFrameRate(game);
    device.EndScene();
    device.Present();
  });
}

void RenderScene(Game& game) {
  Guard(game.log, "RenderScene", [&] {
    if (!CheckDevice(game)) return;
    if (game.app.Minimized || game.platform.window->IsMinimized()) return;
    UpdateScene(game);
    if (!game.drawFrames) return;
    RenderDevice& device = *game.platform.render;
    if (!game.pictureChanged && !device.NeedsFrame()) {
      // Nothing to draw; a device that checks its drawing still draws, to see that it is so.
      if (!game.checkUnmarked) return;
      device.ExpectSameFrame();
    }
    DrawScene(game);
    game.pictureChanged = false;
  });
}

}  // namespace flumox
