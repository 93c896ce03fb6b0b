// SPDX-License-Identifier: GPL-3.0-or-later
// The frame clock: when the next frame is due, the frame time scale and the frame-rate count.
#pragma once

#include <cstdint>

#include "state/frame_clock_state.h"

namespace flumox {

inline double TargetFrameMs() { return 1000.0 / kTargetFrameRate; }

// ElapsedMs from the counter values.
void ReadElapsed(FrameClock& clock, int64_t counter);
// TimeScale, TileSpeed and FrameAnimSpeed for a frame drawn now; puzzle selects the slower pieces.
// The time scale is the real time since the last frame; the first frame keeps the one it has.
// fixedStep forces one target frame per frame (the headless runner).
void BeginFrame(FrameClock& clock, bool puzzle, bool fixedStep);
// TileSpeed and FrameAnimSpeed follow a frame's time scale (a replay's frame sets the scale).
void SetTimeScale(FrameClock& clock, bool puzzle, float scale);
// The next deadline and the frame-rate count after a frame drawn at tick count tick.
// Deadlines stand one target frame apart from the first frame on, so a loop that sleeps to
// them holds the target rate; after a stall of more than a frame they start afresh.
void EndFrame(FrameClock& clock, int32_t tick);
// The counter value at which the next frame is due, rounded up to a whole count. The loop
// sleeps to it and asks FrameDue with the counter it wakes at, so waking there always finds
// the frame due: comparing milliseconds computed back from the counter can come out a hair
// short of NextFrameDue, and a loop on a clock that only moves when it sleeps stops dead.
int64_t NextFrameCounter(const FrameClock& clock);
bool FrameDue(const FrameClock& clock, int64_t counter);
// The frame-rate second has ended at tick count t (which may have wrapped negative).
bool SecondEnded(int32_t t, int32_t secondStart);

}  // namespace flumox
