// SPDX-License-Identifier: GPL-3.0-or-later
// Frame clock arithmetic, kept apart from the loop so it can be tested with made-up times.
#include "app/frame_clock.h"

#include <cmath>
#include <cstdlib>

namespace flumox {

void ReadElapsed(FrameClock& clock, int64_t counter) {
  clock.PerfNow = counter;
  clock.ElapsedMs = static_cast<double>(clock.PerfNow - clock.PerfStart) /
                    static_cast<double>(clock.PerfFrequency) * 1000.0;
}

void BeginFrame(FrameClock& clock, bool puzzle, bool fixedStep) {
  if (fixedStep) {
    clock.TimeScale = 1;
  } else if (clock.LastFrameAt) {
    // Measured from the last frame itself, not from its deadline: a loop that sleeps to its
    // deadlines wakes a little late every time, and that lateness is not extra frame time.
    const double frameMs = clock.ElapsedMs - *clock.LastFrameAt;
    const double scale = frameMs * kTargetFrameRate / 1000.0;
    if (scale < kMaxTimeScale) clock.TimeScale = static_cast<float>(scale);
  }
  clock.LastFrameAt = clock.ElapsedMs;
  SetTimeScale(clock, puzzle, clock.TimeScale);
}

void SetTimeScale(FrameClock& clock, bool puzzle, float scale) {
  clock.TimeScale = scale;
  clock.TileSpeed = (puzzle ? kPuzzleTileSpeed : kFastTileSpeed) * clock.TimeScale;
  clock.FrameAnimSpeed = kFrameAnimStep * clock.TimeScale;
}

int64_t NextFrameCounter(const FrameClock& clock) {
  return clock.PerfStart +
         static_cast<int64_t>(std::ceil(clock.NextFrameDue * static_cast<double>(clock.PerfFrequency) / 1000.0));
}

bool FrameDue(const FrameClock& clock, int64_t counter) { return counter >= NextFrameCounter(clock); }

bool SecondEnded(int32_t t, int32_t secondStart) {
  if (t > 1) return static_cast<int64_t>(t) >= static_cast<int64_t>(secondStart) + 1000;
  // The tick count has passed 2^31 and reads negative.
  return std::llabs(t) <= std::llabs(static_cast<int64_t>(secondStart)) - 1000;
}

void EndFrame(FrameClock& clock, int32_t tick) {
  clock.NextFrameDue += TargetFrameMs();
  if (clock.NextFrameDue <= clock.ElapsedMs) clock.NextFrameDue = clock.ElapsedMs + TargetFrameMs();
  if (!SecondEnded(tick, clock.SecondStart)) {
    ++clock.FrameCount;
  } else {
    clock.FramesPerSecond = clock.FrameCount;
    // The frame that closes a second opens the next one, so it is counted there.
    clock.FrameCount = 1;
    clock.SecondStart = tick;
  }
}

}  // namespace flumox
