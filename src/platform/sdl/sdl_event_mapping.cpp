// SPDX-License-Identifier: GPL-3.0-or-later
// Key codes follow the classic virtual-key numbering the game was written against.
#include "platform/sdl/sdl_event_mapping.h"

#include "platform/events.h"

namespace flumox {

namespace {

// These are the key codes that only GameKeyCode needs.
constexpr int32_t kKeyTab = 9;
constexpr int32_t kKeyPause = 19;
constexpr int32_t kKeyCapsLock = 20;
constexpr int32_t kKeyPageUp = 33;
constexpr int32_t kKeyPageDown = 34;
constexpr int32_t kKeyEnd = 35;
constexpr int32_t kKeyHome = 36;
constexpr int32_t kKeyInsert = 45;
constexpr int32_t kKeyDelete = 46;
constexpr int32_t kKeyDigit0 = 48;
constexpr int32_t kKeyLetterA = 65;
constexpr int32_t kKeyNumpad0 = 96;
constexpr int32_t kKeyF1 = 112;

}  // namespace

// SDL's keycodes for letters, digits and F1 to F12 are each contiguous, so each range maps by
// offset. For example, SDLK_c gives 65 + 2 = 67, and SDLK_F12 gives 112 + 11 = 123.
int32_t GameKeyCode(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return kKeyLetterA + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return kKeyDigit0 + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return kKeyF1 + (key - SDLK_F1);
  // SDL places keypad 0 after keypad 9, so only 1 to 9 map by offset here, and 0 is matched in the
  // switch below. For example, SDLK_KP_3 gives 96 + 1 + 2 = 99.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return kKeyNumpad0 + 1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE: return kKeyBackspace;
    case SDLK_TAB: return kKeyTab;
    // Left and right variants, and the main and keypad Enter keys, share one code, so the game
    // cannot tell them apart.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kKeyEnter;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return kKeyShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return kKeyControl;
    case SDLK_LALT:
    case SDLK_RALT: return kKeyAlt;
    case SDLK_PAUSE: return kKeyPause;
    case SDLK_CAPSLOCK: return kKeyCapsLock;
    case SDLK_ESCAPE: return kKeyEscape;
    case SDLK_SPACE: return kKeySpace;
    case SDLK_PAGEUP: return kKeyPageUp;
    case SDLK_PAGEDOWN: return kKeyPageDown;
    case SDLK_END: return kKeyEnd;
    case SDLK_HOME: return kKeyHome;
    case SDLK_LEFT: return kKeyLeft;
    case SDLK_UP: return kKeyUp;
    case SDLK_RIGHT: return kKeyRight;
    case SDLK_DOWN: return kKeyDown;
    case SDLK_INSERT: return kKeyInsert;
    case SDLK_DELETE: return kKeyDelete;
    case SDLK_KP_0: return kKeyNumpad0;
    // Any other key, such as F13 or the keypad operators, gives 0.
    default: return 0;
  }
}

int32_t GameModifiers(Uint16 mod) {
  int32_t bits = 0;
  if ((mod & KMOD_SHIFT) != 0) bits |= 1;
  if ((mod & KMOD_CTRL) != 0) bits |= 2;
  if ((mod & KMOD_ALT) != 0) bits |= 4;
  return bits;
}

int32_t GameButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return kLeftButton;
    case SDL_BUTTON_RIGHT: return kRightButton;
    case SDL_BUTTON_MIDDLE: return kMiddleButton;
    default: return 0;
  }
}

// The X2 button and any higher button give -1, while GameButton gives 0 for both extra buttons.
int32_t DeviceButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    default: return -1;
  }
}

int32_t GamePadButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return kPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return kPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return kPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return kPadRight;
    case SDL_CONTROLLER_BUTTON_A: return kPadA;
    case SDL_CONTROLLER_BUTTON_B: return kPadB;
    default: return kPadNone;
  }
}

// The sequence length is taken from the lead byte, and only the low 6 bits of each following byte
// are used. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9 (é). A four-byte sequence always
// exceeds 0xFF and is dropped.
std::vector<int32_t> Latin1Codes(std::string_view utf8) {
  std::vector<int32_t> codes;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = 1;
    uint32_t code = lead;
    if (lead >= 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else if (lead >= 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0x80) {
      // 0x110000 is above 0xFF, so the byte is consumed alone (length 1) and not added.
      code = 0x110000;  // a stray continuation byte: skip it
    }
    // A sequence cut off at the end of the text stops decoding, so its partial character is lost.
    if (i + length > utf8.size()) break;
    for (int k = 1; k < length; ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    if (code <= 0xFF) codes.push_back(static_cast<int32_t>(code));
    i += length;
  }
  return codes;
}

// Each byte from 0x80 up becomes two bytes. For example, 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 |
// 0x29 = 0xA9. The reserve covers only the all-ASCII case.
std::string Latin1ToUtf8(std::string_view latin1) {
  std::string utf8;
  utf8.reserve(latin1.size());
  for (const char c : latin1) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

}  // namespace flumox
