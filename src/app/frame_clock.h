// The frame clock: when the next frame is due, the frame time scale and the frame-rate count.
#pragma once

#include <cstdint>

namespace flumox {

inline constexpr int16_t kTargetFrameRate = 61;
// A frame longer than this many target frames keeps the previous time scale.
inline constexpr float kMaxTimeScale = 10.0f;
inline constexpr float kPuzzleTileSpeed = 8.0f;
inline constexpr float kFastTileSpeed = 10.0f;
inline constexpr float kFrameAnimStep = 0.15f;
inline constexpr int32_t kFramesPerSecondAtStart = 61;

struct FrameClock {
  float TimeScale = 1;
  float TileSpeed = 0;
  float FrameAnimSpeed = 0;
  int64_t PerfFrequency = 1, PerfStart = 0, PerfNow = 0;
  double ElapsedMs = 0;
  double NextFrameDue = 0;  // ElapsedMs at which the next frame is drawn
  int32_t FrameCount = 0;
  int32_t SecondStart = 0;
  int32_t FramesPerSecond = kFramesPerSecondAtStart;
};

inline double TargetFrameMs() { return 1000.0 / kTargetFrameRate; }

// ElapsedMs from the counter values.
void ReadElapsed(FrameClock& clock, int64_t counter);
// TimeScale, TileSpeed and FrameAnimSpeed for a frame drawn now; puzzle selects the slower pieces.
// fixedStep forces one target frame per frame (the headless runner).
void BeginFrame(FrameClock& clock, bool puzzle, bool fixedStep);
// The next deadline and the frame-rate count after a frame drawn at tick count tick.
// Deadlines stand one target frame apart from the first frame on, so a loop that sleeps to
// them holds the target rate; after a stall of more than a frame they start afresh.
void EndFrame(FrameClock& clock, int32_t tick);
// The frame-rate second has ended at tick count t (which may have wrapped negative).
bool SecondEnded(int32_t t, int32_t secondStart);

}  // namespace flumox
