// Sound slots over a recording device: one music at a time, interrupting and looping rules.
#include "audio/sound_slots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/headless_platform.h"

namespace flumox {
namespace {

using Call = RecordingSoundDevice::Call;

struct SoundTest : ::testing::Test {
  SoundTest() {
    dir = std::filesystem::temp_directory_path() / ("flumox-sound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const auto& f : kSoundSlotFiles)
      if (f.file) std::ofstream(dir / f.file) << "RIFF";
    device.Open();
    sounds.device = &device;
    for (int16_t slot = 1; slot <= kSoundSlotCount; ++slot)
      if (kSoundSlotFiles[slot].file) LoadSlot(sounds, dir.string(), slot);
  }
  ~SoundTest() override { std::filesystem::remove_all(dir); }

  std::vector<RecordingSoundDevice::Record> Take() { return std::exchange(device.calls, {}); }

  std::filesystem::path dir;
  RecordingSoundDevice device;
  SoundSlots sounds;
};

TEST_F(SoundTest, StartingAMusicStopsThePreviousOne) {
  PlaySound(sounds, kSlotMusicMenu);
  PlaySound(sounds, kSlotMusicFrantic);
  EXPECT_EQ(Take(), (std::vector<RecordingSoundDevice::Record>{{Call::Stop, 19, 0},
                                                              {Call::Play, 19, 1},
                                                              {Call::Stop, 21, 0},
                                                              {Call::Stop, 19, 0},
                                                              {Call::Play, 21, 1}}));
  EXPECT_EQ(sounds.CurrentMusic, kSlotMusicFrantic);
}

TEST_F(SoundTest, BeepDoesNotRestartButRemoveDoes) {
  PlaySound(sounds, kSlotBeep);
  PlaySound(sounds, kSlotBeep);
  EXPECT_EQ(Take(), (std::vector<RecordingSoundDevice::Record>{{Call::Play, 1, 0}}));
  PlaySound(sounds, kSlotRemove);
  PlaySound(sounds, kSlotRemove);
  EXPECT_EQ(Take().size(), 4u);  // stop, play, stop, play
}

TEST_F(SoundTest, AlarmLoopsUntilStopped) {
  PlaySound(sounds, kSlotAlarm);
  EXPECT_TRUE(device.IsPlaying(kSlotAlarm));
  EXPECT_EQ(device.calls.back().value, 1);
  StopSound(sounds, kSlotAlarm);
  EXPECT_FALSE(device.IsPlaying(kSlotAlarm));
}

TEST_F(SoundTest, VolumeByTypeSkipsTheUnusedSlot) {
  Take();
  SetSoundTypeVolume(sounds, kSoundTypeEffect, -2500);
  std::vector<int32_t> slots;
  for (const auto& c : Take()) slots.push_back(c.slot);
  EXPECT_EQ(slots, (std::vector<int32_t>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 24}));
}

TEST_F(SoundTest, AMissingFileLeavesTheSlotSilent) {
  std::filesystem::remove(dir / "explode.wav");
  SoundSlots fresh;
  RecordingSoundDevice other;
  other.Open();
  fresh.device = &other;
  EXPECT_ANY_THROW(LoadSlot(fresh, dir.string(), kSlotExplode));
  EXPECT_EQ(fresh.SoundSlots[kSlotExplode].SoundType, kSoundTypeNone);
  PlaySound(fresh, kSlotExplode);
  EXPECT_TRUE(other.calls.empty());
}

}  // namespace
}  // namespace flumox
