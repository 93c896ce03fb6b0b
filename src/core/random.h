// SPDX-License-Identifier: GPL-3.0-or-later
// Random whole numbers from a range, drawn from one injectable uniform generator.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace flumox {

struct RandomSource {
  void Seed(uint32_t seed) { engine.seed(seed); }

  // Uniform in [0, 1) with 32 bits of resolution; scripted values come first.
  double Next();

  // Values Next returns, in order, before it goes back to the generator (tests and replays).
  void Script(std::initializer_list<double> values) { scripted.insert(scripted.end(), values); }

  std::mt19937 engine;
  std::deque<double> scripted;
};

// floor((hi - lo + 1) * r + lo) in 16-bit arithmetic; with noZero, draws again while the
// result is 0. With hi < lo the results run from lo down to hi + 1. Throws
// std::overflow_error when a 16-bit step overflows, and std::invalid_argument for noZero on
// a range whose only value is 0.
int16_t RandomInt(RandomSource& random, int16_t lo, int16_t hi, bool noZero = false);

// (hi - lo + 1) * r + lo rounded half to even, in 32-bit arithmetic: lo to hi + 1, the ends
// half as likely as the inner values. Throws std::overflow_error when a 32-bit step overflows.
int32_t RandomLong(RandomSource& random, int32_t lo, int32_t hi);

}  // namespace flumox
