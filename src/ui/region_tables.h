// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed screen rectangles of the left panel, the menu bar and the pages, in window pixels.
#pragma once

#include <array>

#include "platform/types.h"

namespace flumox {

// 1-based; 4 score, 5 mode name, 6 next piece, 7 counter box, 10-12 the menu bar buttons.
inline constexpr std::array<Rect, 13> kMenuBarRects{{
    {},
    {},
    {},
    {},
    {12, 142, 187, 176},
    {12, 206, 188, 239},
    {60, 268, 144, 301},
    {60, 334, 145, 368},
    {},
    {},
    {13, 378, 191, 408},
    {13, 408, 191, 438},
    {13, 440, 191, 470},
}};

inline constexpr int32_t kMenuBarScore = 4;
inline constexpr int32_t kMenuBarModeName = 5;
inline constexpr int32_t kMenuBarNextPiece = 6;
inline constexpr int32_t kMenuBarCounter = 7;
inline constexpr int32_t kMenuBarMenu = 10;
inline constexpr int32_t kMenuBarOptions = 11;
inline constexpr int32_t kMenuBarExit = 12;

inline constexpr std::array<Rect, 5> kHighScoreRects{
    {{}, {323, 60, 339, 76}, {480, 60, 496, 76}, {560, 411, 624, 443}, {208, 24, 272, 56}}};
inline constexpr Rect kCreditsButtonRect{546, 412, 610, 444};
// The help page's second button, the credits button's mirror at the board's left.
inline constexpr Rect kKeysButtonRect{210, 412, 274, 444};
inline constexpr Rect kPauseRegion{202, 35, 269, 56};

}  // namespace flumox
