// SPDX-License-Identifier: GPL-3.0-or-later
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

// Whether a tick is due now. The next tick is due one interval after this one was due,
// not after the frame that noticed it, so the timer keeps its period on average whatever
// the frame rate. A timer that has missed a whole interval (a stall: a dragged window, a
// suspended machine) ticks once and starts afresh from now rather than catching up in a
// burst of ticks that would drain the level clock at once.
inline bool TimerDue(WindowTimer& timer, Clock& clock) {
  if (!timer.Enabled || timer.Interval <= 0) return false;
  const int64_t now = clock.Counter();
  if (now < timer.nextDue) return false;
  const int64_t period = clock.Frequency() * timer.Interval / 1000;
  timer.nextDue += period;
  if (timer.nextDue <= now) timer.nextDue = now + period;
  return true;
}

}  // namespace flumox
