// SPDX-License-Identifier: GPL-3.0-or-later
// The offscreen render device: what quads, keys, surfaces and text put into the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_render_device.h"
#include "platform/sdl/sdl_window_picture.h"
#include "sdl_test_files.h"

namespace flumox {
namespace {

using testing::Picture;
using testing::TempDir;
using testing::WritePng;

// Colours are ARGB with alpha in the top byte; kHalfWhite carries alpha 0x80.
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kHalfWhite = 0x80FFFFFF;
constexpr uint32_t kOpaqueBlack = 0xFF000000;
// One step above black in each channel: next to the colour key but not equal to it.
constexpr uint32_t kNearBlack = 0xFF010101;
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A quad as the game builds it: bottom-left, top-left, bottom-right, top-right.
void DrawRect(RenderDevice& device, float x, float y, float w, float h, uint32_t tint) {
  // The whole texture maps onto the quad: u is 0 on the left pair and 1 on the right, v is 0 on
  // top and 1 at the bottom, so a negative w swaps left and right and mirrors the picture.
  Vertex v[4];
  const float xs[4] = {x, x, x + w, x + w};
  const float ys[4] = {y + h, y, y + h, y};
  for (int i = 0; i < 4; ++i) {
    v[i].x = xs[i];
    v[i].y = ys[i];
    v[i].rhw = 1;
    v[i].diffuse = tint;  // alpha byte 0, as the game leaves it
    v[i].tu = i < 2 ? 0.0f : 1.0f;
    v[i].tv = i % 2 == 0 ? 1.0f : 0.0f;
  }
  device.DrawQuad(v);
}

// Shift 24 gives alpha, 16 red, 8 green and 0 blue.
uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// Colours compare within the rounding of an 8-bit blend.
void ExpectColor(uint32_t actual, uint32_t expectedRgb, const char* where) {
  // Each colour channel may be 2 off, the error of an 8-bit blend, such as 0x7F against 0x80.
  for (const int shift : {16, 8, 0}) {
    EXPECT_NEAR(Channel(actual, shift), Channel(expectedRgb, shift), 2)
        << where << ": got " << std::hex << actual << " want " << expectedRgb;
  }
  EXPECT_EQ(Channel(actual, 24), 0xFFu) << where << ": the frame must be opaque";
}

class OffscreenDeviceTest : public ::testing::Test {
 protected:
  // An ASSERT in SetUp stops each test before its body when the device cannot be made.
  void SetUp() override { ASSERT_TRUE(device_->Create(kDeviceHardware, true)) << device_->ErrorText(); }

  // Present comes first so the shot holds what was drawn; each call overwrites shot.png in the
  // test's folder and reads it back.
  Picture Shot() {
    device_->Present();
    const std::string path = dir_ / "shot.png";
    EXPECT_TRUE(device_->SaveScreenshot(path)) << device_->ErrorText();
    return Picture(path);
  }

  // A w x 1 texture of the given pixels, loaded with the game's colour key.
  TextureId Texture(const std::vector<uint32_t>& argb, const std::string& name = "t.png") {
    // The width is the pixel count and the height 1, so texel i is argb[i]; pure black is the
    // colour key.
    WritePng(dir_ / name, static_cast<int>(argb.size()), 1, argb);
    return device_->LoadTexture(dir_ / name, kOpaqueBlack);
  }

  TempDir dir_;
  // Built with nullptr, the device draws offscreen, which every test in this fixture relies on.
  std::unique_ptr<RenderDevice> device_ = std::make_unique<SdlRenderDevice>(nullptr);
};

TEST_F(OffscreenDeviceTest, OffersTheGameModesWithoutADisplay) {
  // With no display, the device reports one adapter and a 640-wide desktop, lists 640 by 480 in
  // both game formats, and rejects format 0.
  EXPECT_EQ(device_->AdapterCount(), 1);
  const DisplayMode desktop = device_->DesktopMode(0);
  EXPECT_EQ(desktop.width, 640);
  EXPECT_EQ(desktop.format, kFormatX8R8G8B8);
  const auto modes = device_->EnumerateModes(0);
  for (const int32_t format : {kFormatX8R8G8B8, kFormatR5G6B5}) {
    EXPECT_TRUE(std::any_of(
        modes.begin(), modes.end(),
        [&](const DisplayMode& m) { return m.width == 640 && m.height == 480 && m.format == format; }))
        << "format " << format;
    EXPECT_TRUE(device_->CheckFormat(0, kDeviceHardware, format, true));
  }
  EXPECT_FALSE(device_->CheckFormat(0, kDeviceHardware, 0, true));
  EXPECT_TRUE(device_->Create(kDeviceReference, false)) << "both device types draw offscreen";
  EXPECT_EQ(device_->TestCooperativeLevel(), CooperativeLevel::Ok);
  EXPECT_EQ(device_->TextureCaps() & kTextureCapsAlpha, kTextureCapsAlpha);
}

TEST_F(OffscreenDeviceTest, TintedQuadBlendsByTextureAlphaAndCoversExactlyItsPixels) {
  // On the 8 by 4 quad at (10, 20), x 10..13 show the opaque texel and 14..17 the half-white one,
  // over rows 20..23.
  const TextureId texture = Texture({kOpaqueWhite, kHalfWhite});
  ASSERT_NE(texture, 0) << device_->ErrorText();
  device_->Clear(0x0000FF);
  device_->BeginScene();
  device_->SetTexture(texture);
  device_->SetAlphaBlend(true);
  DrawRect(*device_, 10, 20, 8, 4, 0xFFFF00);  // texels 4 pixels wide
  device_->SetAlphaBlend(false);
  // The same quad with blending off, at row 40: the half texel shows full yellow.
  DrawRect(*device_, 10, 40, 8, 4, 0xFFFF00);
  device_->EndScene();

  const Picture shot = Shot();
  ASSERT_EQ(shot.width(), 640);
  ASSERT_EQ(shot.height(), 480);
  // Half white tinted yellow, blended at 128/255 over blue: red and green are 255 * 128/255 = 128
  // (0x80), and blue is 255 * 127/255 = 127 (0x7F).
  struct Case {
    int x, y;
    uint32_t rgb;
    const char* where;
  } cases[] = {
      {10, 20, 0xFFFF00, "opaque texel, tinted yellow"},
      {13, 23, 0xFFFF00, "last pixel of the opaque texel"},
      {14, 20, 0x80807F, "half-transparent texel over blue"},
      {17, 23, 0x80807F, "bottom-right pixel of the quad"},
      {9, 20, 0x0000FF, "left of the quad"},
      {18, 20, 0x0000FF, "right of the quad"},
      {10, 19, 0x0000FF, "above the quad"},
      {10, 24, 0x0000FF, "below the quad"},
      {14, 40, 0xFFFF00, "blending off ignores texture alpha"},
  };
  for (const Case& c : cases) ExpectColor(shot.At(c.x, c.y), c.rgb, c.where);
}

TEST_F(OffscreenDeviceTest, UnscaledQuadsShowTheirTexelsOneForOneMirroredOrNot) {
  // Texel for texel is drawn by a faster path than a scaled quad: it must show the same.
  const TextureId texture = Texture({kOpaqueWhite, kHalfWhite, 0xFF00FF00});
  ASSERT_NE(texture, 0) << device_->ErrorText();
  device_->Clear(0x0000FF);
  device_->BeginScene();
  device_->SetTexture(texture);
  device_->SetAlphaBlend(true);
  DrawRect(*device_, 10, 20, 3, 1, 0xFFFF00);
  // From x 30 with width -3, the quad covers 27..29, with the first texel at 29.
  DrawRect(*device_, 30, 20, -3, 1, 0xFFFFFF);  // right to left: the picture is mirrored
  device_->EndScene();

  const Picture shot = Shot();
  // A green texel tinted yellow multiplies channel by channel: 00FF00 times FFFF00 stays 00FF00.
  struct Case {
    int x, y;
    uint32_t rgb;
    const char* where;
  } cases[] = {
      {10, 20, 0xFFFF00, "opaque texel, tinted"},
      {11, 20, 0x80807F, "half-transparent texel over blue"},
      {12, 20, 0x00FF00, "green texel under a yellow tint stays green"},
      {13, 20, 0x0000FF, "past the quad"},
      {29, 20, 0xFFFFFF, "mirrored: the first texel at the right"},
  };
  for (const Case& c : cases) ExpectColor(shot.At(c.x, c.y), c.rgb, c.where);
}

TEST_F(OffscreenDeviceTest, ColorKeyClearsPureBlackOnly) {
  // Pure black matches the colour key and turns transparent; near black does not.
  const TextureId texture = Texture({kOpaqueBlack, kNearBlack});
  ASSERT_NE(texture, 0) << device_->ErrorText();
  device_->Clear(0xFF0000);
  device_->SetTexture(texture);
  device_->SetAlphaBlend(true);
  DrawRect(*device_, 0, 0, 2, 1, 0xFFFFFF);
  device_->SetAlphaBlend(false);
  DrawRect(*device_, 0, 10, 2, 1, 0xFFFFFF);

  const Picture shot = Shot();
  ExpectColor(shot.At(0, 0), 0xFF0000, "keyed pixel shows the background");
  ExpectColor(shot.At(1, 0), 0x010101, "near-black stays");
  // Unblended, the keyed texel's zero alpha must not leave a hole in the frame.
  ExpectColor(shot.At(0, 10), 0x000000, "keyed pixel drawn without blending");
}

TEST_F(OffscreenDeviceTest, UntexturedQuadFillsWithItsColour) {
  device_->Clear(0x000000);
  // Texture 0 draws without a texture, so the quad takes the tint alone.
  device_->SetTexture(0);
  device_->SetAlphaBlend(true);  // the tint's zero alpha byte still means opaque
  // 3 by 3 at (100, 100) covers 100..102, so 103 lies outside.
  DrawRect(*device_, 100, 100, 3, 3, 0x00FF00);
  const Picture shot = Shot();
  ExpectColor(shot.At(101, 101), 0x00FF00, "inside");
  ExpectColor(shot.At(103, 101), 0x000000, "outside");
}

TEST_F(OffscreenDeviceTest, FailedLoadsReturnNoHandleAndSayWhy) {
  const std::string missing = dir_ / "missing.png";
  // A failed load returns 0, and the error text names the file.
  EXPECT_EQ(device_->LoadTexture(missing, kOpaqueBlack), 0);
  EXPECT_NE(device_->ErrorText().find("missing.png"), std::string::npos) << device_->ErrorText();
  EXPECT_EQ(device_->LoadSurface(missing), 0);
  EXPECT_EQ(device_->LoadFont(dir_ / "missing.ttf", 8), 0);
  EXPECT_FALSE(device_->ErrorText().empty());

  auto fresh = std::make_unique<SdlRenderDevice>(nullptr);
  WritePng(dir_ / "ok.png", 1, 1, {kOpaqueWhite});
  // LoadTexture needs a created device: a fresh one returns 0 even for a readable file.
  EXPECT_EQ(fresh->LoadTexture(dir_ / "ok.png", std::nullopt), 0) << "no device created yet";
}

TEST_F(OffscreenDeviceTest, TexturesSurviveResetAndRecreation) {
  const TextureId texture = Texture({kOpaqueWhite});
  ASSERT_NE(texture, 0);
  // The same handle is used after Reset and after Destroy then Create, and its white texel must
  // still draw, tinted cyan.
  for (const char* step : {"reset", "recreate"}) {
    if (std::string(step) == "reset") {
      ASSERT_TRUE(device_->Reset(true)) << device_->ErrorText();
    } else {
      device_->Destroy();
      EXPECT_FALSE(device_->Exists());
      ASSERT_TRUE(device_->Create(kDeviceReference, true)) << device_->ErrorText();
    }
    device_->Clear(0x000000);
    device_->SetTexture(texture);
    device_->SetAlphaBlend(true);
    DrawRect(*device_, 5, 5, 2, 2, 0x00FFFF);
    ExpectColor(Shot().At(6, 6), 0x00FFFF, step);
  }
}

TEST_F(OffscreenDeviceTest, SurfaceCopiesUnscaledAndOpaque) {
  // Pixel (1, 0) has alpha 0 but is expected green, because CopySurface writes pixels without
  // blending.
  WritePng(dir_ / "splash.png", 2, 2, {0xFF00FF00, 0x0000FF00, 0xFF00FF00, 0xFF00FF00});
  const SurfaceId surface = device_->LoadSurface(dir_ / "splash.png");
  ASSERT_NE(surface, 0) << device_->ErrorText();
  device_->Clear(0xFF0000);
  // At (5, 7), the 2 by 2 surface covers x 5..6 and y 7..8.
  device_->CopySurface(surface, 5, 7);
  const Picture shot = Shot();
  ExpectColor(shot.At(5, 7), 0x00FF00, "top-left");
  ExpectColor(shot.At(6, 7), 0x00FF00, "a transparent pixel is copied, not blended");
  ExpectColor(shot.At(6, 8), 0x00FF00, "bottom-right");
  ExpectColor(shot.At(7, 7), 0xFF0000, "right of the surface");
  ExpectColor(shot.At(5, 9), 0xFF0000, "below the surface");
}

TEST_F(OffscreenDeviceTest, TextIsDrawnInItsColourAtItsPlace) {
  // The test is skipped where the font file is absent.
  if (!std::filesystem::exists(kFontPath)) GTEST_SKIP() << "no DejaVu font";
  const FontId font = device_->LoadFont(kFontPath, 8);
  ASSERT_NE(font, 0) << device_->ErrorText();
  device_->Clear(0x000000);
  device_->DrawText(font, "FPS 61", 50, 60, 0xFFFF00);
  const Picture shot = Shot();
  int lit = 0, outside = 0;
  // Scans 30..199 by 40..99 around the text; a lit pixel outside x >= 50 and y 60..79 counts
  // against it, and yellow must carry no blue.
  for (int y = 40; y < 100; ++y) {
    for (int x = 30; x < 200; ++x) {
      const uint32_t p = shot.At(x, y) & 0xFFFFFF;
      if (p == 0) continue;
      const bool inBox = x >= 50 && y >= 60 && y < 80;
      (inBox ? lit : outside)++;
      EXPECT_EQ(Channel(p, 0), 0u) << "yellow text has no blue at " << x << "," << y;
    }
  }
  // More than 20 lit pixels shows that the text was drawn.
  EXPECT_GT(lit, 20);
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace flumox

namespace flumox {
namespace {

// Frames brought up to date by the rectangles that changed must match the same frames drawn
// whole, however the draws move: scaled quads zooming over others, sprites crossing a scaled
// quad and leaving the frame, the bottom of the frame changing, frames where nothing changes,
// sprites changing under opaque art (where only what shows is redrawn), draws changing order.
// At a scale, where cells, copies and frame edges fall between the game's pixels, too.
class ChangedRectanglesTest : public ::testing::TestWithParam<double> {};

TEST_P(ChangedRectanglesTest, EveryFrameMatchesTheFrameDrawnWhole) {
  TempDir dir;
  std::vector<uint32_t> pattern;
  // Every third pixel has alpha 0x80 and the rest 0xFF, so blended draws mix with what lies under
  // them.
  for (uint32_t i = 0; i < 16 * 16; ++i) pattern.push_back((i % 3 == 0 ? 0x80000000u : 0xFF000000u) | i * 0x010307u);
  WritePng(dir / "p.png", 16, 16, pattern);
  // GetParam is the scale the device draws at.
  SdlRenderDevice device(nullptr, GetParam());
  ASSERT_TRUE(device.Create(kDeviceReference, true)) << device.ErrorText();
  // With checking on, the device keeps the counts read at the end: FramesChecked, FramesDiffering
  // and FirstDifference.
  device.CheckDrawing(true);
  WritePng(dir / "panel.png", 64, 64, std::vector<uint32_t>(64 * 64, 0xFF336699u));
  // std::nullopt loads the art with no colour key.
  const TextureId texture = device.LoadTexture(dir / "p.png", std::nullopt);
  const TextureId panel = device.LoadTexture(dir / "panel.png", std::nullopt);
  ASSERT_NE(texture, 0) << device.ErrorText();
  ASSERT_NE(panel, 0) << device.ErrorText();
  // Each quad turns blending on and then off again, so draws after it start unblended.
  auto quad = [&](float x, float y, float w, float h, uint32_t tint) {
    device.SetTexture(texture);
    device.SetAlphaBlend(true);
    DrawRect(device, x, y, w, h, tint);
    device.SetAlphaBlend(false);
  };
  // Opaque, at its own size: a copy that hides what is under it, blended or not.
  auto opaque = [&](float x, float y, bool blend) {
    device.SetTexture(panel);
    device.SetAlphaBlend(blend);
    DrawRect(device, x, y, 64, 64, 0xFFFFFF);
    device.SetAlphaBlend(false);
  };
  const double scale = GetParam();
  // No more than this many of the frame's pixels a frame, where only a small sprite changed.
  const auto sprite = static_cast<int64_t>(2 * 16 * 16 * scale * scale);
  struct Scene {
    const char* name;
    std::function<void(int)> draw;
    int64_t framesChanged;  // of 40; -1: not counted
    int64_t mostPixels = -1;  // redrawn after the first frame, a frame; -1: not counted
  };
  const Scene scenes[] = {
      {"a panel zooming over a still backdrop",
       [&](int f) {
         device.Clear(0x102030);
         quad(0, 0, 640, 480, 0xFFFFFF);
         quad(100, 100, 16, 16, 0xFFFFFF);
         // Grows by 7.3 a frame from 8, to about 293 at frame 39, centred on (320, 240).
         const float size = 8 + 7.3f * static_cast<float>(f);
         quad(320 - size / 2, 240 - size / 2, size, size, 0xFFC080);
       },
       -1},
      {"a sprite crossing a scaled quad and leaving the frame",
       [&](int f) {
         device.Clear(0x000000);
         quad(100, 100, 300, 200, 0x80FF80);
         // Moves 23 pixels a frame from -20: partly off the left at first, and off the right from
         // frame 29.
         quad(-20 + 23.0f * static_cast<float>(f), 150, 16, 16, 0xFFFFFF);
         // Crosses the right edge at 640 and starts half a pixel down.
         quad(600, 20.5f, 33, 17, 0xFFFFFF);
       },
       -1},
      {"the clear colour changing now and then under still sprites",
       [&](int f) {
         // f / 10 % 2 flips at frames 10, 20 and 30; together with frame 0 these are the 4 frames
         // expected, so a frame alike to the one before is expected not to count as presented.
         device.Clear(f / 10 % 2 == 0 ? 0x000000 : 0x404040);
         for (int k = 0; k < 12; ++k) quad(40.0f * static_cast<float>(k), 200, 16, 16, 0xFFFFFF);
       },
       4},
      {"nothing moving",
       [&](int) {
         device.Clear(0x000000);
         // Every frame is the same, so only the first of the 40 counts.
         quad(50, 60, 200, 100, 0xFFFFFF);
       },
       1},
      {"sprites stepping frames under opaque panels, one half out from under",
       [&](int f) {
         device.Clear(0x000000);
         const uint32_t tint = f % 2 == 0 ? 0xFFFFFF : 0x808080;
         quad(120, 120, 16, 16, tint);  // wholly hidden
         quad(292, 200, 16, 16, tint);  // its left half shows
         // This panel spans 100..164, hiding the sprite at 120..136; the next spans from 300, so
         // the sprite at 292..308 shows 8 columns.
         opaque(100, 100, false);
         opaque(300, 180, true);
       },
       40, sprite},
      {"two sprites trading places in the order of drawing",
       [&](int f) {
         device.Clear(0x000000);
         // The two sprites swap places each frame, changing the order of draws over the same
         // pixels.
         quad(f % 2 == 0 ? 200.0f : 208.0f, 300, 16, 16, 0xFFFFFF);
         quad(f % 2 == 0 ? 208.0f : 200.0f, 300, 16, 16, 0xFFFFFF);
         opaque(400, 300, true);
         quad(440, 340, 16, 16, f % 3 == 0 ? 0xFF8080 : 0xFFFFFF);  // half out from under the panel
       },
       -1},
  };
  for (const Scene& scene : scenes) {
    // FramesPresented is cumulative, so each scene's count is taken from here.
    const int64_t before = device.FramesPresented();
    int64_t pixels = 0;
    for (int f = 0; f < 40; ++f) {
      // PixelsRedrawn is cumulative too, so the difference across Present is one frame's redraw.
      const int64_t redrawn = device.PixelsRedrawn();
      scene.draw(f);
      device.Present();
      // Frame 0 follows a different scene, so only later frames are held to the bound.
      if (f > 0) pixels = std::max(pixels, device.PixelsRedrawn() - redrawn);
    }
    EXPECT_EQ(device.FramesDiffering(), 0) << scene.name << ": " << device.FirstDifference();
    if (scene.framesChanged >= 0) {
      EXPECT_EQ(device.FramesPresented() - before, scene.framesChanged) << scene.name;
    }
    if (scene.mostPixels >= 0) {
      EXPECT_LE(pixels, scene.mostPixels) << scene.name;
    }
  }
  // Six scenes of 40 frames each means every frame was checked.
  EXPECT_EQ(device.FramesChecked(), 6 * 40);
}

// 2.25 and 1.3 are not whole, so cells and edges fall between the game's pixels.
INSTANTIATE_TEST_SUITE_P(Scales, ChangedRectanglesTest, ::testing::Values(1.0, 2.25, 1.3));

}  // namespace
}  // namespace flumox

namespace flumox {
namespace {

TEST(ScaleTest, WindowsTakeTheLargestQuarterStepThatFits) {
  struct Case {
    int w, h;
    double scale;
  } cases[] = {
      {640, 480, 1},   {320, 240, 1},      {1280, 960, 2},  {1280, 1024, 2},
      {1920, 1080, 2.25}, {2560, 1440, 3}, {1000, 750, 1.5}, {3840, 2160, 4.5},
  };
  // Each case is the smaller of w / 640 and h / 480, rounded down to a quarter: 1920 by 1080 gives
  // min(3, 2.25) = 2.25, 1280 by 1024 gives 2, 3840 by 2160 gives 4.5, and 320 by 240 still gets
  // 1.
  for (const Case& c : cases)
    EXPECT_EQ(SdlRenderDevice::ScaleForWindow(c.w, c.h), c.scale) << c.w << " x " << c.h;
}

// The nearest larger art is brought down to the scale; without any, the largest there is.
TEST(ScaleTest, ArtComesFromTheNearestFolderAtOrAboveTheScale) {
  TempDir dir;
  // 2x and 3x hold scaled art; notascale and 0.5x hold an a.png too, but no case picks either.
  for (const char* folder : {"2x", "3x", "notascale", "0.5x"}) std::filesystem::create_directories(dir / folder);
  for (const char* file : {"a.png", "2x/a.png", "3x/a.png", "2x/b.png", "notascale/a.png", "0.5x/a.png"})
    WritePng(dir / file, 1, 1, {kOpaqueWhite});
  // a.png at 2.25 takes 3x, the nearest at or above; at 4 nothing is above, so it takes 3x, the
  // largest; b.png at 3 has only 2x; c.png has no scaled art and stays at scale 1.
  struct Case {
    const char* file;
    double scale;
    const char* art;
    double artScale;
  } cases[] = {
      {"a.png", 1, "a.png", 1},        {"a.png", 2, "2x/a.png", 2},   {"a.png", 1.5, "2x/a.png", 2},
      {"a.png", 2.25, "3x/a.png", 3},  {"a.png", 4, "3x/a.png", 3},   {"b.png", 3, "2x/b.png", 2},
      {"c.png", 2, "c.png", 1},
  };
  for (const Case& c : cases) {
    const auto [art, artScale] = SdlRenderDevice::ArtFor(dir / c.file, c.scale);
    EXPECT_EQ(art, dir / c.art) << c.file << " at " << c.scale;
    EXPECT_EQ(artScale, c.artScale) << c.file << " at " << c.scale;
  }
}

// Drawn at scale 2, a quad shows the 2x art pixel for pixel at twice its place; at 1.5 the
// same art brought down by area, so a two-pixel stripe of the 2x art becomes one and a half.
TEST(ScaleTest, QuadsShowTheArtOfTheirScaleAtTheirScaledPlace) {
  TempDir dir;
  std::filesystem::create_directories(dir / "2x");
  // The scale-1 art is plain red, so it can be told from the 2x art, which is white on its left
  // two columns and green on its right two.
  WritePng(dir / "t.png", 2, 2, std::vector<uint32_t>(4, 0xFFFF0000));
  std::vector<uint32_t> sharp;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) sharp.push_back(x < 2 ? 0xFFFFFFFF : 0xFF00FF00);
  WritePng(dir / "2x/t.png", 4, 4, sharp);
  for (const double scale : {1.0, 2.0, 1.5}) {
    SdlRenderDevice device(nullptr, scale);
    ASSERT_TRUE(device.Create(kDeviceReference, true)) << device.ErrorText();
    // The frame grows with the scale: 1280 wide at 2, 960 at 1.5.
    EXPECT_EQ(device.FrameWidth(), static_cast<int>(640 * scale));
    const TextureId texture = device.LoadTexture(dir / "t.png", kOpaqueBlack);
    ASSERT_NE(texture, 0) << device.ErrorText();
    device.Clear(0x0000FF);
    device.SetTexture(texture);
    // The 2 by 2 quad at (10, 10) lands on 20..23 at scale 2 and on 15..17 at 1.5.
    DrawRect(device, 10, 10, 2, 2, 0xFFFFFF);
    device.Present();
    ASSERT_TRUE(device.SaveScreenshot(dir / "shot.png")) << device.ErrorText();
    const Picture shot(dir / "shot.png");
    if (scale == 1) {
      ExpectColor(shot.At(10, 10), 0xFF0000, "the game's own art at scale 1");
      ExpectColor(shot.At(12, 10), 0x0000FF, "past the quad at scale 1");
    } else if (scale == 2) {
      ExpectColor(shot.At(20, 20), 0xFFFFFF, "left half of the 2x art");
      ExpectColor(shot.At(21, 23), 0xFFFFFF, "left half, last column");
      ExpectColor(shot.At(22, 20), 0x00FF00, "right half, first column");
      ExpectColor(shot.At(24, 20), 0x0000FF, "past the quad at scale 2");
      ExpectColor(shot.At(19, 20), 0x0000FF, "before the quad at scale 2");
    } else {
      // Four art columns over three pixels give each pixel 4/3 of them; pixel 16 takes 2/3 of a
      // white column and 2/3 of a green one, half each, so about 0x80FF80.
      ExpectColor(shot.At(15, 15), 0xFFFFFF, "left pixel at 1.5");
      ExpectColor(shot.At(16, 15), 0x80FF80, "the pixel the stripes share at 1.5");
      ExpectColor(shot.At(17, 15), 0x00FF00, "right pixel at 1.5");
      ExpectColor(shot.At(18, 15), 0x0000FF, "past the quad at 1.5");
    }
  }
}

// Larger art left undrawn for a while is let go; drawn again, it is read again and shows
// the same, and art whose file has gone meanwhile shows nothing rather than something else.
TEST(ScaleTest, ArtLetGoWhileUndrawnIsReadAgainWhenDrawn) {
  TempDir dir;
  std::filesystem::create_directories(dir / "2x");
  for (const char* file : {"a.png", "b.png"}) {
    WritePng(dir / file, 1, 1, {kOpaqueWhite});
    WritePng(dir / (std::string("2x/") + file), 2, 2, std::vector<uint32_t>(4, 0xFF00FF00));
  }
  SdlRenderDevice device(nullptr, 2);
  ASSERT_TRUE(device.Create(kDeviceReference, true)) << device.ErrorText();
  const TextureId a = device.LoadTexture(dir / "a.png", std::nullopt), b = device.LoadTexture(dir / "b.png", std::nullopt);
  ASSERT_NE(a, 0) << device.ErrorText();
  ASSERT_NE(b, 0) << device.ErrorText();
  auto frame = [&](bool draw) {
    device.Clear(0x0000FF);
    if (draw) {
      device.SetTexture(a);
      DrawRect(device, 10, 10, 1, 1, 0xFFFFFF);
      device.SetTexture(b);
      DrawRect(device, 20, 10, 1, 1, 0xFFFFFF);
    }
    device.Present();
  };
  frame(true);
  // 400 frames pass without drawing a or b; the expectations after them rely on both being let go
  // in the meantime.
  for (int i = 0; i < 400; ++i) frame(false);
  // Both copies of b are removed, so it cannot be read again at any scale.
  std::filesystem::remove(dir / "2x/b.png");
  std::filesystem::remove(dir / "b.png");
  frame(true);
  ASSERT_TRUE(device.SaveScreenshot(dir / "shot.png")) << device.ErrorText();
  const Picture shot(dir / "shot.png");
  // a's one-pixel quad at 10 lands on 20..21 at scale 2; b's at 20 would land on 40..41, and there
  // the clear blue shows.
  ExpectColor(shot.At(21, 21), 0x00FF00, "art read again");
  ExpectColor(shot.At(41, 21), 0x0000FF, "art whose file went");
}

}  // namespace
}  // namespace flumox

namespace flumox {
namespace {

// A window larger or smaller than the frame by a step that is not whole: a rectangle pushed
// alone must leave the window as the whole frame pushed would, its last window column and row
// included, and say that it wrote exactly where the window changed.
TEST(PushScaledTest, ARectanglePushedAloneLeavesTheWindowAsTheWholeFrameDoes) {
  using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
  // 32-bit ARGB surfaces, freed by SDL_FreeSurface when the pointer goes.
  auto make = [](int w, int h) { return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface); };
  // Rows are pitch bytes apart, so the row is found in bytes before the pixel is indexed.
  auto pixel = [](SDL_Surface* s, int x, int y) -> uint32_t& {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
  };
  constexpr int kFrameW = 640, kFrameH = 480;
  // A corner pixel, a single pixel, odd sizes near the middle, and one rectangle touching the
  // right and bottom edges.
  const SDL_Rect rects[] = {{0, 0, 1, 1}, {10, 10, 1, 1}, {13, 7, 5, 3}, {321, 239, 17, 13}, {600, 400, 40, 80}};
  struct Size {
    int w, h;
  };
  // 1000/640 = 1.5625, 853/640 and 1441/640 are not whole, and 500 by 375 is smaller than the
  // frame.
  for (const Size window : {Size{1000, 750}, Size{853, 640}, Size{1441, 1081}, Size{500, 375}}) {
    const SDL_Rect box{0, 0, window.w, window.h};
    for (const SDL_Rect& changed : rects) {
      const std::string where = std::to_string(window.w) + " x " + std::to_string(window.h) + ", the frame's " +
                                std::to_string(changed.w) + " x " + std::to_string(changed.h) + " at (" +
                                std::to_string(changed.x) + ", " + std::to_string(changed.y) + ")";
      Surface frame = make(kFrameW, kFrameH), alone = make(window.w, window.h), whole = make(window.w, window.h);
      ASSERT_TRUE(frame && alone && whole) << SDL_GetError();
      for (int y = 0; y < kFrameH; ++y)
        for (int x = 0; x < kFrameW; ++x) pixel(frame.get(), x, y) = static_cast<uint32_t>(x | y << 10);
      std::vector<int> columns, wholeColumns;
      // The whole frame is pushed first so alone starts from a full picture; columns is handed to
      // every push into alone.
      PushScaled(*frame, *alone, box, {SDL_Rect{0, 0, kFrameW, kFrameH}}, columns);
      const Surface before = make(window.w, window.h);
      // before keeps the window as it stood ahead of the change.
      SDL_BlitSurface(alone.get(), nullptr, before.get(), nullptr);
      for (int y = changed.y; y < changed.y + changed.h; ++y)
        for (int x = changed.x; x < changed.x + changed.w; ++x) pixel(frame.get(), x, y) |= 0x00F00000u;
      const std::vector<SDL_Rect> sent = PushScaled(*frame, *alone, box, {changed}, columns);
      // whole is a fresh window with its own column vector, and alone must match it.
      PushScaled(*frame, *whole, box, {SDL_Rect{0, 0, kFrameW, kFrameH}}, wholeColumns);
      ASSERT_EQ(sent.size(), 1u);
      int64_t differ = 0;
      // Starts at the far corner so std::min finds the first altered pixel; right and bottom end
      // one past the last.
      SDL_Rect changedOnWindow{window.w, window.h, 0, 0};
      int right = 0, bottom = 0;
      for (int y = 0; y < window.h; ++y)
        for (int x = 0; x < window.w; ++x) {
          differ += pixel(alone.get(), x, y) != pixel(whole.get(), x, y);
          // Only pixels the change altered widen the rectangle.
          if (pixel(before.get(), x, y) == pixel(whole.get(), x, y)) continue;
          changedOnWindow.x = std::min(changedOnWindow.x, x), changedOnWindow.y = std::min(changedOnWindow.y, y);
          right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
        }
      changedOnWindow.w = right - changedOnWindow.x;
      changedOnWindow.h = bottom - changedOnWindow.y;
      EXPECT_EQ(differ, 0) << where << ": window pixels differ from the frame pushed whole";
      // The returned rectangle must be exactly the box of altered window pixels, no larger and no
      // smaller.
      EXPECT_TRUE(sent[0].x == changedOnWindow.x && sent[0].y == changedOnWindow.y && sent[0].w == changedOnWindow.w &&
                  sent[0].h == changedOnWindow.h)
          << where << ": sent " << sent[0].w << " x " << sent[0].h << " at (" << sent[0].x << ", " << sent[0].y
          << "), the window changed " << changedOnWindow.w << " x " << changedOnWindow.h << " at (" << changedOnWindow.x
          << ", " << changedOnWindow.y << ")";
    }
  }
}

}  // namespace
}  // namespace flumox
