// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangles in window pixels and the two tests every layer asks of them.
#pragma once

#include <algorithm>
#include <cstdint>

namespace flumox {

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

// Rectangles overlap with a positive area; right and bottom are exclusive.
inline bool Overlaps(double l1, double t1, double r1, double b1, double l2, double t2, double r2,
                     double b2) {
  return std::max(l1, l2) < std::min(r1, r2) && std::max(t1, t2) < std::min(b1, b2);
}
inline bool PointInRect(const Rect& r, int32_t x, int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace flumox
