// SPDX-License-Identifier: GPL-3.0-or-later
// The real clock: the monotonic counter in nanoseconds and sleeping to absolute deadlines.
#pragma once

#include "platform/clock.h"

namespace flumox {

class SdlClock final : public Clock {
 public:
  int64_t Counter() override;
  int64_t Frequency() override;
  int32_t TickCount() override;
  std::time_t WallTime() override;
  void SleepUntil(int64_t target) override;
};

}  // namespace flumox
