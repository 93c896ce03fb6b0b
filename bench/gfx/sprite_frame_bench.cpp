// SPDX-License-Identifier: GPL-3.0-or-later
// What a frame of many sprites costs on the software renderer: quads built and drawn.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/debug_log.h"
#include "core/sprite.h"
#include "gfx/sprite_render.h"
#include "platform/headless/headless_platform.h"

namespace flumox {
namespace {

constexpr Rect kBoard{200, 15, 621, 437};

void SpriteFrame(benchmark::State& state) {
  auto device = CreateSurfaceRenderDevice();
  device->Create(kDeviceReference, true);
  const TextureId tiles = device->LoadTexture(FLUMOX_MEDIA_DIR "/Images/Tiles_YG.png", 0xFF000000u);
  DebugLog log;
  // One sprite per benchmark argument: 100, 350 or 1000.
  std::vector<cSprite> sprites(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < sprites.size(); ++i) {
    cSprite& s = sprites[i];
    s.Init(tiles, kBoard);
    s.FramesPerRow = 8;
    // 0.125 is one eighth, matching the eight frames per row set above.
    s.AnimDimensions = 0.125f;
    s.Width = s.Height = 32;
    s.RHW = 1;
    s.Color = 0xFFFFFF;
    s.Clip = true;
    // X runs over 190..629 and Y over 10..439, a little past kBoard's 200..621 and 15..437, so
    // some sprites need clipping; e.g. i = 12 gives X = 190 + 444 % 440 = 194.
    s.LocationX = 190 + static_cast<int32_t>(i * 37 % 440);
    s.LocationY = 10 + static_cast<int32_t>(i * 53 % 430);
  }
  int frame = 0;
  for (auto _ : state) {
    device->Clear(0);
    device->BeginScene();
    for (cSprite& s : sprites) {
      // The frame cycles through 0..15, so the vertexes rebuilt on each pass differ from the last
      // pass.
      s.FrameCurrent = static_cast<float>(frame % 16);
      s.SetVertexes(log);
      Render(s, *device, log);
    }
    device->EndScene();
    device->Present();
    ++frame;
  }
  // Items are sprites drawn: iterations times the sprite count.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SpriteFrame)->Arg(100)->Arg(350)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace flumox
