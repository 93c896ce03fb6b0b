// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-number arithmetic at the stored widths: rounding to whole pixels and checked sums.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/guard.h"

namespace flumox {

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

}  // namespace flumox
