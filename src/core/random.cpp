// SPDX-License-Identifier: GPL-3.0-or-later
// Random whole numbers from a range, drawn from one injectable uniform generator.
#include "core/random.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace flumox {

namespace {

constexpr double kTwoTo32 = 4294967296.0;

template <typename T>
T Narrow(double x, const char* what) {
  if (!(x >= std::numeric_limits<T>::min() && x <= std::numeric_limits<T>::max())) {
    throw std::overflow_error(what);
  }
  return static_cast<T>(x);
}

}  // namespace

double RandomSource::Next() {
  if (!scripted.empty()) {
    const double r = scripted.front();
    scripted.pop_front();
    return r;
  }
  return static_cast<double>(engine()) / kTwoTo32;
}

int16_t RandomInt(RandomSource& random, int16_t lo, int16_t hi, bool noZero) {
  const auto span = Narrow<int16_t>(static_cast<double>(hi) - lo + 1, "RandomInt: range overflow");
  if (noZero) {
    // Reachable values: lo..hi, or hi + 1..lo when the range runs backwards.
    const int least = span > 0 ? lo : lo + span;
    const int most = span > 0 ? hi : lo;
    if (least == 0 && most == 0) throw std::invalid_argument("RandomInt: no value but 0 to draw");
  }
  for (;;) {
    const double x = span * random.Next() + lo;
    const auto result = Narrow<int16_t>(std::floor(x), "RandomInt: result overflow");
    if (!noZero || result != 0) return result;
  }
}

int32_t RandomLong(RandomSource& random, int32_t lo, int32_t hi) {
  const auto span = Narrow<int32_t>(static_cast<double>(hi) - lo + 1, "RandomLong: range overflow");
  const double x = static_cast<double>(span) * random.Next() + lo;
  // nearbyint rounds halves to even in the default rounding mode, which the game never changes.
  return Narrow<int32_t>(std::nearbyint(x), "RandomLong: result overflow");
}

}  // namespace flumox
