// SPDX-License-Identifier: GPL-3.0-or-later
// The full-screen pointer is ours to keep: the device reports motion, we keep the position.
#include "ui/mouse_input.h"

#include <algorithm>
#include <cmath>

#include "state/game.h"
#include "core/guard.h"
#include "ui/dispatch.h"

namespace flumox {
namespace {

constexpr int32_t kFirstDeviceButton = 0;

}  // namespace

int32_t LeftButton(const Game& game) { return game.app.WindowedMode ? kLeftButton : kFirstDeviceButton; }

bool InitMouse(Game& game) {
  bool ok = Guard(game.log, "InitMouse", [&] {
    MouseDevice* device = game.platform.mouse.get();
    if (!device) Raise(kErrObjectNotSet);
    device->Release();
    if (!device->Acquire()) Raise(kErrObjectNotSet, "The mouse could not be captured");
    game.ui.objMouse.emplace();
  });
  game.app.ReacquireMouse = !ok;
  return ok;
}

void KillMouse(Game& game) {
  Guard(game.log, "frmMain.KillMouse", [&] {
    if (!game.ui.objMouse) return;
    if (game.platform.mouse) game.platform.mouse->Release();
    game.ui.objMouse.reset();
    game.platform.window->ShowCursor(true);
  });
}

void Check_Mouse(Game& game, int32_t screenWidth, int32_t screenHeight) {
  if (!game.ui.objMouse || !game.platform.mouse) return;
  MouseState state;
  // A device that has lost its capture gives no events this frame; the next poll tries again.
  if (!game.platform.mouse->Read(state)) return;
  MouseObject& m = *game.ui.objMouse;
  // While a replay plays, the pointer on the board is the recording's: motion moves nothing.
  if (!game.replay.playing) {
    m.StateX = state.dx;
    m.StateY = state.dy;
    m.lMouseX = std::clamp(m.lMouseX + state.dx, 0, screenWidth - 1);
    m.lMouseY = std::clamp(m.lMouseY + state.dy, 0, screenHeight - 1);
    if (m.lMouseX != m.reportedX || m.lMouseY != m.reportedY) {
      m.reportedX = m.lMouseX;
      m.reportedY = m.lMouseY;
      game.hooks.PassInput(game, {.item = ReplayItem::MouseMove, .a = m.lMouseX, .b = m.lMouseY});
    }
  }
  for (size_t i = 0; i < state.buttons.size(); ++i) {
    // A handler may have released the mouse (Options, Exit): stop reading its old bytes.
    if (!game.ui.objMouse) return;
    MouseObject& now = *game.ui.objMouse;
    const bool down = state.buttons[i] != 0;
    if (down == (now.buttons[i] != 0)) continue;
    now.buttons[i] = state.buttons[i];
    // Numbered from 1 (left), as the window numbers its buttons.
    game.hooks.PassInput(game, {.item = down ? ReplayItem::MouseDown : ReplayItem::MouseUp,
                                .a = static_cast<int32_t>(i) + 1});
    if (game.app.Ended) return;
  }
}

void CenterPointerOn(Game& game, const Rect& rect) {
  Guard(game.log, "CenterPointerOn", [&] {
    const auto cx = static_cast<int32_t>(std::nearbyint(rect.left + (rect.right - rect.left) / 2.0));
    const auto cy = static_cast<int32_t>(std::nearbyint(rect.top + (rect.bottom - rect.top) / 2.0));
    if (!game.app.WindowedMode) {
      if (!game.ui.objMouse) return;
      MouseObject& m = *game.ui.objMouse;
      m.lMouseX = cx - m.StateX;
      m.lMouseY = cy - m.StateY;
      // The hidden system pointer goes along, so a pointer that is placed rather than moved
      // (a tablet, a remote desktop) goes on from where the game's pointer now is.
      game.platform.window->WarpPointer(m.lMouseX, m.lMouseY);
      DispatchMouseMove(game, m.lMouseX, m.lMouseY);
    } else {
      game.platform.window->WarpPointer(cx, cy);
    }
  });
}

void PollMouse(Game& game) {
  if (game.app.WindowedMode) return;
  if (!game.ui.objMouse && !game.app.ReacquireMouse) return;
  if (game.app.ReacquireMouse) InitMouse(game);
  Check_Mouse(game, kScreenWidth, kScreenHeight);
}

}  // namespace flumox
