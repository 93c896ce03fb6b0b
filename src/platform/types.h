// SPDX-License-Identifier: GPL-3.0-or-later
// Plain value types shared by the platform seam and the game above it.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "core/quad.h"

namespace flumox {

inline constexpr int32_t kScreenWidth = 640;
inline constexpr int32_t kScreenHeight = 480;

}  // namespace flumox
