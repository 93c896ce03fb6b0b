// SPDX-License-Identifier: GPL-3.0-or-later
// Quad building and overlap of sprites.
#include "core/sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/guard.h"

namespace flumox {

// Guard reports any failure under this name. Every raise in BuildVertexes happens before a vertex
// is written, so the previous quad stays in place.
void cSprite::SetVertexes(DebugLog& log) {
  Guard(log, "cSprite.SetVertexes", [&] { BuildVertexes(); });
}

void cSprite::BuildVertexes() {
  // A zero-sized sprite keeps its old quad.
  if (Height == 0 || Width == 0) return;
  // A zero AnimDimensionsY falls back to square frames.
  if (AnimDimensionsY == 0) AnimDimensionsY = AnimDimensions;
  if (FramesPerRow == 0) Raise(kErrDivisionByZero);

  const double dU = AnimDimensions, dV = AnimDimensionsY;
  // Frames are laid out row by row. For example, FrameCurrent 6.4 with FramesPerRow 4 and
  // AnimDimensions 32 gives frame 6, row 1 and column 2, so u0 is 64 and v0 is 32 plus RowOffset.
  const auto frame = static_cast<int32_t>(std::nearbyint(FrameCurrent));
  const int32_t row = frame / FramesPerRow;
  const int32_t column = frame % FramesPerRow;
  const double u0 = column * dU;
  const double v0 = row * dV + RowOffset;
  double leftU = u0, rightU = u0 + dU, topV = v0, bottomV = v0 + dV;
  if (Mirror) std::swap(leftU, rightU);
  if (Flip) std::swap(topV, bottomV);

  const double x = LocationX, y = LocationY, w = Width, h = Height;
  const Rect& c = clipRect_;
  // The test is true only when the sprite lies wholly outside the clip rectangle; an edge that
  // merely touches counts as outside.
  const bool outside =
      Clip && (y >= c.bottom || c.top >= y + h || x >= c.right || c.left >= x + w);

  double x0, x1, y0, y1;
  // The quad keeps its size but is parked off screen at kParkedOffset.
  if (outside) {
    x0 = kParkedOffset;
    x1 = w + kParkedOffset;
    y0 = kParkedOffset;
    y1 = h + kParkedOffset;
  } else {
    x0 = x;
    x1 = x + w;
    y0 = y;
    y1 = y + h;
  }

  // Each edge that crosses the clip rectangle is cut back, and its texture coordinate moves by the
  // same fraction. For example, x 90, w 20 and right edge 100 gives x1 100 and rightU u0 + dU/2.
  if (Clip && !outside) {
    if (x < c.left) {
      const double d = c.left - x;
      x0 = c.left;
      x1 = c.left + (w - d);
      leftU = u0 + dU * d / w;
      rightU = u0 + dU;
    }
    if (x > c.right - w) {
      x0 = x;
      x1 = c.right;
      leftU = u0;
      rightU = u0 + dU - dU * ((x + w - c.right) / w);
    }
    if (y < c.top) {
      const double d = c.top - y;
      y0 = c.top;
      y1 = c.top + h - d;
      topV = v0 + dV * d / h;
      bottomV = v0 + dV;
    }
    if (y > c.bottom - h) {
      y0 = y;
      y1 = c.bottom;
      const double o = (h - (c.bottom - y)) / h;
      topV = v0;
      bottomV = v0 + dV - dV * o;
    }
  }

  // Corners go in the order bottom-left, top-left, bottom-right, top-right, and each texture
  // coordinate is paired with its corner.
  const double px[4] = {x0, x0, x1, x1};
  const double py[4] = {y1, y0, y1, y0};
  const double tu[4] = {leftU, leftU, rightU, rightU};
  const double tv[4] = {bottomV, topV, bottomV, topV};
  const double cx = x0 + (w - 1) / 2, cy = y0 + (h - 1) / 2;
  const double s = std::sin(RotationAngle), co = std::cos(RotationAngle);
  for (int i = 0; i < 4; ++i) {
    Vertex& v = vertices_[i];
    double vx = px[i], vy = py[i];
    // At angle 0 this formula is not the identity (dx·0 + dy·1), so an unrotated sprite must skip
    // it.
    if (RotationAngle != 0) {
      const double dx = vx - cx, dy = vy - cy;
      vx = cx + dx * s + dy * co;
      vy = cy + dy * s - dx * co;
    }
    v.x = static_cast<float>(vx);
    v.y = static_cast<float>(vy);
    v.z = 0;
    v.rhw = RHW;
    v.diffuse = static_cast<uint32_t>(Color);
    v.specular = static_cast<uint32_t>(Specular);
    v.tu = static_cast<float>(tu[i]);
    v.tv = static_cast<float>(tv[i]);
  }
}

// Boxes are scaled by ScaleSize, with right and bottom rounded and exclusive. Sprites at x 0 and
// 10, each width 10 at scale 1, do not collide, and a ScaleSize of 0 gives an empty box.
bool cSprite::Collided(const cSprite& other) const {
  auto box = [](const cSprite& s, double& l, double& t, double& r, double& b) {
    l = s.LocationX;
    t = s.LocationY;
    r = std::nearbyint(s.LocationX + static_cast<double>(s.Width) * s.ScaleSize);
    b = std::nearbyint(s.LocationY + static_cast<double>(s.Height) * s.ScaleSize);
  };
  double l1, t1, r1, b1, l2, t2, r2, b2;
  box(*this, l1, t1, r1, b1);
  box(other, l2, t2, r2, b2);
  return std::max(l1, l2) < std::min(r1, r2) && std::max(t1, t2) < std::min(b1, b2);
}

}  // namespace flumox
