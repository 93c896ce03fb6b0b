// SPDX-License-Identifier: GPL-3.0-or-later
// The render device: display enumeration, device creation and reset, textures and quads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace flumox {

// Device types as the game numbers them.
inline constexpr int32_t kDeviceHardware = 1;
inline constexpr int32_t kDeviceReference = 2;

// Pixel formats in the classic numbering the game tests (32-bit 20-22, 16-bit 23-25, 29, 30).
inline constexpr int32_t kFormatR8G8B8 = 20;
inline constexpr int32_t kFormatA8R8G8B8 = 21;
inline constexpr int32_t kFormatX8R8G8B8 = 22;
inline constexpr int32_t kFormatR5G6B5 = 23;
inline constexpr int32_t kFormatX1R5G5B5 = 24;
inline constexpr int32_t kFormatA1R5G5B5 = 25;
inline constexpr int32_t kFormatA8R3G3B2 = 29;
inline constexpr int32_t kFormatX4R4G4B4 = 30;

// Texture capability bit: textures carry alpha.
inline constexpr uint32_t kTextureCapsAlpha = 0x4;

struct DisplayMode {
  int32_t width = 0, height = 0, refreshRate = 0, format = 0;
};

enum class CooperativeLevel : uint8_t { Ok, Lost, NeedsReset };

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  virtual int32_t AdapterCount() = 0;
  virtual DisplayMode DesktopMode(int32_t adapter) = 0;
  virtual std::vector<DisplayMode> EnumerateModes(int32_t adapter) = 0;
  // Whether a device type can show a format full screen / windowed.
  virtual bool CheckFormat(int32_t adapter, int32_t deviceType, int32_t format, bool windowed) = 0;

  virtual bool Create(int32_t deviceType, bool windowed) = 0;
  virtual bool Reset(bool windowed) = 0;
  virtual void Destroy() = 0;
  virtual bool Exists() = 0;
  virtual CooperativeLevel TestCooperativeLevel() = 0;
  virtual uint32_t TextureCaps() = 0;
  virtual std::string ErrorText() = 0;  // the last failure, for the log

  // Textures keep their pixels in memory so a reset can upload them again.
  // colorKey: ARGB of the pixels that become fully transparent.
  virtual TextureId LoadTexture(const std::string& path, std::optional<uint32_t> colorKey) = 0;
  virtual void FreeTexture(TextureId texture) = 0;
  virtual SurfaceId LoadSurface(const std::string& path) = 0;
  virtual void FreeSurface(SurfaceId surface) = 0;
  virtual FontId LoadFont(const std::string& path, int32_t pointSize) = 0;

  virtual void Clear(uint32_t rgb) = 0;
  virtual void BeginScene() = 0;
  virtual void EndScene() = 0;
  virtual void Present() = 0;
  virtual void CopySurface(SurfaceId surface, int32_t x, int32_t y) = 0;
  virtual void SetTexture(TextureId texture) = 0;
  virtual void SetAlphaBlend(bool on) = 0;
  // Draws 4 vertices as a strip of two triangles (0,1,2 and 2,1,3).
  virtual void DrawQuad(const Vertex (&v)[4]) = 0;
  virtual void DrawText(FontId font, std::string_view text, int32_t x, int32_t y, uint32_t rgb) = 0;
  // How wide DrawText would draw the text, in pixels; 0 when it cannot tell.
  virtual int32_t TextWidth(FontId font, std::string_view text) = 0;
  // True when the picture on screen must be made again whatever the game changed: the
  // device is new or was reset, or the window was uncovered or resized.
  virtual bool NeedsFrame() { return false; }
  // The next Present should find the picture unchanged; a device that checks its drawing
  // counts a changed one as a fault (a change the game did not mark).
  virtual void ExpectSameFrame() {}
  // Writes the last presented frame as PNG.
  virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace flumox
