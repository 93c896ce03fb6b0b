// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer sound device on the dummy audio driver, and the attenuation-to-volume mapping.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/sdl/sdl_sound_device.h"
#include "sdl_test_files.h"

namespace flumox {
namespace {

using testing::TempDir;
using testing::WriteWav;

TEST(MixerVolumeTest, FollowsDecibelsAndClampsToTheMixerRange) {
  struct Case {
    int32_t attenuation, volume;
  } cases[] = {
      {0, 128},   {-600, 64}, {-1700, 18}, {-2000, 13},
      {-4200, 1}, {-5000, 0}, {-10000, 0}, {500, 128},  // louder than full stays full
  };
  for (const Case& c : cases) EXPECT_EQ(MixerVolume(c.attenuation), c.volume) << c.attenuation;
}

class SoundDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(sound_.Open()) << sound_.ErrorText();
  }

  // Real time passes on the dummy driver too; wait for a state rather than for a time.
  bool WaitUntilStopped(int32_t slot) {
    for (int i = 0; i < 500 && sound_.IsPlaying(slot); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !sound_.IsPlaying(slot);
  }

  TempDir dir_;
  SdlSoundDevice sound_;
};

TEST_F(SoundDeviceTest, PlaysOnceOrLoopsAndStops) {
  WriteWav(dir_ / "blip.wav", 50);
  ASSERT_TRUE(sound_.Load(1, dir_ / "blip.wav")) << sound_.ErrorText();
  ASSERT_TRUE(sound_.Load(24, dir_ / "blip.wav")) << sound_.ErrorText();
  EXPECT_TRUE(sound_.IsLoaded(24));
  EXPECT_FALSE(sound_.IsLoaded(2));

  sound_.SetVolume(24, -1700);
  sound_.Play(24, true);
  sound_.Play(1, false);
  EXPECT_TRUE(sound_.IsPlaying(24));
  EXPECT_TRUE(WaitUntilStopped(1)) << "a single play ends";
  EXPECT_TRUE(sound_.IsPlaying(24)) << "the looping slot outlives a sound of the same length";
  sound_.Stop(24);
  EXPECT_FALSE(sound_.IsPlaying(24));
  sound_.Play(24, false);
  EXPECT_TRUE(sound_.IsPlaying(24)) << "a stopped slot plays again";
}

TEST_F(SoundDeviceTest, ReloadingASlotReplacesItsSound) {
  WriteWav(dir_ / "a.wav", 50);
  ASSERT_TRUE(sound_.Load(3, dir_ / "a.wav"));
  sound_.Play(3, true);
  ASSERT_TRUE(sound_.Load(3, dir_ / "a.wav")) << sound_.ErrorText();
  EXPECT_FALSE(sound_.IsPlaying(3)) << "the old sound stops with its buffer";
  sound_.Play(3, false);
  EXPECT_TRUE(sound_.IsPlaying(3));
}

TEST_F(SoundDeviceTest, UnusableFilesAndSlotsFailWithAReason) {
  WriteWav(dir_ / "ok.wav", 10);
  testing::WritePng(dir_ / "not-a-wav.wav", 1, 1, {0xFFFFFFFF});
  struct Case {
    int32_t slot;
    std::string file;
  } cases[] = {{5, "missing.wav"}, {5, "not-a-wav.wav"}, {0, "ok.wav"}, {25, "ok.wav"}};
  for (const Case& c : cases) {
    EXPECT_FALSE(sound_.Load(c.slot, dir_ / c.file)) << c.slot << " " << c.file;
    EXPECT_FALSE(sound_.ErrorText().empty());
    EXPECT_FALSE(sound_.IsLoaded(c.slot));
  }
  EXPECT_NE(sound_.ErrorText().find("25"), std::string::npos) << sound_.ErrorText();
  // Slots without a sound ignore the calls the game makes on them regardless.
  sound_.Play(5, false);
  sound_.Stop(5);
  sound_.SetVolume(5, -500);
  EXPECT_FALSE(sound_.IsPlaying(5));
}

TEST_F(SoundDeviceTest, ClosedDeviceLoadsNothing) {
  WriteWav(dir_ / "ok.wav", 10);
  ASSERT_TRUE(sound_.Load(2, dir_ / "ok.wav"));
  sound_.Close();
  EXPECT_FALSE(sound_.IsOpen());
  EXPECT_FALSE(sound_.IsLoaded(2));
  EXPECT_FALSE(sound_.Load(2, dir_ / "ok.wav"));
  EXPECT_FALSE(sound_.ErrorText().empty());
  ASSERT_TRUE(sound_.Open()) << "the device opens again after closing";
  EXPECT_TRUE(sound_.Load(2, dir_ / "ok.wav")) << sound_.ErrorText();
}

}  // namespace
}  // namespace flumox
