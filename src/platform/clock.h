// SPDX-License-Identifier: GPL-3.0-or-later
// The time sources: a high-resolution counter, the millisecond tick count and frame pacing.
#pragma once

#include <cstdint>
#include <ctime>

namespace flumox {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t Counter() = 0;    // high-resolution counter, monotonic
  virtual int64_t Frequency() = 0;  // counts per second
  virtual int32_t TickCount() = 0;  // milliseconds since start-up of the machine, may wrap
  virtual std::time_t WallTime() = 0;
  // Blocks until Counter() >= target. The real clock sleeps; the virtual one jumps.
  virtual void SleepUntil(int64_t target) = 0;
  // True when every frame is exactly one target frame long (the headless runner).
  virtual bool FixedStep() const { return false; }
};

}  // namespace flumox
