// SPDX-License-Identifier: GPL-3.0-or-later
// The least a 61-frames-a-second game can cost: a loop that only sleeps to each frame's
// deadline, as the game's loop does, and draws nothing. The benchmark measures it beside the game.
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;
constexpr int64_t kFramesPerSecond = 61;

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  const int64_t begin = start.tv_sec * kNanosecondsPerSecond + start.tv_nsec;
  const auto frames = static_cast<int64_t>(seconds * kFramesPerSecond);
  for (int64_t n = 1; n <= frames; ++n) {
    const int64_t due = begin + n * kNanosecondsPerSecond / kFramesPerSecond;
    const timespec at{static_cast<time_t>(due / kNanosecondsPerSecond), static_cast<long>(due % kNanosecondsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
  }
  std::printf("%lld frames\n", static_cast<long long>(frames));
  return 0;
}
