// SPDX-License-Identifier: GPL-3.0-or-later
// The board's vocabulary: piece kinds, states and directions.
#pragma once

#include <cstdint>

#include "core/checked_math.h"
#include "core/geometry.h"
#include "core/sprite.h"

namespace flumox {

// Kinds 1 to 6 are the plain colours that IsColor accepts, 7 is the blocker, and 8 to 10 are the
// power-ups that IsPowerUp accepts.
enum TileColor : int16_t {
  tcNone = 0,
  tcYellow = 1,
  tcGreen = 2,
  tcRed = 3,
  tcPurple = 4,
  tcDarkBlue = 5,
  tcLightBlue = 6,
  tcBlocker = 7,
  tcBlaster = 8,
  tcWildCard = 9,
  tcBomb = 10,
};

enum TileState : int16_t {
  tsResting = 1,
  tsMoving = 2,
  tsFalling = 3,
  tsGrowing = 4,
};
// Tiles and sprites must use the same resting value, so the build stops if the two differ.
static_assert(tsResting == kSpriteStateResting);

enum Direction : int16_t {
  dirUp = 1,
  dirDown = 2,
  dirLeft = 3,
  dirRight = 4,
};

inline constexpr int16_t kFirstColor = tcYellow;
inline constexpr int16_t kLastColor = tcLightBlue;

inline bool IsColor(int16_t kind) { return kind >= kFirstColor && kind <= kLastColor; }
// A blocker (7) fails both this test and IsColor.
inline bool IsPowerUp(int16_t kind) { return kind == tcBlaster || kind == tcWildCard || kind == tcBomb; }

}  // namespace flumox
