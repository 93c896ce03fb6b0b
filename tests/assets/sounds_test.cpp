// SPDX-License-Identifier: GPL-3.0-or-later
// The generated sounds: names, PCM format, the music's stereo image, loop lengths, seams and total size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
// Each channel on its own. An onset (a hat's noise) takes a few samples at 44.1 kHz, so the
// typical steps are the top half percent.
void ExpectSeamless(const media::Wav& wav) {
  const size_t channels = static_cast<size_t>(wav.channels);
  const size_t frames = wav.samples.size() / channels;
  for (size_t c = 0; c < channels; ++c) {
    auto at = [&](size_t frame) { return static_cast<int>(wav.samples[frame * channels + c]); };
    std::vector<int> steps;
    for (size_t i = 1; i < frames; ++i) steps.push_back(std::abs(at(i) - at(i - 1)));
    std::sort(steps.begin(), steps.end());
    int typical = steps[steps.size() * 995 / 1000];
    EXPECT_LE(std::abs(at(0) - at(frames - 1)), std::max(typical, 64)) << "channel " << c;
  }
}

// How far apart the two channels are: the level of left minus right against left plus right.
double Width(const media::Wav& wav) {
  double side = 0, mid = 0;
  for (size_t i = 0; i + 1 < wav.samples.size(); i += 2) {
    const double l = wav.samples[i], r = wav.samples[i + 1];
    side += (l - r) * (l - r);
    mid += (l + r) * (l + r);
  }
  return mid > 0 ? std::sqrt(side / mid) : 0;
}

TEST(Sounds, EveryFileIsSixteenBitStereoPcmAtTheMixersRateWithItsExactName) {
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
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, 44100) << "the mixer's rate: nothing is converted while playing";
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
    EXPECT_GT(Width(wav), 0.08) << "the instruments stand apart, not all in the middle";
    EXPECT_LE(wav.Seconds(), 60.0);
    ExpectSeamless(wav);
  }
  media::Wav alarm = media::ReadWav(media::SoundPath("alarm.wav"));
  ASSERT_TRUE(alarm.ok);
  ExpectSeamless(alarm);
}

// CD-quality stereo WAV: some 30 MB, most of it the five music loops.
TEST(Sounds, TheWholeFolderStaysUnderFortyMegabytes) {
  uintmax_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(FLUMOX_MEDIA_DIR) + "/Sounds"))
    total += entry.file_size();
  EXPECT_LT(total, 40u * 1000 * 1000);
}

}  // namespace
