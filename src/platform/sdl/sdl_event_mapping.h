// SPDX-License-Identifier: GPL-3.0-or-later
// Translations from SDL's keys, modifiers, buttons and text to the game's event values.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace flumox {

// The game's key code for an SDL key, or 0 for keys the game has no code for.
int32_t GameKeyCode(SDL_Keycode key);

// 1 shift, 2 ctrl, 4 alt, combined.
int32_t GameModifiers(Uint16 mod);

// kLeftButton, kRightButton, kMiddleButton, or 0 for other buttons.
int32_t GameButton(Uint8 sdlButton);
// The full-screen mouse's button index: 0 left, 1 right, 2 middle, 3 first extra; -1 for others.
int32_t DeviceButton(Uint8 sdlButton);

// kPadUp... for the controller buttons the game uses, kPadNone for the rest.
int32_t GamePadButton(Uint8 sdlButton);

// The Latin-1 codes of the characters in UTF-8 text; characters beyond Latin-1 are dropped.
std::vector<int32_t> Latin1Codes(std::string_view utf8);

// The game's Latin-1 text as UTF-8 for SDL.
std::string Latin1ToUtf8(std::string_view latin1);

}  // namespace flumox
