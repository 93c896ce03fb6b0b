// Plain value types shared by the platform seam and the game above it.
#pragma once

#include <cstdint>

namespace flumox {

// The pre-transformed, lit vertex the game builds its quads from (32 bytes).
struct Vertex {
  float x = 0, y = 0, z = 0, rhw = 0;
  uint32_t diffuse = 0;   // 0xAARRGGBB; the game leaves alpha 0, which means "opaque tint"
  uint32_t specular = 0;
  float tu = 0, tv = 0;
};
static_assert(sizeof(Vertex) == 32);

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

// Texture and surface handles handed out by the render device; 0 means none.
using TextureId = int32_t;
using SurfaceId = int32_t;
using FontId = int32_t;

inline constexpr int32_t kScreenWidth = 640;
inline constexpr int32_t kScreenHeight = 480;

}  // namespace flumox
