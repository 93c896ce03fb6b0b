// SPDX-License-Identifier: GPL-3.0-or-later
// How many progress blocks a fraction shows, for the status bar and the loading screen.
#pragma once

#include <cstdint>

namespace flumox {

inline constexpr int32_t kMaxBarBlocks = 14;
inline constexpr int32_t kBarBlockSpacing = 17;

int32_t BarBlocks(double fraction);

}  // namespace flumox
