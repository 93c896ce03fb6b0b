// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer and key events go to the message box when it is up, else to the row of the screen that is up.
#include "ui/dispatch.h"

#include "state/game.h"
#include "core/guard.h"
#include "board/launchers.h"
#include "board/launching.h"
#include "flow/game_looks.h"
#include "core/random.h"
#include "storage/value.h"
#include "ui/key_navigation.h"
#include "ui/message_box.h"
#include "ui/mouse_input.h"
#include "ui/screen_game.h"
#include "ui/screen_table.h"

namespace flumox {
namespace {

constexpr int32_t kKeyF = 70, kKeyB = 66, kKeyL = 76;
constexpr int16_t kFirstBackdrop = 1, kLastBackdrop = 5;
constexpr int32_t kDebugLauncherTries = 37;

bool PointerIgnored(const Game& game) { return game.app.StartingUp || game.app.LoadingResources; }

void FireRandomLauncher(Game& game) {
  BoardState& board = game.board;
  if (board.ShotMoving || board.TilesGrowing) return;
  const auto count = static_cast<int16_t>(board.Shooters.Count());
  if (count == 0) return;
  for (int32_t attempt = 0; attempt < kDebugLauncherTries; ++attempt) {
    cSprite& launcher = board.Shooters.At(RandomInt(game.random, 1, count));
    if (!launcher.Active) continue;
    // Fired as a click would, but the launcher stays loaded.
    LaunchNewTile(game, static_cast<float>(launcher.LocationX), static_cast<float>(launcher.LocationY),
                  launcher.Tile_Color, launcher.Direction);
    return;
  }
}

}  // namespace

void DispatchMouseMove(Game& game, int32_t x, int32_t y) {
  Guard(game.log, "DispatchMouseMove", [&] {
    game.pictureChanged = true;
    if (PointerIgnored(game)) return;
    cSprite& pointer = game.res.PointerSprite;
    pointer.LocationX = x;
    pointer.LocationY = y;
    pointer.SetVertexes(game.log);
    if (game.ui.box.MessageBoxShown) {
      m_MouseMove_frmMessageBox(game, x, y);
      return;
    }
    if (const auto move = ActiveScreen(game).move) move(game, x, y);
  });
}

void DispatchMouseDown(Game& game, int32_t button) {
  Guard(game.log, "DispatchMouseDown", [&] {
    game.pictureChanged = true;
    game.ui.ButtonHeld = true;
    if (game.ui.box.MessageBoxShown) {
      m_MouseDown_frmMessageBox(game, button);
      return;
    }
    if (const auto down = ActiveScreen(game).down) down(game, button);
  });
}

void DispatchMouseUp(Game& game, int32_t button) {
  Guard(game.log, "DispatchMouseUp", [&] {
    game.pictureChanged = true;
    game.ui.ButtonHeld = false;
    if (game.ui.box.MessageBoxShown)
      m_MouseUp_frmMessageBox(game, button);
    else if (const auto up = ActiveScreen(game).up)
      up(game, button);
    // A release ends the press wherever it lands: a press kept on would let a later release
    // over that button act, though the press in between went to a launcher.
    game.res.HighlightSprite.Region_MouseDown = 0;
  });
}

void HandleKeyDown(Game& game, int32_t key, int32_t) {
  Guard(game.log, "HandleKeyDown", [&] {
    if (game.app.StartingUp) return;
    if (game.state.ShowingFinalScore) {
      AskPlayAgain(game);
      return;
    }
    MessageBoxState& box = game.ui.box;
    if (box.MessageBoxShown && box.MessageBoxType == kMsgTypeOk && key == kKeyEnter) {
      box.MessageResult = kMsgResultOk;
      return;
    }
    if (key == kKeyAlt) return;
    if (box.MessageBoxShown && NavigateMessageBox(game, key)) return;
    const ScreenRow& screen = ActiveScreen(game);
    if (screen.back && key == kKeyEscape) {
      screen.back(game);
      return;
    }
    if (const auto screenKey = screen.key) {
      screenKey(game, key);
      return;
    }
    if (!box.MessageBoxShown) NavigateScreen(game, key);
  });
}

bool HandleWindowModeKey(Game& game, int32_t key, int32_t shift) {
  const bool modeKey = key == kKeyF11 || (key == kKeyEnter && (shift & kModAlt) != 0);
  if (!modeKey) return false;
  // Swallowed even while starting up, so it never reaches the design's keys as an Enter.
  if (!game.app.StartingUp && !game.app.LoadingResources) game.hooks.SwitchWindowMode(game);
  return true;
}

void HandlePadButton(Game& game, int32_t button) {
  switch (button) {
    case kPadUp: HandleKeyDown(game, kKeyUp, 0); return;
    case kPadDown: HandleKeyDown(game, kKeyDown, 0); return;
    case kPadLeft: HandleKeyDown(game, kKeyLeft, 0); return;
    case kPadRight: HandleKeyDown(game, kKeyRight, 0); return;
    case kPadA: HandleKeyDown(game, kKeySpace, 0); return;
    case kPadB:
      // Exactly what the Esc key sends: the key and the control character it types.
      HandleKeyDown(game, kKeyEscape, 0);
      HandleKeyPress(game, kKeyEscape);
      return;
    default: return;
  }
}

void HandleDebugKeys(Game& game, int32_t key) {
  Guard(game.log, "HandleDebugKeys", [&] {
    if (!game.ui.DebugKeys || game.screen.ActiveInterface != ifStartup) return;
    switch (key) {
      case kKeyF:
        game.app.ShowFrameRate = !game.app.ShowFrameRate;
        game.stores.Debug.SaveSetting("Options", "FrameRate", game.app.ShowFrameRate ? "True" : "False");
        break;
      case kKeyB:
        SetBackdrop(game, RandomInt(game.random, kFirstBackdrop, kLastBackdrop));
        break;
      case kKeyL:
        FireRandomLauncher(game);
        break;
      default:
        break;
    }
  });
}

void HandleKeyPress(Game& game, int32_t character) {
  Guard(game.log, "HandleKeyPress", [&] {
    if (game.app.StartingUp) return;
    if (const auto typed = ActiveScreen(game).typed) typed(game, character);
  });
}

}  // namespace flumox
