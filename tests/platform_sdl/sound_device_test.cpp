// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer sound device on the dummy audio driver, and the attenuation-to-volume mapping.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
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

// Voluntary context switches of the mixer's threads so far: each is a time the thread slept
// and was woken.
int64_t MixerThreadSwitches() {
  int64_t total = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind("SDLAudio", 0) != 0) continue;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stoll(line.substr(24));
  }
  return total;
}

// Counts the sample frames the mixer has made and notes the first that carries sound.
struct MixWatch {
  std::atomic<int64_t> frames{0};
  std::atomic<int64_t> firstSound{-1};
  static void Count(int, void* stream, int length, void* self) {
    auto& w = *static_cast<MixWatch*>(self);
    const auto* s = static_cast<const int16_t*>(stream);
    const int64_t n = length / 4;  // 16-bit stereo
    for (int64_t i = 0; i < n && w.firstSound < 0; ++i)
      if (s[2 * i] != 0 || s[2 * i + 1] != 0) w.firstSound = w.frames + i;
    w.frames += n;
  }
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

namespace flumox {
namespace {

TEST_F(SoundDeviceTest, EffectsAreHeldOnceAtTheDeviceFormat) {
  // 100 ms mono at 22.05 kHz: 4410 bytes a channel... at 44.1 kHz stereo 16-bit, 17640 bytes.
  WriteWav(dir_ / "effect.wav", 100);
  ASSERT_TRUE(sound_.Load(8, dir_ / "effect.wav")) << sound_.ErrorText();
  sound_.Play(8, false);
  const Mix_Chunk* chunk = Mix_GetChunk(8);
  ASSERT_NE(chunk, nullptr);
  EXPECT_NEAR(static_cast<double>(chunk->alen), 17640.0, 64.0) << "the converted sound";
  EXPECT_LT(malloc_usable_size(chunk->abuf), chunk->alen + 64) << "and nothing more is held";
}

TEST_F(SoundDeviceTest, MusicStreamsOneAtATimeAndKeepsItsVolume) {
  WriteWav(dir_ / "tune.wav", 100);
  WriteWav(dir_ / "other.wav", 100);
  ASSERT_TRUE(sound_.LoadMusic(19, dir_ / "tune.wav")) << sound_.ErrorText();
  ASSERT_TRUE(sound_.LoadMusic(21, dir_ / "other.wav")) << sound_.ErrorText();
  EXPECT_FALSE(sound_.LoadMusic(20, dir_ / "missing.wav"));
  EXPECT_FALSE(sound_.ErrorText().empty());
  sound_.SetVolume(19, -600);
  sound_.Play(19, true);
  EXPECT_TRUE(sound_.IsPlaying(19));
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  EXPECT_EQ(Mix_GetChunk(19), nullptr) << "music is not loaded whole";
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_TRUE(sound_.IsPlaying(19)) << "it loops";
  sound_.Stop(21);
  EXPECT_TRUE(sound_.IsPlaying(19)) << "stopping another music leaves it";
  sound_.Play(21, false);
  EXPECT_FALSE(sound_.IsPlaying(19));
  EXPECT_TRUE(sound_.IsPlaying(21));
  EXPECT_EQ(Mix_VolumeMusic(-1), 128) << "each music keeps its own volume";
  EXPECT_TRUE(WaitUntilStopped(21)) << "a music played once ends";
  sound_.Play(19, true);
  sound_.Stop(19);
  EXPECT_FALSE(sound_.IsPlaying(19));
}

TEST_F(SoundDeviceTest, InSilenceTheMixerSleepsAndTheNextSoundWakesIt) {
  WriteWav(dir_ / "blip.wav", 50);
  ASSERT_TRUE(sound_.Load(1, dir_ / "blip.wav"));
  ASSERT_TRUE(sound_.LoadMusic(19, dir_ / "blip.wav"));
  auto wakes = [] {
    const int64_t before = MixerThreadSwitches();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return MixerThreadSwitches() - before;
  };
  sound_.Settle();
  ASSERT_TRUE(sound_.Resting());
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the mix under way ends
  EXPECT_LE(wakes(), 1) << "a resting mixer does not wake";

  sound_.Play(1, true);
  sound_.Settle();
  EXPECT_FALSE(sound_.Resting()) << "a sound is heard";
  EXPECT_GE(wakes(), 4) << "the mixer works while a sound plays";
  sound_.Stop(1);

  // Music turned all the way down counts as silence, and still plays when turned up.
  sound_.SetVolume(19, -10000);
  sound_.Play(19, true);
  sound_.Settle();
  EXPECT_TRUE(sound_.Resting());
  EXPECT_TRUE(sound_.IsPlaying(19));
  EXPECT_FALSE(sound_.IsPlaying(1));
  sound_.SetVolume(19, 0);
  EXPECT_FALSE(sound_.Resting());
  EXPECT_TRUE(sound_.IsPlaying(19));
  sound_.Close();  // with the mixer awake again, closing does not hang
}

// An effect is heard in the mix that follows its Play, from rest as much as from work: at most
// one buffer later, and a buffer lasts under two of the game's frames.
TEST_F(SoundDeviceTest, EffectsStartWithinTwoFrames) {
  constexpr double kTwoFrames = 2.0 * 44100 / 61;
  ASSERT_LE(kMixSamples, kTwoFrames);
  WriteWav(dir_ / "blip.wav", 50);
  ASSERT_TRUE(sound_.Load(9, dir_ / "blip.wav"));
  for (const bool fromRest : {true, false}) {
    MixWatch watch;
    ASSERT_NE(Mix_RegisterEffect(MIX_CHANNEL_POST, MixWatch::Count, nullptr, &watch), 0);
    if (fromRest) {
      sound_.Settle();
      ASSERT_TRUE(sound_.Resting());
    } else {
      WriteWav(dir_ / "quiet.wav", 2000);
      ASSERT_TRUE(sound_.Load(2, dir_ / "quiet.wav"));
      sound_.SetVolume(2, -10000);
      sound_.Play(2, true);  // keeps the mixer at work, unheard
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // a mix under way ends
    const int64_t at = watch.frames;
    sound_.Play(9, false);
    for (int i = 0; i < 200 && watch.firstSound < 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
    ASSERT_GE(watch.firstSound, 0) << (fromRest ? "from rest" : "at work");
    EXPECT_LE(watch.firstSound - at, kMixSamples) << (fromRest ? "from rest" : "at work");
    sound_.Stop(2);
    ASSERT_TRUE(WaitUntilStopped(9));
  }
}

}  // namespace
}  // namespace flumox
