// SPDX-License-Identifier: GPL-3.0-or-later
// A render device that draws nothing and remembers every quad, text and texture load (with
// its colour key), for placement and loading tests.
#pragma once

#include <string>
#include <vector>

#include "platform/render_device.h"

namespace flumox::testing {

class RecordingRenderDevice : public RenderDevice {
 public:
  struct Quad {
    TextureId texture;
    Vertex v[4];
    float Left() const { return v[1].x; }
    float Top() const { return v[1].y; }
  };
  struct Text {
    std::string text;
    int32_t x, y;
  };
  // Measured texts are this wide per character, unlike any real font, so a caller that
  // guesses a width instead of asking shows up.
  static constexpr int32_t kTextCharWidth = 7;

  int32_t AdapterCount() override { return 1; }
  DisplayMode DesktopMode(int32_t) override { return {640, 480, 60, kFormatX8R8G8B8}; }
  std::vector<DisplayMode> EnumerateModes(int32_t) override { return modes; }
  bool CheckFormat(int32_t, int32_t, int32_t, bool) override { return true; }
  bool Create(int32_t type, bool) override {
    if (type == kDeviceHardware && failHardware) return false;
    exists_ = true;
    createdType = type;
    return true;
  }
  bool Reset(bool) override { return !failReset; }
  void Destroy() override { exists_ = false; }
  bool Exists() override { return exists_; }
  CooperativeLevel TestCooperativeLevel() override { return CooperativeLevel::Ok; }
  uint32_t TextureCaps() override { return kTextureCapsAlpha; }
  std::string ErrorText() override { return "no such file"; }
  TextureId LoadTexture(const std::string& path, std::optional<uint32_t> colorKey) override {
    loaded.push_back(path);
    keys.push_back(colorKey);
    for (const std::string& m : missing)
      if (path.size() >= m.size() && path.compare(path.size() - m.size(), m.size(), m) == 0) return 0;
    return ++next_;
  }
  void FreeTexture(TextureId) override {}
  SurfaceId LoadSurface(const std::string&) override { return 1; }
  void FreeSurface(SurfaceId) override {}
  FontId LoadFont(const std::string&, int32_t) override { return 1; }
  void Clear(uint32_t) override {}
  void BeginScene() override {}
  void EndScene() override {}
  void Present() override { ++presents; }
  bool NeedsFrame() override { return needsFrame; }
  void CopySurface(SurfaceId, int32_t, int32_t) override {}
  void SetTexture(TextureId t) override { texture_ = t; }
  void SetAlphaBlend(bool) override {}
  void DrawQuad(const Vertex (&v)[4]) override {
    Quad q{texture_, {}};
    for (int i = 0; i < 4; ++i) q.v[i] = v[i];
    quads.push_back(q);
  }
  void DrawText(FontId, std::string_view text, int32_t x, int32_t y, uint32_t) override {
    texts.push_back({std::string(text), x, y});
  }
  int32_t TextWidth(FontId, std::string_view text) override {
    return static_cast<int32_t>(text.size()) * kTextCharWidth;
  }
  bool SaveScreenshot(const std::string&) override { return false; }

  int presents = 0;
  bool needsFrame = false;
  std::vector<Quad> quads;
  std::vector<Text> texts;
  std::vector<std::string> loaded;
  std::vector<std::optional<uint32_t>> keys;  // the colour key of each load in `loaded`
  std::vector<std::string> missing;  // file names that fail to load
  std::vector<DisplayMode> modes{{640, 480, 60, kFormatX8R8G8B8}};
  bool failHardware = false;
  bool failReset = false;
  int32_t createdType = 0;

 private:
  bool exists_ = false;
  TextureId texture_ = 0;
  TextureId next_ = 0;
};

}  // namespace flumox::testing
