// The board's vocabulary: piece kinds, states and directions, and its whole-number arithmetic.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/guard.h"
#include "gfx/sprite.h"

namespace flumox {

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
inline bool IsPowerUp(int16_t kind) { return kind == tcBlaster || kind == tcWildCard || kind == tcBomb; }

// Whole pixels and stored numbers: nearest, a half going to the even neighbour.
inline int32_t RoundLong(double x) {
  const double r = std::nearbyint(x);
  if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
    Raise(kErrOverflow);
  return static_cast<int32_t>(r);
}

// target += amount, raising an overflow where the stored width (Integer or Long) would.
template <class T>
void AddChecked(T& target, int64_t amount) {
  const int64_t sum = static_cast<int64_t>(target) + amount;
  if (sum < std::numeric_limits<T>::min() || sum > std::numeric_limits<T>::max()) Raise(kErrOverflow);
  target = static_cast<T>(sum);
}

template <class T>
T MultiplyChecked(int64_t a, int64_t b) {
  const int64_t product = a * b;
  if (product < std::numeric_limits<T>::min() || product > std::numeric_limits<T>::max())
    Raise(kErrOverflow);
  return static_cast<T>(product);
}

// Rectangles overlap with a positive area; right and bottom are exclusive.
inline bool Overlaps(double l1, double t1, double r1, double b1, double l2, double t2, double r2,
                     double b2) {
  return std::max(l1, l2) < std::min(r1, r2) && std::max(t1, t2) < std::min(b1, b2);
}
inline bool Overlaps(const cSprite& s, const Rect& r) {
  return Overlaps(s.LocationX, s.LocationY, s.LocationX + static_cast<double>(s.Width),
                  s.LocationY + static_cast<double>(s.Height), r.left, r.top, r.right, r.bottom);
}
inline bool PointInRect(const Rect& r, int32_t x, int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace flumox
