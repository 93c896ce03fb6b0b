// The graphics resources: the texture tables, the splash surface, the frame-rate font.
#pragma once

#include <array>
#include <cstdint>

#include "gfx/sprite.h"
#include "platform/types.h"

namespace flumox {

inline constexpr int32_t kTextureCount = 63;
inline constexpr int32_t kHighlightTextureCount = 19;
inline constexpr int32_t kTextureProgress = 16;

struct Resources {
  std::array<TextureId, kTextureCount + 1> Textures{};  // 1-based
  std::array<TextureId, kHighlightTextureCount> HighlightTextures{};
  SurfaceId SplashSurface = 0;
  FontId FrameRateFont = 0;
  Rect FrameRateRect{};
  cSprite ProgressBlockSprite;
};

}  // namespace flumox
