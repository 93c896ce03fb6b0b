// SPDX-License-Identifier: GPL-3.0-or-later
// The quad a sprite builds and the render device draws: its vertex and the device's handles.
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

// Texture and surface handles handed out by the render device; 0 means none.
using TextureId = int32_t;
using SurfaceId = int32_t;
using FontId = int32_t;

}  // namespace flumox
