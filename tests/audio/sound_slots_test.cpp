// SPDX-License-Identifier: GPL-3.0-or-later
// Sound slots over a recording device: one music at a time, interrupting and looping rules.
#include "audio/sound_slots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/headless_platform.h"

namespace flumox {
namespace {

using Call = RecordingSoundDevice::Call;

// Each test gets its own directory with a four-byte "RIFF" placeholder for every slot that names a
// file. The directory name carries the process id, so two test processes running at once do not
// share files. The device is opened before the slots are loaded into it.
struct SoundTest : ::testing::Test {
  SoundTest() {
    dir = std::filesystem::temp_directory_path() / ("flumox-sound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const auto& f : kSoundSlotFiles)
      if (f.file) std::ofstream(dir / f.file) << "RIFF";
    device.Open();
    sounds.device = &device;
    // Slots are numbered from 1 to kSoundSlotCount, so kSoundSlotFiles is read from index 1.
    // Entries with no file are skipped, just as they were when the files were written.
    for (int16_t slot = 1; slot <= kSoundSlotCount; ++slot)
      if (kSoundSlotFiles[slot].file) LoadSlot(sounds, dir.string(), slot);
  }
  ~SoundTest() override { std::filesystem::remove_all(dir); }

  // Hands back the calls recorded so far and empties the list, so each expectation sees only the
  // calls made since the previous Take.
  std::vector<RecordingSoundDevice::Record> Take() { return std::exchange(device.calls, {}); }

  std::filesystem::path dir;
  RecordingSoundDevice device;
  SoundSlots sounds;
};

TEST_F(SoundTest, StartingAMusicStopsThePreviousOne) {
  PlaySound(sounds, kSlotMusicMenu);
  PlaySound(sounds, kSlotMusicFrantic);
  // Each music start first stops its own slot (19, then 21). The second start then stops the music
  // already playing (19) before its Play. Both Plays carry value 1, the same value the looping
  // alarm gets.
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
  // A second Beep while the first is still sounding adds no call at all, while each Remove gives a
  // Stop and a Play.
  EXPECT_EQ(Take(), (std::vector<RecordingSoundDevice::Record>{{Call::Play, 1, 0}}));
  PlaySound(sounds, kSlotRemove);
  PlaySound(sounds, kSlotRemove);
  EXPECT_EQ(Take().size(), 4u);  // stop, play, stop, play
}

TEST_F(SoundTest, AlarmLoopsUntilStopped) {
  PlaySound(sounds, kSlotAlarm);
  EXPECT_TRUE(device.IsPlaying(kSlotAlarm));
  // The last call is the alarm's Play, and its value of 1 keeps the slot playing until StopSound.
  EXPECT_EQ(device.calls.back().value, 1);
  StopSound(sounds, kSlotAlarm);
  EXPECT_FALSE(device.IsPlaying(kSlotAlarm));
}

TEST_F(SoundTest, VolumeByTypeSkipsTheUnusedSlot) {
  // Clears the load calls, so only the volume calls are compared. The expected list leaves out
  // slot 4 and slots 19 to 23.
  Take();
  SetSoundTypeVolume(sounds, kSoundTypeEffect, -2500);
  std::vector<int32_t> slots;
  for (const auto& c : Take()) slots.push_back(c.slot);
  EXPECT_EQ(slots, (std::vector<int32_t>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 24}));
}

TEST_F(SoundTest, AMissingFileLeavesTheSlotSilent) {
  std::filesystem::remove(dir / "explode.wav");
  // Uses a fresh SoundSlots and device, so the explode slot that the fixture loaded earlier does
  // not count. The failed load leaves the slot at kSoundTypeNone, and playing it then reaches the
  // device not at all.
  SoundSlots fresh;
  RecordingSoundDevice other;
  other.Open();
  fresh.device = &other;
  EXPECT_ANY_THROW(LoadSlot(fresh, dir.string(), kSlotExplode));
  EXPECT_EQ(fresh.SoundSlots[kSlotExplode].SoundType, kSoundTypeNone);
  PlaySound(fresh, kSlotExplode);
  EXPECT_TRUE(other.calls.empty());
}

// A silent RIFF WAVE file: 22050 Hz, mono, 16-bit, with a LIST chunk before its data.
void WriteWave(const std::filesystem::path& path, int32_t milliseconds) {
  // Writes little-endian values, low byte first, as WAVE fields are stored.
  auto u32 = [](std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [](std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
  };
  const uint32_t byteRate = 22050 * 2;
  // Multiplies before dividing so whole milliseconds keep their precision. For example, 250 ms
  // gives 44100 × 250 / 1000 = 11025 bytes.
  const uint32_t dataSize = byteRate * static_cast<uint32_t>(milliseconds) / 1000;
  std::string body = "WAVEfmt ";
  // The fmt fields are: chunk size 16, PCM format 1, one channel, the sample rate, the byte rate,
  // block align 2 and 16 bits per sample.
  u32(body, 16);
  u16(body, 1);
  u16(body, 1);
  u32(body, 22050);
  u32(body, byteRate);
  u16(body, 2);
  u16(body, 16);
  body += "LIST";
  // Declares a size of 3 but writes 4 bytes. The chunk is padded to an even length, so a reader
  // must skip the pad byte to find "data".
  u32(body, 3);
  body += std::string("abc\0", 4);  // odd size, padded
  body += "data";
  u32(body, dataSize);
  body += std::string(dataSize, '\0');
  std::string file = "RIFF";
  // The RIFF size counts everything after this field, which is exactly body.
  u32(file, static_cast<uint32_t>(body.size()));
  std::ofstream(path, std::ios::binary) << file << body;
}

// On the runner's virtual clock a sound ends after its length, so a Beep (which does not
// interrupt itself) is heard again once the last one is over; looping sounds never end.
TEST(RecordedSound, EndsAfterItsLengthOnTheClock) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("flumox-wave-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  WriteWave(dir / "Beep.wav", 250);
  WriteWave(dir / "alarm.wav", 250);
  VirtualClock clock;
  RecordingSoundDevice device(&clock);
  SoundSlots sounds;
  device.Open();
  sounds.device = &device;
  LoadSlot(sounds, dir.string(), kSlotBeep);
  LoadSlot(sounds, dir.string(), kSlotAlarm);
  // The files are removed once both slots are loaded, so the rest of the test runs on what
  // LoadSlot read.
  std::filesystem::remove_all(dir);

  auto plays = [&] {
    int n = 0;
    for (const auto& c : std::exchange(device.calls, {})) n += c.call == Call::Play;
    return n;
  };
  // The number of clock ticks in one millisecond.
  const int64_t ms = VirtualClock::kFrequency / 1000;
  PlaySound(sounds, kSlotBeep);
  PlaySound(sounds, kSlotAlarm);
  EXPECT_EQ(plays(), 2);
  clock.Advance(249 * ms);
  PlaySound(sounds, kSlotBeep);
  // At 249 ms the 250 ms beep is still sounding, so the second Beep is dropped. One more
  // millisecond ends it, but the alarm of the same length keeps playing because it loops.
  EXPECT_EQ(plays(), 0);
  clock.Advance(1 * ms);
  EXPECT_FALSE(device.IsPlaying(kSlotBeep));
  EXPECT_TRUE(device.IsPlaying(kSlotAlarm));
  PlaySound(sounds, kSlotBeep);
  EXPECT_EQ(plays(), 1);
}

}  // namespace
}  // namespace flumox
