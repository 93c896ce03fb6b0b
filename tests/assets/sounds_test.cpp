// The generated sounds: names, PCM format, loop lengths, seams and total size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "media.h"

namespace {

const char* const kEffects[] = {
    "Beep.wav",       "SlideIN.wav",     "Ready.wav",      "explode.wav",     "Addtiles.wav",
    "alarm.wav",      "Remove.wav",      "flumox.wav",     "Combo.wav",       "goodjob.wav",
    "fantastic.wav",  "incredible.wav",  "Awesome.wav",    "outstanding.wav", "unbelievable.wav",
    "SlideOut.wav",   "gameover.wav",    "franticup.wav"};
const char* const kMusic[] = {"music_menu.wav", "music_puzzle.wav", "music_frantic.wav",
                              "music_end.wav", "music_arcade.wav"};

// The jump from the last sample back to the first is no bigger than the steps the sound
// already takes inside itself: a loop point that would click stands out above them.
void ExpectSeamless(const media::Wav& wav) {
  const auto& s = wav.samples;
  std::vector<int> steps;
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  std::sort(steps.begin(), steps.end());
  int typical = steps[steps.size() * 99 / 100];
  EXPECT_LE(std::abs(s.front() - s.back()), std::max(typical, 64));
}

TEST(Sounds, EveryFileIsSixteenBitPcmWithItsExactName) {
  std::set<std::string> expected(std::begin(kEffects), std::end(kEffects));
  expected.insert(std::begin(kMusic), std::end(kMusic));
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(FLUMOX_MEDIA_DIR) + "/Sounds"))
    found.insert(entry.path().filename().string());
  EXPECT_EQ(found, expected);
  for (const std::string& name : expected) {
    SCOPED_TRACE(name);
    media::Wav wav = media::ReadWav(media::SoundPath(name));
    ASSERT_TRUE(wav.ok) << wav.error;
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_GT(wav.Seconds(), 0.03);
    // Something is heard and nothing is clipped flat.
    int peak = 0;
    for (int16_t v : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 3000);
    EXPECT_LT(peak, 32767);
  }
}

TEST(Sounds, MusicLoopsLastTwentyToSixtySecondsAndCloseCleanly) {
  for (const char* name : kMusic) {
    SCOPED_TRACE(name);
    media::Wav wav = media::ReadWav(media::SoundPath(name));
    ASSERT_TRUE(wav.ok) << wav.error;
    EXPECT_GE(wav.Seconds(), 20.0);
    EXPECT_LE(wav.Seconds(), 60.0);
    ExpectSeamless(wav);
  }
  media::Wav alarm = media::ReadWav(media::SoundPath("alarm.wav"));
  ASSERT_TRUE(alarm.ok);
  ExpectSeamless(alarm);
}

TEST(Sounds, TheWholeFolderStaysUnderFifteenMegabytes) {
  uintmax_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(FLUMOX_MEDIA_DIR) + "/Sounds"))
    total += entry.file_size();
  EXPECT_LT(total, 15u * 1000 * 1000);
}

}  // namespace
