// The loading steps: what each loads, and a missing file ending only its own step.
#include "gfx/loading_steps.h"

#include <gtest/gtest.h>

#include "support/headless_game.h"
#include "support/recording_render_device.h"

namespace flumox {
namespace {

using testing::RecordingRenderDevice;

TEST(LoadingSteps, AMissingBackdropEndsItsStepAndLoadingGoesOn) {
  auto* device = new RecordingRenderDevice;
  device->missing = {"back3.png"};
  testing::HeadlessGame h{std::unique_ptr<RenderDevice>(device)};
  Game& game = *h.game;
  device->Create(kDeviceHardware, true);
  LoadDeviceObjects(game, 23);
  const auto& t = game.res.Textures;
  EXPECT_NE(t[17], 0);
  EXPECT_NE(t[58], 0);
  EXPECT_NE(t[59], 0);
  EXPECT_EQ(t[60], 0);
  EXPECT_EQ(t[61], 0);
  EXPECT_EQ(t[62], 0);
  LoadDeviceObjects(game, 24);
  EXPECT_NE(t[30], 0);
  EXPECT_FALSE(game.app.ResourcesLoaded);
}

TEST(LoadingSteps, EveryStepInOrderLoadsEachFileOnceAndTheLastEndsLoading) {
  auto* device = new RecordingRenderDevice;
  device->missing = {"FontsLarge.PNG"};
  testing::HeadlessGame h{std::unique_ptr<RenderDevice>(device)};
  Game& game = *h.game;
  device->Create(kDeviceHardware, true);
  for (int32_t step = 0; step <= kLastLoadingStep; ++step) LoadDeviceObjects(game, step);
  EXPECT_TRUE(game.app.ResourcesLoaded);
  // 53 texture loads (Titles.png three times) and the 19 highlight textures.
  EXPECT_EQ(device->loaded.size(), 53u + 19u);
  int32_t filled = 0;
  for (int32_t slot = 1; slot <= kTextureCount; ++slot) filled += game.res.Textures[slot] != 0;
  EXPECT_EQ(filled, 52);  // 53 slots less the missing large font
  EXPECT_NE(game.res.Textures[kTextureTitles1], game.res.Textures[kTextureTitles3]);  // one texture per slot
  for (TextureId id : game.res.HighlightTextures) EXPECT_NE(id, 0);
  EXPECT_NE(game.res.SmallFontSprite.Texture(), 0);
  EXPECT_EQ(game.res.LargeFontSprite.Width, 0);  // its step ended before the sprite was built
}

TEST(LoadingSteps, TheLastStepEndsLoadingEvenWhenItsSoundIsMissing) {
  testing::HeadlessGame h;
  h.game->paths.media = (h.dir / "none").string();
  h.platform.sound->Open();
  h.game->sounds.device = h.platform.sound.get();
  LoadDeviceObjects(*h.game, kLastLoadingStep);
  EXPECT_TRUE(h.game->app.ResourcesLoaded);
}

}  // namespace
}  // namespace flumox
