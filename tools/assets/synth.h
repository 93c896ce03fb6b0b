// SPDX-License-Identifier: GPL-3.0-or-later
// Sound synthesis primitives: voices, envelopes, filters and 16-bit stereo WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace snd {

// The mixer's own rate, so that nothing is converted as the game plays.
constexpr int kRate = 44100;
using Wave = std::vector<float>;

size_t Samples(double seconds);
double NoteHz(double midi);

// A small deterministic noise source.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next();  // uniform in [-1, 1]
 private:
  uint32_t state_;
};

// Mixes src into dst at offset; with wrap the part past the end continues at the start,
// which is how the music loops close without a seam.
void MixIn(Wave& dst, const Wave& src, size_t offset, float gain, bool wrap = false);
// Scales so that the loudest sample reaches peak.
void Normalize(Wave& w, float peak);
// Short fades at both ends so that nothing clicks.
void FadeEnds(Wave& w, double in_seconds, double out_seconds);

// One-pole filters, in place.
void LowPass(Wave& w, double cutoff_hz);
void HighPass(Wave& w, double cutoff_hz);
// A feedback echo applied around a loop: the tail of the end feeds the start.
void LoopEcho(Wave& w, double delay_seconds, float feedback, float mix);

enum class Voice { Pad, Bell, Pluck, Bass, Square, Brass, Saw };

// Renders one note: duration is the held time; the release rings on after it.
Wave Note(Voice voice, double midi, double seconds, float velocity);

enum class Drum { Kick, Snare, Hat, Clap, Tom, Crash };
Wave Hit(Drum drum, float velocity, uint32_t seed);

// 16-bit stereo PCM at kRate, a mono sound in the middle; throws std::runtime_error when
// writing fails.
void WriteWav(const std::string& path, const Wave& w);
void WriteWav(const std::string& path, const Wave& left, const Wave& right);
// Reads a 16-bit mono PCM WAV (espeak-ng's output); returns its rate through rate.
Wave ReadWav(const std::string& path, int* rate);
// A sound made at another rate, brought to kRate (linear interpolation, for speech).
Wave Resample(const Wave& w, int from_rate);
// Left and right gains of a constant-power pan, -1 left to 1 right; 1 each in the middle.
void PanGains(double pan, float* left, float* right);

}  // namespace snd
