// SPDX-License-Identifier: GPL-3.0-or-later
// Where a game-select card lies in its cell: the art is drawn and the pointer tested by it.
#pragma once

#include <cstdint>

namespace flumox {

// The card's outline, its stroke included, from the 128 x 128 cell's top-left corner: one
// box for both, so what looks like a card reacts as one.
inline constexpr int32_t kSelectCardLeft = 26;
inline constexpr int32_t kSelectCardTop = 19;
inline constexpr int32_t kSelectCardWidth = 76;
inline constexpr int32_t kSelectCardHeight = 90;

}  // namespace flumox
