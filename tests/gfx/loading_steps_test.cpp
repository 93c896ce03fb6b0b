// SPDX-License-Identifier: GPL-3.0-or-later
// The loading steps: what each loads, and a missing file ending only its own step.
#include "gfx/loading_steps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/sound_slots.h"
#include "support/headless_game.h"
#include "support/recording_render_device.h"

namespace flumox {
namespace {

using testing::RecordingRenderDevice;

// Step 23 loads Background.png into slot 17 and back1 to back5 into slots 58 to 62, in that order.
// With back3.png refused, slots 58 and 59 are filled and slots 60 to 62 all stay zero. So a
// missing file ends the rest of its step rather than being skipped over. Step 24 then still fills
// slot 30.
TEST(LoadingSteps, AMissingBackdropEndsItsStepAndLoadingGoesOn) {
  // The test keeps a raw pointer to inspect the device, while the HeadlessGame owns it through the
  // unique_ptr. The pointer is valid only as long as h lives.
  auto* device = new RecordingRenderDevice;
  // These are file names the recording device treats as absent, so their loads fail.
  device->missing = {"back3.png"};
  testing::HeadlessGame h{std::unique_ptr<RenderDevice>(device)};
  Game& game = *h.game;
  // Every test here that loads textures creates the device first. The last test, which loads only
  // a sound, does not.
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
  // Only the last step sets ResourcesLoaded, as the next test shows, so running steps 23 and 24
  // alone leaves it false.
  EXPECT_FALSE(game.app.ResourcesLoaded);
}

// This test runs every step from 0 through kLastLoadingStep in order, with the large font refused.
TEST(LoadingSteps, EveryStepInOrderLoadsEachFileOnceAndTheLastEndsLoading) {
  auto* device = new RecordingRenderDevice;
  device->missing = {"FontsLarge.PNG"};
  testing::HeadlessGame h{std::unique_ptr<RenderDevice>(device)};
  Game& game = *h.game;
  device->Create(kDeviceHardware, true);
  for (int32_t step = 0; step <= kLastLoadingStep; ++step) LoadDeviceObjects(game, step);
  EXPECT_TRUE(game.app.ResourcesLoaded);
  // 54 texture loads (Titles.png three times) and the 19 highlight textures.
  EXPECT_EQ(device->loaded.size(), 54u + 19u);
  // Texture slots are numbered from 1, so slot 0 is left out of the count. loaded.size() is 54 +
  // 19 and counts the refused FontsLarge.PNG attempt as well, while only 53 slots fill.
  int32_t filled = 0;
  for (int32_t slot = 1; slot <= kTextureCount; ++slot) filled += game.res.Textures[slot] != 0;
  EXPECT_EQ(filled, 53);  // 54 slots less the missing large font
  // Titles.png is loaded three times, into slots 32, 33 and 34, and each load must give its slot a
  // distinct texture rather than one shared id.
  EXPECT_NE(game.res.Textures[kTextureTitles1], game.res.Textures[kTextureTitles3]);  // one texture per slot
  for (TextureId id : game.res.HighlightTextures) EXPECT_NE(id, 0);
  EXPECT_NE(game.res.SmallFontSprite.Texture(), 0);
  EXPECT_EQ(game.res.LargeFontSprite.Width, 0);  // its step ended before the sprite was built
}

// Every load of every step, as "step: file -> slot key", and "step: sound slot" for sounds.
TEST(LoadingSteps, EachStepLoadsItsFilesIntoTheirSlotsWithTheirKeys) {
  auto* device = new RecordingRenderDevice;
  testing::HeadlessGame h{std::unique_ptr<RenderDevice>(device)};
  Game& game = *h.game;
  // The media path is pointed at the test's folder so that the sound steps find the stub files
  // written below.
  game.paths.media = h.dir.string();
  // Only slots that have a file name get a stub file; entries with a null file are skipped.
  std::filesystem::create_directories(h.dir / "Sounds");
  for (const SoundSlotFile& f : kSoundSlotFiles)
    if (f.file != nullptr) std::ofstream(h.dir / "Sounds" / f.file) << "RIFF";
  // The sound device is opened and attached to the game so that the sound steps have somewhere to
  // load into.
  h.platform.sound->Open();
  game.sounds.device = h.platform.sound.get();
  device->Create(kDeviceHardware, true);

  // A load with no key prints as "plain"; Background.png in step 23 is the one such load. An
  // unexpected key prints as its number, so it shows up plainly in a failure diff.
  auto keyName = [](std::optional<uint32_t> key) -> std::string {
    if (!key) return "plain";
    switch (*key) {
      case kKeyA: return "A";
      case kKeyB: return "B";
      case kKeyC: return "C";
      case kKeyD: return "D";
      default: return "key " + std::to_string(*key);
    }
  };
  // The recording device numbers its textures 1, 2, 3, ... in the order they are loaded.
  auto slotOf = [&](TextureId id) -> std::string {
    // The search covers the numbered slots first, then the highlight array. An id stored in
    // neither prints as "nowhere".
    for (int32_t slot = 1; slot <= kTextureCount; ++slot)
      if (game.res.Textures[slot] == id) return std::to_string(slot);
    for (int32_t i = 0; i < kHighlightTextureCount; ++i)
      if (game.res.HighlightTextures[i] == id) return "highlight " + std::to_string(i);
    return "nowhere";
  };
  std::vector<std::string> loads;
  for (int32_t step = 0; step <= kLastLoadingStep; ++step) {
    const size_t before = device->loaded.size();
    // This snapshot records which sound slots were already loaded before the step, with index 0
    // unused. Only sounds this step newly loads get recorded, and a sound loaded earlier is not
    // reported again.
    std::array<bool, kSoundSlotCount + 1> had{};
    for (int32_t slot = 1; slot <= kSoundSlotCount; ++slot) had[slot] = h.platform.sound->IsLoaded(slot);
    LoadDeviceObjects(game, step);
    const std::string at = std::to_string(step) + ": ";
    for (size_t i = before; i < device->loaded.size(); ++i) {
      const std::string file = std::filesystem::path(device->loaded[i]).filename().string();
      // loaded[i] produced texture id i + 1, because the device numbers its textures from 1 in
      // load order. keys runs parallel to loaded. This holds only because no load fails in this
      // test.
      loads.push_back(at + file + " -> " + slotOf(static_cast<TextureId>(i + 1)) + " " + keyName(device->keys[i]));
    }
    for (int32_t slot = 1; slot <= kSoundSlotCount; ++slot)
      if (!had[slot] && h.platform.sound->IsLoaded(slot)) loads.push_back(at + "sound " + std::to_string(slot));
  }

  // Steps absent from this list, such as 0, 2, 13 and 28, load nothing that this test records.
  const std::vector<std::string> expected{
      "1: Fonts.PNG -> 24 B", "1: FontsLarge.PNG -> 28 B",
      "3: progback.png -> 5 A", "4: checks.png -> 18 A", "5: Launcher.png -> 20 B", "6: GameOver.png -> 21 C",
      "7: Pointer.png -> 22 A", "8: arrows.png -> 19 D",
      "9: frmStartup.png -> 1 B", "10: frmOptions.png -> 2 B", "11: frmPlayers.png -> 3 B",
      "12: frmNewPlayer.png -> 4 B",
      "14: frmMessageBox.png -> 6 B", "15: frmHighLights.png -> 7 B", "16: frmOverlayStartup.png -> 8 B",
      "17: frmOverlayOptions.png -> 9 B", "18: frmOverlayPlayers.png -> 10 B",
      "19: frmOverlayNewPlayer.png -> 11 B",
      "20: MainOverlay.png -> 29 B", "20: MainOverlay2.png -> 36 B",
      "21: frmOverlayMessageBox.png -> 13 B", "22: Slider.png -> 27 B",
      "23: Background.png -> 17 plain", "23: back1.png -> 58 A", "23: back2.png -> 59 A", "23: back3.png -> 60 A",
      "23: back4.png -> 61 A", "23: back5.png -> 62 A",
      "24: MainTitle.png -> 30 B", "25: frmOverlayMain.png -> 38 B",
      "26: Tiles_YG.png -> 40 A", "26: Tiles_RP.png -> 41 A", "26: Tiles_BB.png -> 42 A",
      "26: Tiles2_YG.png -> 43 A", "26: Tiles2_RP.png -> 44 A", "26: Tiles2_BB.png -> 45 A",
      "26: PowerUps.png -> 23 A",
      "27: sparkle.png -> 31 A", "27: AddInGlow.png -> 15 A", "27: Star.png -> 46 A", "27: Blast.png -> 37 A",
      "27: HighScoreOverlay.png -> 48 C", "27: HelpOverlay.png -> 55 C", "27: gametext.png -> 54 C", "27: WatchButtons.png -> 64 C",
      "27: getreadyleft.png -> 56 C", "27: getreadyright.png -> 57 C",
      "30: difficulty.png -> 39 D", "30: difficultyhl.png -> 63 D", "30: Titles.png -> 32 D",
      "30: Titles.png -> 33 D", "30: Titles.png -> 34 D", "30: SelectGame.png -> 35 D", "30: Flag.png -> 47 D",
      "31: hlmnuMenu.png -> highlight 0 A", "31: hlmnuOptions.png -> highlight 1 A",
      "31: hlmnuExit.png -> highlight 2 A", "31: hlstrplaynow.png -> highlight 3 A",
      "31: hlstroptions.png -> highlight 4 A", "31: hlstrtutorial.png -> highlight 5 A",
      "31: hlstrhighscores.png -> highlight 6 A", "31: hlstrhelp.png -> highlight 7 A",
      "31: hlstrexit.png -> highlight 8 A", "31: hloptcontinue.png -> highlight 9 A",
      "31: hlplynew.png -> highlight 10 A", "31: hlplyclose.png -> highlight 11 A",
      "31: hlplyok.png -> highlight 12 A", "31: hlnplok.png -> highlight 13 A",
      "31: hlnplclose.png -> highlight 14 A", "31: hlmsgok.png -> highlight 15 A",
      "31: hlmsgyes.png -> highlight 16 A", "31: hlmsgno.png -> highlight 17 A",
      "31: hlmsgdelete.png -> highlight 18 A",
      "33: sound 17", "34: sound 18", "35: sound 23", "37: sound 21", "38: sound 22", "39: sound 24",
      "40: sound 20", "53: sound 9", "54: sound 8", "55: sound 7", "56: sound 6", "57: sound 5", "58: sound 1",
      "59: sound 2", "60: sound 3", "63: sound 10", "64: sound 11", "65: sound 12", "66: sound 13",
      "67: sound 14", "68: sound 15", "69: sound 16"};
  // The whole vector is compared, so the order of loads within a step matters as well as the steps
  // themselves.
  EXPECT_EQ(loads, expected);
}

// No render device is created here, and the media folder "none" is never created, so the last
// step's sound cannot load.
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
