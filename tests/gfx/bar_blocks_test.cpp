// SPDX-License-Identifier: GPL-3.0-or-later
// The bar threshold table at its edges.
#include "gfx/bar_blocks.h"

#include <gtest/gtest.h>

namespace flumox {
namespace {

TEST(BarBlocks, ThresholdEdges) {
  struct Case {
    double f;
    int32_t blocks;
  } cases[] = {{0, 1},     {0.10, 1},  {0.11, 2},  {0.18, 2},   {0.19, 3},  {0.5, 7},
               {0.55, 7},  {0.56, 8},  {0.69, 9},  {0.92, 12},  {0.93, 13}, {0.965, 13},
               {0.97, 14}, {1.0, 14},  {0.105, 1}, {0.115, 2}};
  for (const Case& c : cases) EXPECT_EQ(BarBlocks(c.f), c.blocks) << c.f;
}

}  // namespace
}  // namespace flumox
