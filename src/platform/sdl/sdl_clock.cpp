// SPDX-License-Identifier: GPL-3.0-or-later
// The real clock. The counter is CLOCK_MONOTONIC itself, so a deadline in counts is a deadline
// the kernel can sleep to directly: no drift from summed sleeps, no busy waiting.
#include "platform/sdl/sdl_clock.h"

#include <SDL.h>

#include <cerrno>

namespace flumox {

namespace {
constexpr int64_t kNanosPerSecond = 1'000'000'000;
}  // namespace

int64_t SdlClock::Counter() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * kNanosPerSecond + now.tv_nsec;
}

int64_t SdlClock::Frequency() { return kNanosPerSecond; }

int32_t SdlClock::TickCount() {
  // Wraps like a 32-bit millisecond tick count.
  return static_cast<int32_t>(static_cast<uint32_t>(SDL_GetTicks64()));
}

std::time_t SdlClock::WallTime() { return std::time(nullptr); }

void SdlClock::SleepUntil(int64_t target) {
  if (target <= 0) return;
  timespec deadline{};
  deadline.tv_sec = static_cast<time_t>(target / kNanosPerSecond);
  deadline.tv_nsec = static_cast<long>(target % kNanosPerSecond);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

}  // namespace flumox
