// SPDX-License-Identifier: GPL-3.0-or-later
// Window events as the game sees them: key codes, characters, pointer and window changes.
#pragma once

#include <cstdint>

namespace flumox {

enum class EventType : uint8_t {
  KeyDown,
  KeyUp,
  Char,
  MouseMove,
  MouseDown,
  MouseUp,
  Close,        // the window's own close command
  Minimized,    // minimised or hidden: nothing on screen to draw for
  Restored,
  FocusLost,    // another window has the keyboard
  FocusGained,
  PadButton,    // a game controller's button pressed; button holds kPadUp...
  DeviceReset,  // render targets were reset; the device needs restoring
};

// Mouse buttons in the window's numbering.
inline constexpr int32_t kLeftButton = 1;
inline constexpr int32_t kRightButton = 2;
inline constexpr int32_t kMiddleButton = 4;

// Game controller buttons, in the controller's standard layout (A is the lower face button).
enum PadButton : int32_t {
  kPadNone = 0,
  kPadUp,
  kPadDown,
  kPadLeft,
  kPadRight,
  kPadA,
  kPadB,
};

// Key codes the game tests for.
inline constexpr int32_t kKeyBackspace = 8;
inline constexpr int32_t kKeyEnter = 13;
inline constexpr int32_t kKeyShift = 16;
inline constexpr int32_t kKeyControl = 17;
inline constexpr int32_t kKeyAlt = 18;
inline constexpr int32_t kKeyEscape = 27;
inline constexpr int32_t kKeySpace = 32;
inline constexpr int32_t kKeyLeft = 37;
inline constexpr int32_t kKeyUp = 38;
inline constexpr int32_t kKeyRight = 39;
inline constexpr int32_t kKeyDown = 40;
inline constexpr int32_t kKeyN = 78;
inline constexpr int32_t kKeyY = 89;
inline constexpr int32_t kKeyF4 = 115;
inline constexpr int32_t kKeyF11 = 122;

// Modifier bits of Event::shift.
inline constexpr int32_t kModShift = 1;
inline constexpr int32_t kModCtrl = 2;
inline constexpr int32_t kModAlt = 4;

// The control character a key press also types in the window (backspace, tab, enter,
// escape), else 0; with Alt held it types nothing (Alt+Enter switches the window mode).
inline int32_t TypedControlChar(int32_t gameKey, int32_t modifiers) {
  constexpr int32_t kKeyTabCode = 9;
  if ((modifiers & kModAlt) != 0) return 0;
  switch (gameKey) {
    case kKeyBackspace:
    case kKeyTabCode:
    case kKeyEnter:
    case kKeyEscape: return gameKey;
    default: return 0;
  }
}

struct Event {
  EventType type = EventType::KeyDown;
  int32_t key = 0;     // key code (KeyDown/KeyUp) or character code (Char)
  int32_t button = 0;  // kLeftButton... for mouse events, kPadUp... for PadButton
  int32_t x = 0, y = 0;  // logical pixels for mouse events
  int32_t shift = 0;   // 1 shift, 2 ctrl, 4 alt
};

}  // namespace flumox
