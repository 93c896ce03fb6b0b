// SPDX-License-Identifier: GPL-3.0-or-later
// Switching window modes rebuilds the device's sprites; the game's state rides through untouched.
#include "app/window_modes.h"

#include <charconv>
#include <string>

#include "app/startup.h"
#include "core/guard.h"
#include "gfx/render_setup.h"
#include "platform/window_size.h"
#include "state/game.h"
#include "ui/message_box.h"
#include "ui/mouse_input.h"
#include "ui/regions.h"
#include "ui/screen_options.h"

namespace flumox {
namespace {

// The log gives sizes in twips as well, the unit the window sizes were once set in.
constexpr int32_t kTwipsPerPixel = 15;
// Leaving full screen is done twice: the first pass can leave the window where the full-screen
// display had it, and the second puts it back in its place.
constexpr int kWindowedPasses = 2;
// The windowed size the player chose by resizing, kept beside "Windowed".
constexpr const char* kWindowWidthKey = "WindowWidth";
constexpr const char* kWindowHeightKey = "WindowHeight";

void StoreWindowed(Game& game, bool windowed) {
  game.stores.GameData.SaveSetting(kOptionsSection, "Windowed", Value::Boolean(windowed));
}

int32_t StoredLong(Game& game, const char* key) {
  const std::string text = game.stores.GameData.GetSetting(kOptionsSection, key, Value::Long(0));
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

}  // namespace

void ReadChosenWindowSize(Game& game) {
  Guard(game.log, "ReadChosenWindowSize", [&] {
    auto* window = dynamic_cast<ResizableWindow*>(game.platform.window.get());
    const int32_t w = StoredLong(game, kWindowWidthKey), h = StoredLong(game, kWindowHeightKey);
    if (window != nullptr && w > 0 && h > 0) window->SetChosenSize(w, h);
  });
}

void StoreChosenWindowSize(Game& game) {
  Guard(game.log, "StoreChosenWindowSize", [&] {
    const auto* window = dynamic_cast<const ResizableWindow*>(game.platform.window.get());
    if (window == nullptr) return;
    const WindowSizes chosen = window->ChosenSize();
    if (chosen.clientWidth <= 0 || chosen.clientHeight <= 0) return;
    game.stores.GameData.SaveSetting(kOptionsSection, kWindowWidthKey, Value::Long(chosen.clientWidth));
    game.stores.GameData.SaveSetting(kOptionsSection, kWindowHeightKey, Value::Long(chosen.clientHeight));
  });
}

void ResizeWindowedForm(Game& game) {
  Guard(game.log, "ResizeWindowedForm", [&] {
    WriteToLog(game.log, "ResizeWindowedForm");
    Window& window = *game.platform.window;
    const WindowSizes s = window.Sizes();
    WriteToLog(game.log, "lngClientWidth = " + std::to_string(s.clientWidth));
    WriteToLog(game.log, "lngClientHeight = " + std::to_string(s.clientHeight));
    WriteToLog(game.log, "lngWindowWidth = " + std::to_string(s.outerWidth));
    WriteToLog(game.log, "lngWindowHeight = " + std::to_string(s.outerHeight));
    const int32_t width = kScreenWidth + s.outerWidth - s.clientWidth;
    const int32_t height = kScreenHeight + s.outerHeight - s.clientHeight;
    WriteToLog(game.log, "frmmain.width = " + std::to_string(width * kTwipsPerPixel));
    WriteToLog(game.log, "frmmain.height = " + std::to_string(height * kTwipsPerPixel));
    window.CenterOnScreen();
  });
}

void RestoreDeviceObjects(Game& game) {
  Guard(game.log, "RestoreDeviceObjects", [&] {
    RenderSetup& setup = game.renderSetup;
    setup.DisplayFormat = game.platform.render->DesktopMode(setup.AdapterIndex).format;
    if (setup.PresentParams.Windowed) ResizeWindowedForm(game);
    WriteToLog(game.log, "In InitGeometry");
    // Textures survive the reset and sprites hold nothing of the device, so they are kept as
    // they are: made again, every box, panel, card and pointer would fall back to its first
    // place and look (a box up at the switch would lose its text and buttons).
    InitVolumeSliders(game);
    BuildRegions(game);
  });
}

void SwitchWindowMode(Game& game) {
  Guard(game.log, "SwitchWindowMode", [&] {
    AppState& app = game.app;
    if (app.WindowedMode) {
      WriteToLog(game.log, "====== Switching from Windowed To FullScreen =======");
      const bool reset = ResetFullScreen(game);
      app.WindowedMode = false;
      StoreWindowed(game, false);
      if (reset) RestoreDeviceObjects(game);
      // Windowed play hides the game's own pointer; full screen draws it.
      game.res.PointerSprite.Active = true;
      if (!InitMouse(game)) {
        EndForLostMouse(game);
        return;
      }
    } else {
      WriteToLog(game.log, "====== Switching from FullScreen To Windowed =======");
      for (int pass = 0; pass < kWindowedPasses; ++pass) {
        const bool reset = ResetWindowed(game);
        app.WindowedMode = true;
        if (!reset) {
          game.res.PointerSprite.Active = true;
          // The window's own pointer events drive a windowed game, so the captured mouse goes;
          // held on, it would keep them from the game while nothing polls it.
          KillMouse(game);
          ShowMessageBox(game, "Your video card will not support " + app.GameTitle + " in 'Windowed' mode.",
                         kMsgTypeOk);
          return;
        }
        StoreWindowed(game, true);
        KillMouse(game);
        RestoreDeviceObjects(game);
      }
    }
    InitVolumeSliders(game);
    SetChecks(game);
    game.res.WarningGlow.Active = game.state.WarningGlowOn;  // the rebuilt sprite takes back its visibility
  });
}

}  // namespace flumox
