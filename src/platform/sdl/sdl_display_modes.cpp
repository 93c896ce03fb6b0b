// SPDX-License-Identifier: GPL-3.0-or-later
// What the render device tells the game of the displays: adapters, modes and formats.
#include "platform/sdl/sdl_render_device.h"

#include <algorithm>
#include <iterator>

namespace flumox {

namespace {

constexpr int32_t kFallbackRefreshRate = 60;
// What a machine without a display offers: the game finds its 640 x 480 in 32 and 16 bits.
constexpr DisplayMode kFallbackDesktop{kScreenWidth, kScreenHeight, kFallbackRefreshRate, kFormatX8R8G8B8};
// Offered only when there are no displays: each of the three sizes in 32-bit X8R8G8B8 and then
// again in 16-bit R5G6B5, all at the fallback refresh rate.
constexpr DisplayMode kFallbackModes[] = {
    {1024, 768, kFallbackRefreshRate, kFormatX8R8G8B8}, {800, 600, kFallbackRefreshRate, kFormatX8R8G8B8},
    {640, 480, kFallbackRefreshRate, kFormatX8R8G8B8},  {1024, 768, kFallbackRefreshRate, kFormatR5G6B5},
    {800, 600, kFallbackRefreshRate, kFormatR5G6B5},    {640, 480, kFallbackRefreshRate, kFormatR5G6B5},
};
// The eight formats accepted here are the only ones CheckFormat passes; any other value, including
// the 0 that GameFormat gives for formats it does not know, is refused.
bool Is32Or16Bit(int32_t format) {
  switch (format) {
    case kFormatR8G8B8:
    case kFormatA8R8G8B8:
    case kFormatX8R8G8B8:
    case kFormatR5G6B5:
    case kFormatX1R5G5B5:
    case kFormatA1R5G5B5:
    case kFormatA8R3G3B2:
    case kFormatX4R4G4B4: return true;
    default: return false;
  }
}

}  // namespace

// Channel order is not kept: ARGB and ABGR both give A8R8G8B8, and RGB565 and BGR565 both give
// R5G6B5. A result of 0 means the game has no such format, so callers drop the mode or fall back
// to X8R8G8B8.
int32_t GameFormat(Uint32 sdlFormat) {
  switch (sdlFormat) {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_ABGR8888: return kFormatA8R8G8B8;
    case SDL_PIXELFORMAT_RGB888:
    case SDL_PIXELFORMAT_BGR888: return kFormatX8R8G8B8;
    case SDL_PIXELFORMAT_RGB24:
    case SDL_PIXELFORMAT_BGR24: return kFormatR8G8B8;
    case SDL_PIXELFORMAT_RGB565:
    case SDL_PIXELFORMAT_BGR565: return kFormatR5G6B5;
    case SDL_PIXELFORMAT_RGB555: return kFormatX1R5G5B5;
    case SDL_PIXELFORMAT_ARGB1555: return kFormatA1R5G5B5;
    case SDL_PIXELFORMAT_ARGB4444:
    case SDL_PIXELFORMAT_RGB444: return kFormatX4R4G4B4;
    default: return 0;
  }
}

// Every display query calls this first, so an offscreen device, or video that cannot start, always
// gets the fallback answers.
bool SdlRenderDevice::HasDisplays() {
  return !offscreen() && video_->Init() && SDL_GetNumVideoDisplays() > 0;
}

// Reporting 1 without displays keeps adapter 0 valid for the fallback mode queries.
int32_t SdlRenderDevice::AdapterCount() { return HasDisplays() ? SDL_GetNumVideoDisplays() : 1; }

DisplayMode SdlRenderDevice::DesktopMode(int32_t adapter) {
  SDL_DisplayMode mode{};
  if (!HasDisplays() || SDL_GetDesktopDisplayMode(adapter, &mode) != 0) return kFallbackDesktop;
  const int32_t format = GameFormat(mode.format);
  // A desktop format the game does not know is reported as X8R8G8B8.
  return DisplayMode{mode.w, mode.h, mode.refresh_rate, format != 0 ? format : kFormatX8R8G8B8};
}

std::vector<DisplayMode> SdlRenderDevice::EnumerateModes(int32_t adapter) {
  if (!HasDisplays()) return {std::begin(kFallbackModes), std::end(kFallbackModes)};
  std::vector<DisplayMode> modes;
  const int count = SDL_GetNumDisplayModes(adapter);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    // Modes SDL cannot describe are skipped, and the next line keeps only modes whose format
    // GameFormat maps.
    if (SDL_GetDisplayMode(adapter, i, &mode) != 0) continue;
    const int32_t format = GameFormat(mode.format);
    if (format != 0) modes.push_back(DisplayMode{mode.w, mode.h, mode.refresh_rate, format});
  }
  // Full screen is the desktop scaled, so 640 x 480 is always on offer even if the display
  // itself has no such mode; the game looks for exactly that mode.
  const DisplayMode desktop = DesktopMode(adapter);
  // Only a 640 x 480 mode in the desktop's own format counts. For example, if the display lists
  // 640 x 480 only in R5G6B5 on an X8R8G8B8 desktop, a 640 x 480 X8R8G8B8 mode at the desktop's
  // refresh rate is appended.
  const bool hasGameMode = std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& m) {
    return m.width == kScreenWidth && m.height == kScreenHeight && m.format == desktop.format;
  });
  if (!hasGameMode)
    modes.push_back(DisplayMode{kScreenWidth, kScreenHeight, desktop.refreshRate, desktop.format});
  return modes;
}

// The answer depends only on the format; the adapter, device type and windowed flag do not change
// it.
bool SdlRenderDevice::CheckFormat(int32_t adapter, int32_t deviceType, int32_t format, bool windowed) {
  return Is32Or16Bit(format);
}

}  // namespace flumox
