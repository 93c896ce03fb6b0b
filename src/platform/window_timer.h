// A window timer: ticks every Interval milliseconds of the clock while enabled.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace flumox {

struct WindowTimer {
  int32_t Interval = 0;  // milliseconds
  bool Enabled = false;
  int64_t nextDue = 0;   // clock counter of the next tick
};

// Enabling (re)starts the interval from now, as a window timer does.
inline void SetTimerEnabled(WindowTimer& timer, Clock& clock, bool enabled) {
  if (enabled && !timer.Enabled)
    timer.nextDue = clock.Counter() + clock.Frequency() * timer.Interval / 1000;
  timer.Enabled = enabled;
}

// Whether a tick is due now; a late timer ticks once, not once per missed interval.
inline bool TimerDue(WindowTimer& timer, Clock& clock) {
  if (!timer.Enabled || timer.Interval <= 0) return false;
  const int64_t now = clock.Counter();
  if (now < timer.nextDue) return false;
  timer.nextDue = now + clock.Frequency() * timer.Interval / 1000;
  return true;
}

}  // namespace flumox
