// SPDX-License-Identifier: GPL-3.0-or-later
// Ink widths of the two bitmap font sheets; shared by the font code and the asset generator.
#pragma once

#include <array>
#include <cstdint>

namespace flumox {

// Small font: entry i is the ink width of the glyph for character code i + 32 (Latin-1).
inline constexpr std::array<int16_t, 256> kSmallGlyphWidths{
    4, 4, 6, 13, 10, 12, 10, 6, 6, 6, 8, 7, 4, 6, 3, 8,
    10, 7, 9, 9, 9, 9, 10, 9, 9, 9, 4, 4, 6, 8, 6, 8,
    14, 11, 9, 9, 11, 9, 9, 10, 12, 8, 10, 9, 8, 13, 12, 12,
    8, 13, 9, 10, 10, 11, 10, 15, 11, 10, 11, 6, 8, 6, 9, 9,
    8, 8, 9, 8, 9, 8, 8, 8, 8, 4, 6, 9, 4, 11, 8, 8,
    8, 8, 7, 7, 7, 8, 7, 11, 9, 8, 8, 6, 6, 6, 9, 7,
    9, 7, 4, 6, 6, 10, 9, 9, 8, 19, 10, 5, 18, 7, 11, 7,
    7, 3, 3, 6, 6, 7, 7, 13, 9, 13, 7, 5, 14, 7, 8, 10,
    4, 3, 6, 11, 9, 11, 9, 5, 5, 5, 7, 6, 4, 5, 3, 7,
    8, 6, 8, 8, 8, 8, 8, 8, 8, 8, 4, 4, 5, 7, 5, 7,
    11, 9, 8, 8, 9, 8, 8, 9, 10, 7, 9, 8, 7, 11, 10, 10,
    7, 11, 8, 9, 9, 10, 8, 13, 9, 9, 9, 5, 6, 5, 6, 8,
    7, 7, 8, 7, 8, 7, 7, 7, 7, 4, 5, 7, 4, 9, 7, 7,
    7, 7, 6, 6, 5, 7, 6, 10, 8, 7, 7, 5, 5, 5, 8, 6,
    8, 6, 4, 6, 5, 7, 8, 8, 6, 16, 9, 5, 16, 6, 9, 6,
    6, 3, 3, 5, 5, 5, 6, 11, 7, 12, 6, 5, 12, 6, 7, 9,
};

// Large font: 0-9 are the digits, 10-35 the capitals, then ",", "!", ":" and the space.
inline constexpr std::array<int16_t, 40> kLargeGlyphWidths{
    22, 17, 21, 22, 23, 24, 22, 22, 23, 21,
    21, 25, 20, 24, 21, 21, 24, 25, 14, 23,
    25, 18, 29, 26, 22, 24, 22, 25, 21, 20,
    23, 21, 31, 24, 21, 21, 14, 17, 10, 10,
};

}  // namespace flumox
