// SPDX-License-Identifier: GPL-3.0-or-later
// The frame clock: time scale from measured frames, the stall cap, the frame-rate second.
#include "app/frame_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace flumox {
namespace {

// Draws frames of the given length and returns the last time scale.
float ScaleAfterFrames(double frameMs, int frames) {
  FrameClock c;
  c.PerfFrequency = 1000;
  double now = 0;
  for (int i = 0; i < frames; ++i) {
    now = i == 0 ? 0 : now + frameMs;
    ReadElapsed(c, static_cast<int64_t>(now));
    BeginFrame(c, false, false);
    EndFrame(c, 100);
  }
  return c.TimeScale;
}

TEST(FrameClock, TimeScaleFollowsTheMeasuredFrame) {
  struct Case {
    double frameMs;
    float scale;
  } cases[] = {{1000.0 / 61, 1.0f}, {1000.0 / 30, 2.03f}, {1000.0 / 20, 3.05f}};
  for (const Case& c : cases) EXPECT_NEAR(ScaleAfterFrames(c.frameMs, 20), c.scale, 0.04) << c.frameMs;
}

// Frames whose deadlines stand exactly one target frame apart, each drawn `lateMs` after
// its deadline and then `longMs` more for the last one; returns the last time scale.
float ScaleWakingLate(double lateMs, int frames, double lastExtraMs = 0) {
  FrameClock c;
  c.PerfFrequency = 1'000'000;
  for (int i = 0; i < frames; ++i) {
    double now = i * TargetFrameMs() + lateMs;
    if (i == frames - 1) now += lastExtraMs;
    ReadElapsed(c, static_cast<int64_t>(std::llround(now * 1000)));
    BeginFrame(c, false, false);
    EndFrame(c, 100);
  }
  return c.TimeScale;
}

TEST(FrameClock, WakingLateForEveryDeadlineIsNotAFrameTooLong) {
  for (const double late : {0.5, 1.0, 2.0}) {
    EXPECT_NEAR(ScaleWakingLate(late, 20), 1.0f, 1e-3) << late << " ms late";
    // The frame that really took twice as long reads 2.
    EXPECT_NEAR(ScaleWakingLate(late, 20, TargetFrameMs()), 2.0f, 1e-3) << late << " ms late";
  }
}

TEST(FrameClock, StallKeepsThePreviousScale) {
  FrameClock c;
  c.PerfFrequency = 1000;
  ReadElapsed(c, 0);
  BeginFrame(c, false, false);
  EndFrame(c, 100);
  const float before = c.TimeScale;
  ReadElapsed(c, 500);  // a 500 ms stall is 30 target frames
  BeginFrame(c, false, false);
  EXPECT_FLOAT_EQ(c.TimeScale, before);
}

TEST(FrameClock, SpeedsFollowModeAndScale) {
  FrameClock c;
  c.TimeScale = 2;
  BeginFrame(c, true, true);  // fixed step forces one target frame
  EXPECT_FLOAT_EQ(c.TimeScale, 1);
  EXPECT_FLOAT_EQ(c.TileSpeed, 8);
  EXPECT_FLOAT_EQ(c.FrameAnimSpeed, 0.15f);
  BeginFrame(c, false, true);
  EXPECT_FLOAT_EQ(c.TileSpeed, 10);
}

TEST(FrameClock, FramesPerSecondReads61UntilASecondHasPassed) {
  FrameClock c;
  c.SecondStart = 5000;
  for (int i = 0; i < 30; ++i) EndFrame(c, 5000 + i * 16);
  EXPECT_EQ(c.FramesPerSecond, 61);
  EXPECT_EQ(c.FrameCount, 30);
  EndFrame(c, 6000);
  EXPECT_EQ(c.FramesPerSecond, 30);
  EXPECT_EQ(c.FrameCount, 1);
  EXPECT_EQ(c.SecondStart, 6000);
}

TEST(FrameClock, SecondEndsAcrossTheTickWrap) {
  EXPECT_FALSE(SecondEnded(2000, 1500));
  EXPECT_TRUE(SecondEnded(2500, 1500));
  // Past 2^31 the count reads negative and shrinks in magnitude as time goes on.
  EXPECT_FALSE(SecondEnded(-2147483000, -2147483600));
  EXPECT_TRUE(SecondEnded(-2147482600, -2147483600));
}

TEST(FrameClock, DeadlinesStandOneFrameApartAndRestartAfterAStall) {
  FrameClock c;
  c.ElapsedMs = 0.4;  // a frame drawn a little late does not push the next one back
  EndFrame(c, 100);
  EXPECT_NEAR(c.NextFrameDue, 1000.0 / 61, 1e-9);
  c.ElapsedMs = 17.0;
  EndFrame(c, 100);
  EXPECT_NEAR(c.NextFrameDue, 2000.0 / 61, 1e-9);
  c.ElapsedMs = 500;
  EndFrame(c, 100);
  EXPECT_NEAR(c.NextFrameDue, 500 + 1000.0 / 61, 1e-9);
}

// A loop that sleeps to each deadline on a clock that moves only when it sleeps (the runner's)
// must find every frame due when it wakes, however long it runs: 3 million frames is some
// 14 hours, past the frame where milliseconds read back from the counter first fell short.
TEST(FrameClock, WakingAtTheDeadlineAlwaysFindsTheFrameDue) {
  FrameClock c;
  c.PerfFrequency = 1'000'000;
  int64_t counter = 0;
  for (int64_t frame = 0; frame < 3'000'000; ++frame) {
    ReadElapsed(c, counter);
    ASSERT_TRUE(FrameDue(c, counter)) << "frame " << frame;
    EndFrame(c, 100);
    const int64_t next = NextFrameCounter(c);
    ASSERT_GT(next, counter) << "frame " << frame;
    counter = next;
  }
}

}  // namespace
}  // namespace flumox
