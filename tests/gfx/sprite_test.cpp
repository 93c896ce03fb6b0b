// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite geometry: frame cells, partial clipping, parking, rotation, overlap, velocity clamp.
#include "core/sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/debug_log.h"

namespace flumox {
namespace {

// Read as left, top, right, bottom: the clipping cases below expect sprites trimmed at x 200 and
// 621 and at y 15 and 437.
constexpr Rect kClip{200, 15, 621, 437};

// Builds a 32 by 32 sprite at (x, y) whose texture is a grid of perRow cells, each dims wide in
// texture units, with a white tint, RHW and scale of one, and clipping to kClip off unless asked.
cSprite Sheet(int32_t perRow, float dims, int32_t x, int32_t y, bool clip = false) {
  cSprite s;
  s.Init(0, kClip);
  s.FramesPerRow = perRow;
  s.AnimDimensions = dims;
  s.Width = s.Height = 32;
  s.LocationX = x;
  s.LocationY = y;
  s.Clip = clip;
  s.RHW = 1;
  s.ScaleSize = 1;
  s.Color = 0xFFFFFF;
  return s;
}

struct SpriteTest : ::testing::Test {
  DebugLog log;
};

TEST_F(SpriteTest, FrameSelectsRowAndColumn) {
  // Frame 5 with four cells a row is row 1, column 1, so u runs 0.25 to 0.5 and v 0.25 to 0.5;
  // AnimDimensionsY is expected to equal AnimDimensions after the call.
  cSprite s = Sheet(4, 0.25f, 300, 100);
  s.FrameCurrent = 5;
  s.SetVertexes(log);
  const auto& v = s.Vertices();
  EXPECT_FLOAT_EQ(v[1].tu, 0.25f);  // top-left
  EXPECT_FLOAT_EQ(v[3].tu, 0.5f);   // top-right
  EXPECT_FLOAT_EQ(v[1].tv, 0.25f);
  EXPECT_FLOAT_EQ(v[0].tv, 0.5f);  // bottom-left
  EXPECT_FLOAT_EQ(s.AnimDimensionsY, 0.25f);
}

TEST_F(SpriteTest, HalfFramesRoundToEven) {
  // Half frames round to even: 2.5 gives 2, 1.5 gives 2, and 3.5 gives 4, which wraps to column 0
  // of a four-cell row.
  for (auto [frame, column] : {std::pair{2.5f, 2}, {3.5f, 0}, {1.5f, 2}}) {
    cSprite s = Sheet(4, 0.25f, 300, 100);
    s.FrameCurrent = frame;
    s.SetVertexes(log);
    EXPECT_FLOAT_EQ(s.Vertices()[1].tu, column * 0.25f) << frame;
  }
}

TEST_F(SpriteTest, VertexOrderIsAClockwiseStrip) {
  cSprite s = Sheet(1, 1, 10, 20);
  s.SetVertexes(log);
  const auto& v = s.Vertices();
  // At (10, 20) with size 32 the corners come bottom-left, top-left, bottom-right, top-right, with
  // y growing downward.
  EXPECT_EQ(std::pair(v[0].x, v[0].y), std::pair(10.f, 52.f));
  EXPECT_EQ(std::pair(v[1].x, v[1].y), std::pair(10.f, 20.f));
  EXPECT_EQ(std::pair(v[2].x, v[2].y), std::pair(42.f, 52.f));
  EXPECT_EQ(std::pair(v[3].x, v[3].y), std::pair(42.f, 20.f));
  EXPECT_EQ(v[0].diffuse, 0xFFFFFFu);
  EXPECT_EQ(v[0].rhw, 1.f);
}

TEST_F(SpriteTest, PartialClippingTrimsQuadAndTexture) {
  // Starting 8 pixels left of the clip, the quad is cut to x 200..224 and u starts at 8/32, the
  // share cut off.
  cSprite left = Sheet(1, 1, kClip.left - 8, 100, true);
  left.SetVertexes(log);
  EXPECT_FLOAT_EQ(left.Vertices()[1].x, 200);
  EXPECT_FLOAT_EQ(left.Vertices()[3].x, 224);
  EXPECT_FLOAT_EQ(left.Vertices()[1].tu, 8.f / 32);

  // From y 429 the sprite would end at 461; cut at 437, only 8 of its 32 rows show, so the bottom
  // v is 8/32.
  cSprite bottom = Sheet(1, 1, 300, kClip.bottom - 8, true);
  bottom.SetVertexes(log);
  EXPECT_FLOAT_EQ(bottom.Vertices()[0].y, 437);
  EXPECT_FLOAT_EQ(bottom.Vertices()[0].tv, 8.f / 32);

  cSprite right = Sheet(1, 1, kClip.right - 10, 100, true);
  right.SetVertexes(log);
  EXPECT_FLOAT_EQ(right.Vertices()[3].x, 621);
  EXPECT_NEAR(right.Vertices()[3].tu, 10.f / 32, 1e-6);

  cSprite top = Sheet(1, 1, 300, kClip.top - 4, true);
  top.SetVertexes(log);
  EXPECT_FLOAT_EQ(top.Vertices()[1].y, 15);
  EXPECT_FLOAT_EQ(top.Vertices()[1].tv, 4.f / 32);
}

TEST_F(SpriteTest, WhollyOutsideIsParked) {
  // x 621 starts at the right edge and x 168 ends at the left edge, so neither shows a pixel; such
  // sprites are parked at x -1000, keeping their width.
  for (int32_t x : {kClip.right, kClip.right + 50, kClip.left - 32}) {
    cSprite s = Sheet(1, 1, x, 100, true);
    s.SetVertexes(log);
    EXPECT_FLOAT_EQ(s.Vertices()[1].x, -1000) << x;
    EXPECT_FLOAT_EQ(s.Vertices()[3].x, -968) << x;
  }
  cSprite unclipped = Sheet(1, 1, kClip.right + 50, 100, false);
  unclipped.SetVertexes(log);
  EXPECT_FLOAT_EQ(unclipped.Vertices()[1].x, kClip.right + 50);
}

TEST_F(SpriteTest, ZeroSizeKeepsOldVertices) {
  cSprite s = Sheet(1, 1, 10, 10);
  s.SetVertexes(log);
  // With zero width, SetVertexes leaves the quad of the previous call in place.
  s.Width = 0;
  s.LocationX = 300;
  s.SetVertexes(log);
  EXPECT_FLOAT_EQ(s.Vertices()[1].x, 10);
}

TEST_F(SpriteTest, QuarterTurnDrawsUpright) {
  cSprite s = Sheet(1, 1, 100, 100);
  // Turned by a quarter, the quad is still expected to span (100, 100) to (132, 132), within 1e-4.
  s.RotationAngle = std::numbers::pi_v<float> / 2;
  s.SetVertexes(log);
  EXPECT_NEAR(s.Vertices()[1].x, 100, 1e-4);
  EXPECT_NEAR(s.Vertices()[1].y, 100, 1e-4);
  EXPECT_NEAR(s.Vertices()[2].x, 132, 1e-4);
  EXPECT_NEAR(s.Vertices()[2].y, 132, 1e-4);
}

TEST_F(SpriteTest, EdgesDoNotCollide) {
  cSprite a = Sheet(1, 1, 0, 0);
  // b at x 32 only touches a's right edge and does not collide; at 31 they share one column and
  // do.
  for (auto [x, hit] : {std::pair{32, false}, {31, true}, {-32, false}, {-31, true}}) {
    cSprite b = Sheet(1, 1, x, 0);
    EXPECT_EQ(a.Collided(b), hit) << x;
  }
}

TEST_F(SpriteTest, VelocityIsClampedAndRestingEndsLaunch) {
  cSprite s;
  // -40 is held at -32, while 31.5 lies within the range and is kept.
  s.SetVelocityX(-40);
  s.SetVelocityY(31.5f);
  EXPECT_EQ(s.VelocityX(), -32);
  EXPECT_EQ(s.VelocityY(), 31.5f);
  s.Launching = true;
  // A state other than kSpriteStateResting leaves Launching set; resting clears it.
  s.SetTile_State(2);
  EXPECT_TRUE(s.Launching);
  s.SetTile_State(kSpriteStateResting);
  EXPECT_FALSE(s.Launching);
}

}  // namespace
}  // namespace flumox
