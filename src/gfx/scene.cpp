// Frame composition.
#include "gfx/scene.h"

#include <cstdint>
#include <string>

#include "app/game.h"
#include "app/guard.h"
#include "board/tile_motion.h"
#include "gfx/render_setup.h"
#include "gfx/scene_layers.h"
#include "ui/game_panels.h"
#include "ui/interface_render.h"
#include "ui/status_labels.h"

namespace flumox {
namespace {

constexpr uint32_t kClearColor = 0x000000;

void DrawFrameRate(Game& game) {
  RenderDevice& device = *game.platform.render;
  const std::string text = "Current Frame Rate: " + std::to_string(game.clock.FramesPerSecond);
  // Centred in the frame-rate rectangle at its top; the font is about 6 px a character.
  const Rect& r = game.res.FrameRateRect;
  // For example, "Current Frame Rate: 60" has 22 characters, giving about 132 px. In a 200 px wide
  // rectangle, the text starts at left + 34.
  const int32_t approxWidth = static_cast<int32_t>(text.size()) * 6;
  device.DrawText(game.res.FrameRateFont, text, r.left + (r.Width() - approxWidth) / 2, r.top,
                  kFrameRateTextColor);
}

// Per-frame updates, then every layer in its fixed order: later layers cover earlier ones.
void RenderSprites(Game& game) {
  Guard(game.log, "RenderSprites", [&] {
    Resources& r = game.res;
    r.MainOverlay.Render(*game.platform.render, game.log);
    r.MainTitle.Render(*game.platform.render, game.log);
    // A game pause stops every update. A menu pause stops only the board animation, while the
    // interface and pop-up texts still update.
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
    DrawBar(game);
    // The select-game screen shows the next-piece preview in place of the board layers.
    if (game.screen.ActiveInterface == ifSelectGame) {
      game.board.NextPreview.Render(*game.platform.render, game.log);
    } else {
      RenderSparkles(game);
      RenderMouseArrows(game);
      RenderTrails(game);
      RenderTiles(game);
      RenderShooters(game);
    }
    RenderFallingTiles(game);
    RenderPopUpTexts(game);
    RenderInterface(game);
    DrawScore(game);
    RenderStatusLabels(game);
    DrawCounter(game);
    RenderGameOver(game);
    DrawFinalScore(game);
    DrawPauseState(game);
    DrawPointer(game);
  });
}

}  // namespace

bool CheckDevice(Game& game) {
  RenderDevice& device = *game.platform.render;
  // Lost releases the mouse and skips the frame. NeedsReset resets the device and still lets this
  // frame be drawn.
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

void RenderScene(Game& game) {
  Guard(game.log, "RenderScene", [&] {
    // Nothing is cleared or presented while the device is lost or the window is minimised.
    if (!CheckDevice(game)) return;
    if (game.app.Minimized || game.platform.window->IsMinimized()) return;
    RenderDevice& device = *game.platform.render;
    device.Clear(kClearColor);
    device.BeginScene();
    DrawBoardBackdrop(game);
    game.res.Background.Render(device, game.log);
    RenderSprites(game);
    if (game.app.ShowFrameRate) DrawFrameRate(game);
    device.EndScene();
    device.Present();
  });
}

}  // namespace flumox
