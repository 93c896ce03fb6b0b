// SPDX-License-Identifier: GPL-3.0-or-later
// The frame clock's state: when the next frame is due, the frame time scale, the frame-rate count.
#pragma once

#include <cstdint>
#include <optional>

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
  std::optional<double> LastFrameAt;  // ElapsedMs of the last frame drawn
  int32_t FrameCount = 0;
  int32_t SecondStart = 0;
  int32_t FramesPerSecond = kFramesPerSecondAtStart;
};

}  // namespace flumox
