// SPDX-License-Identifier: GPL-3.0-or-later
// The bar threshold table.
#include "gfx/bar_blocks.h"

#include <array>
#include <cmath>

namespace flumox {
namespace {

// Highest percentage shown by 1, 2, ... 13 blocks; anything above shows 14.
constexpr std::array<int32_t, kMaxBarBlocks - 1> kBlockCeilings{10, 18, 25, 32, 40, 47, 55,
                                                               62, 69, 77, 84, 92, 96};

}  // namespace

int32_t BarBlocks(double fraction) {
  const double p = std::nearbyint(fraction * 100);
  for (int32_t i = 0; i < static_cast<int32_t>(kBlockCeilings.size()); ++i)
    if (p <= kBlockCeilings[i]) return i + 1;
  return kMaxBarBlocks;
}

}  // namespace flumox
