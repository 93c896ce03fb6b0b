// SPDX-License-Identifier: GPL-3.0-or-later
// Sound synthesis primitives: voices, envelopes, filters and 16-bit WAV files.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace snd {

namespace {

constexpr double kTau = 2 * M_PI;

// Attack, decay to sustain, hold, then release; t in seconds.
double Adsr(double t, double a, double d, double s, double hold, double r) {
  // hold is the moment the release starts, and callers pass the note's held seconds. The attack
  // rises linearly from 0 to 1 over a seconds.
  if (t < a) return t / a;
  // The decay falls linearly from 1 to s over d seconds.
  if (t < a + d) return 1 - (1 - s) * (t - a) / d;
  if (t < hold) return s;
  // level is the envelope value at the moment of release, so a note released during its attack or
  // decay fades from where it was instead of jumping. With a = 0.35 and hold = 0.2, level is 0.2 /
  // 0.35, about 0.57.
  double level = (hold < a) ? t / a : (hold < a + d ? 1 - (1 - s) * (hold - a) / d : s);
  double k = (t - hold) / r;
  // The release is quadratic, (1-k)^2, and reaches 0 at hold + r. From then on it stays 0.
  return k >= 1 ? 0 : level * (1 - k) * (1 - k);
}

// Amplitudes of a harmonic series falling as 1/n^tilt, cut below Nyquist.
struct Partials {
  double amp[16] = {};
  int count = 0;
  Partials(double hz, int n, double tilt, bool odd_only) {
    for (int k = 1; k <= n && k <= 16; ++k) {
      // Harmonics above 0.45 * 44100 = 19845 Hz are left out to avoid aliasing. At 2000 Hz the
      // loop stops at k = 10 (20000 Hz), so count is 9.
      if (hz * k > kRate * 0.45) break;
      // odd_only zeroes the even harmonics but still counts them in count, so At steps through
      // them.
      amp[k - 1] = (odd_only && k % 2 == 0) ? 0 : 1 / std::pow(k, tilt);
      count = k;
    }
  }
  // Sum of sin(k * phase) * amp[k]; the sines come from the angle-addition recurrence.
  double At(double phase) const {
    // Uses the recurrence sin((k+1)x) = 2cos(x)·sin(kx) − sin((k−1)x), starting from sin(0) = 0
    // and sin(x). This costs one sin and one cos per call however many partials there are.
    double s1 = std::sin(phase), c2 = 2 * std::cos(phase), prev = 0, cur = s1, v = 0;
    for (int k = 0; k < count; ++k) {
      v += amp[k] * cur;
      double next = c2 * cur - prev;
      prev = cur;
      cur = next;
    }
    return v;
  }
};

void Put16(std::ofstream& f, uint16_t v) {
  // Writes the value little-endian, low byte first, as the WAV format requires.
  char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  f.write(b, 2);
}

void Put32(std::ofstream& f, uint32_t v) {
  char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
               static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
  f.write(b, 4);
}

}  // namespace

// Rounds to the nearest sample. For example, 0.07 s becomes 3087 samples.
size_t Samples(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

// MIDI 69 is 440 Hz, and each semitone multiplies the frequency by 2^(1/12), so 81 gives 880 Hz.
double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

float Noise::Next() {
  // A 32-bit xorshift with shifts 13, 17 and 5. A zero state would stay zero forever, which is why
  // the constructor turns seed 0 into 1.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Dividing by 2^32 − 1 maps the state to [0, 1], which is then stretched to [-1, 1].
  return static_cast<float>(state_ / 4294967295.0 * 2 - 1);
}

void MixIn(Wave& dst, const Wave& src, size_t offset, float gain, bool wrap) {
  for (size_t i = 0; i < src.size(); ++i) {
    size_t j = offset + i;
    if (j >= dst.size()) {
      // Without wrap, the rest of src is dropped. The empty check keeps the modulo below from
      // dividing by zero.
      if (!wrap || dst.empty()) break;
      // When src is longer than dst, it can wrap around more than once and keep adding.
      j %= dst.size();
    }
    dst[j] += src[i] * gain;
  }
}

void Normalize(Wave& w, float peak) {
  float m = 0;
  for (float v : w) m = std::max(m, std::fabs(v));
  // A silent wave has m = 0 and is left as it is, which avoids a division by zero.
  if (m > 0)
    for (float& v : w) v *= peak / m;
}

void FadeEnds(Wave& w, double in_seconds, double out_seconds) {
  // Both fade lengths are capped at the wave's size. On a very short wave the two fades overlap.
  size_t a = std::min(w.size(), Samples(in_seconds)), b = std::min(w.size(), Samples(out_seconds));
  // A linear fade-in; the first sample becomes 0.
  for (size_t i = 0; i < a; ++i) w[i] *= static_cast<float>(i) / a;
  // The mirror image of the fade-in; the last sample becomes 0.
  for (size_t i = 0; i < b; ++i) w[w.size() - 1 - i] *= static_cast<float>(i) / b;
}

void LowPass(Wave& w, double cutoff_hz) {
  // A one-pole coefficient. At 2500 Hz, k = 1 − e^(−0.356), about 0.30.
  double k = 1 - std::exp(-kTau * cutoff_hz / kRate);
  // The filter state starts at 0, so the output ramps up from silence.
  double y = 0;
  for (float& v : w) {
    y += k * (v - y);
    v = static_cast<float>(y);
  }
}

void HighPass(Wave& w, double cutoff_hz) {
  double k = 1 - std::exp(-kTau * cutoff_hz / kRate);
  double low = 0;
  for (float& v : w) {
    low += k * (v - low);
    // The high pass is the input minus its own one-pole low pass.
    v = static_cast<float>(v - low);
  }
}

void LoopEcho(Wave& w, double delay_seconds, float feedback, float mix) {
  size_t d = Samples(delay_seconds), n = w.size();
  // A delay of zero, or one at least as long as the wave, leaves the wave unchanged.
  if (d == 0 || d >= n) return;
  Wave wet(n, 0.0f);
  // Three turns round the loop let the echo settle into its steady state.
  for (int turn = 0; turn < 3; ++turn)
    for (size_t i = 0; i < n; ++i) {
      // j is d samples earlier. For the first d samples it wraps to the end of the wave, which is
      // how the tail feeds the start.
      size_t j = (i + n - d) % n;
      // feedback * wet[j] is the echo of the echo. For i < d that value comes from the previous
      // turn, which is why one turn is not enough.
      wet[i] = w[j] + feedback * wet[j];
    }
  // The dry signal stays at full level; mix scales only the echo.
  for (size_t i = 0; i < n; ++i) w[i] += mix * wet[i];
}

Wave Note(Voice voice, double midi, double seconds, float velocity) {
  double hz = NoteHz(midi);
  // The default of 0.08 applies only to a voice that matches none of the cases.
  double release = 0.08;
  switch (voice) {
    case Voice::Pad: release = 0.9; break;
    case Voice::Bell: release = 1.4; break;
    case Voice::Pluck: release = 0.5; break;
    case Voice::Bass: release = 0.12; break;
    case Voice::Square: release = 0.1; break;
    case Voice::Brass: release = 0.25; break;
    case Voice::Saw: release = 0.06; break;
  }
  // The buffer holds the held time plus the release tail. A 1 s Pad note, for example, is 1.9 s
  // long.
  Wave w(Samples(seconds + release), 0.0f);
  // phase2 and phase3 start at offsets and run 0.4% sharp and flat. Only the Pad reads them.
  double phase = 0, phase2 = 0.7, phase3 = 1.9;
  // Every table is built on each call, whether or not it is used. Partials uses the frequency only
  // to decide how many harmonics fit below the cutoff.
  const Partials pad(hz * 1.004, 6, 1.6, false), square(hz, 11, 1.0, true), saw(hz, 10, 1.2, false);
  const Partials brass_dark(hz, 9, 1.9, false), brass_open(hz, 9, 1.1, false);
  for (size_t i = 0; i < w.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double v = 0;
    switch (voice) {
      case Voice::Pad: {
        // Three slightly detuned soft saws: a slow, warm chorus.
        double env = Adsr(t, 0.35, 0.4, 0.8, seconds, release);
        v = (pad.At(phase) + pad.At(phase2) + pad.At(phase3)) * env * 0.22;
        break;
      }
      case Voice::Bell: {
        // The bell starts decaying at once, whatever the held time. Past the held time an extra
        // 4-per-second decay shortens the ring.
        double env = std::exp(-t * 3.2) * std::min(1.0, t / 0.004);
        if (t > seconds) env *= std::exp(-(t - seconds) * 4);
        double index = 2.2 * std::exp(-t * 5);
        // Phase modulation at 3.5 times the carrier phase gives inharmonic, bell-like partials.
        // The index falls from 2.2, so the tone grows purer as it rings.
        v = std::sin(phase + index * std::sin(phase * 3.5)) * env * 0.5;
        break;
      }
      case Voice::Pluck: {
        double env = std::exp(-t * 5.5) * std::min(1.0, t / 0.003);
        if (t > seconds) env *= std::exp(-(t - seconds) * 12);
        // The upper harmonics fade at 9 per second, faster than the note's 5.5, so the pluck
        // mellows.
        double bright = std::exp(-t * 9);
        v = (std::sin(phase) + 0.5 * bright * std::sin(phase * 2) + 0.25 * bright * std::sin(phase * 3) +
             0.12 * bright * std::sin(phase * 4)) * env * 0.45;
        break;
      }
      case Voice::Bass: {
        double env = Adsr(t, 0.006, 0.15, 0.7, seconds, release);
        v = (std::sin(phase) + 0.35 * std::sin(phase * 2) + 0.12 * std::sin(phase * 3)) * env * 0.55;
        break;
      }
      case Voice::Square: {
        double env = Adsr(t, 0.01, 0.12, 0.6, seconds, release);
        v = square.At(phase) * env * 0.28;
        break;
      }
      case Voice::Brass: {
        double env = Adsr(t, 0.05, 0.2, 0.75, seconds, release);
        // Brighter as it opens: more harmonics weigh in with the attack.
        double open = std::min(1.0, t / 0.12);
        // Crossfades from the dark table (tilt 1.9) to the open one (tilt 1.1) over the first 0.12
        // s.
        v = (brass_dark.At(phase) * (1 - open) + brass_open.At(phase) * open) * env * 0.3;
        break;
      }
      case Voice::Saw: {
        double env = Adsr(t, 0.004, 0.08, 0.5, seconds, release);
        v = saw.At(phase) * env * 0.3;
        break;
      }
    }
    w[i] = static_cast<float>(v * velocity);
    // A gentle vibrato that sets in after the attack, on the sustained voices.
    double vib = (voice == Voice::Square || voice == Voice::Brass)
                     ? 1 + 0.004 * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.3)
                     : 1.0;
    // The vibrato changes only the phase step: ±0.4% at 5.5 Hz, fading in over 0.3 s.
    phase += kTau * hz * vib / kRate;
    phase2 += kTau * hz * 1.004 / kRate;
    phase3 += kTau * hz * 0.996 / kRate;
    // Past 1e4 radians all three phases are reduced modulo 2π. This keeps the sine arguments small
    // for precision and leaves the output unchanged.
    if (phase > 1e4) {
      phase = std::fmod(phase, kTau);
      phase2 = std::fmod(phase2, kTau);
      phase3 = std::fmod(phase3, kTau);
    }
  }
  return w;
}

Wave Hit(Drum drum, float velocity, uint32_t seed) {
  // The seed makes each hit come out the same on every run.
  Noise noise(seed);
  double length = 0.3;
  switch (drum) {
    case Drum::Kick: length = 0.35; break;
    case Drum::Snare: length = 0.22; break;
    case Drum::Hat: length = 0.06; break;
    case Drum::Clap: length = 0.2; break;
    case Drum::Tom: length = 0.5; break;
    case Drum::Crash: length = 1.6; break;
  }
  Wave w(Samples(length), 0.0f);
  double phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double n = noise.Next();
    double v = 0;
    switch (drum) {
      case Drum::Kick: {
        // The kick's pitch falls from 135 Hz toward 45 Hz, almost all of the drop within the first
        // 0.1 s.
        double hz = 45 + 90 * std::exp(-t * 30);
        phase += kTau * hz / kRate;
        // A noise click decaying at 200 per second adds the beater's attack.
        v = std::sin(phase) * std::exp(-t * 9) + 0.15 * n * std::exp(-t * 200);
        break;
      }
      case Drum::Snare:
        phase += kTau * 190 / kRate;
        v = 0.35 * std::sin(phase) * std::exp(-t * 25) + 0.55 * n * std::exp(-t * 16);
        break;
      case Drum::Hat:
        v = n * std::exp(-t * 70) * 0.5;
        break;
      case Drum::Clap: {
        double env = 0;
        // Three noise bursts start 10 ms apart, at 0, 10 and 20 ms, each decaying at 60 per
        // second. A longer tail follows below them.
        for (int k = 0; k < 3; ++k) env += (t >= k * 0.01) ? std::exp(-(t - k * 0.01) * 60) : 0;
        v = n * env * 0.35 + n * std::exp(-t * 12) * 0.15;
        break;
      }
      case Drum::Tom: {
        double hz = 80 + 40 * std::exp(-t * 8);
        phase += kTau * hz / kRate;
        v = std::sin(phase) * std::exp(-t * 5) * std::min(1.0, t / 0.003);
        break;
      }
      case Drum::Crash:
        v = n * std::exp(-t * 2.5) * 0.35 * std::min(1.0, t / 0.002);
        break;
    }
    w[i] = static_cast<float>(v * velocity);
  }
  // The high passes run over the finished hit, after the loop.
  if (drum == Drum::Hat || drum == Drum::Crash) HighPass(w, 5000);
  if (drum == Drum::Snare || drum == Drum::Clap) HighPass(w, 600);
  return w;
}

// A mono wave is written as identical left and right channels.
void WriteWav(const std::string& path, const Wave& w) { WriteWav(path, w, w); }

void WriteWav(const std::string& path, const Wave& left, const Wave& right) {
  std::ofstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot write " + path);
  // Only as many frames as the shorter channel holds are written.
  const size_t frames = std::min(left.size(), right.size());
  // Each frame is 4 bytes: two channels of 16 bits.
  uint32_t bytes = static_cast<uint32_t>(frames * 4);
  f.write("RIFF", 4);
  // The RIFF size counts everything after its own field: the 36 header bytes that follow plus the
  // data.
  Put32(f, 36 + bytes);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 2);  // stereo
  Put32(f, kRate);
  // The byte rate is 44100 * 4 = 176400; the block size on the next line is the same 4 bytes per
  // frame.
  Put32(f, kRate * 4);
  Put16(f, 4);
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, bytes);
  for (size_t i = 0; i < frames; ++i)
    for (float v : {left[i], right[i]}) {
      // Samples are clamped and scaled by 32767, so −1 becomes −32767, never −32768.
      long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
      // Casting through int16_t keeps the two's-complement bit pattern for Put16.
      Put16(f, static_cast<uint16_t>(static_cast<int16_t>(s)));
    }
  // The stream state is checked once, after all the writes.
  if (!f) throw std::runtime_error("cannot write " + path);
}

Wave Resample(const Wave& w, int from_rate) {
  // A wave already at kRate, or an empty one, is returned unchanged.
  if (from_rate == kRate || w.empty()) return w;
  // step is the number of input samples per output sample. From 22050 Hz, step is 0.5, and the
  // output is twice as long.
  const double step = static_cast<double>(from_rate) / kRate;
  Wave out(static_cast<size_t>(static_cast<double>(w.size()) / step), 0.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    const double at = static_cast<double>(i) * step;
    const size_t j = static_cast<size_t>(at);
    // The last input sample has no right-hand neighbour, so it is paired with itself.
    const float next = j + 1 < w.size() ? w[j + 1] : w[j];
    // Linear interpolation between w[j] and w[j+1] by the fractional part of at.
    out[i] = w[j] + static_cast<float>(at - static_cast<double>(j)) * (next - w[j]);
  }
  return out;
}

void PanGains(double pan, float* left, float* right) {
  // The angle runs from 0 (left) to π/2 (right). In the middle, cos = sin = 1/√2, and times √2
  // each gain is 1, while cos² + sin² keeps the power constant.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * M_PI / 4;
  *left = static_cast<float>(std::cos(angle) * M_SQRT2);
  *right = static_cast<float>(std::sin(angle) * M_SQRT2);
}

Wave ReadWav(const std::string& path, int* rate) {
  std::ifstream f(path, std::ios::binary);
  // Reads the whole file. A missing file gives no bytes and fails the size check below.
  std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // Reads in host byte order, which matches WAV's little-endian fields on little-endian machines.
  auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  auto u16 = [&](size_t at) {
    uint16_t v;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    throw std::runtime_error(path + " is not a WAV file");
  Wave w;
  size_t at = 12;
  bool pcm16 = false;
  // Walks the chunks; each one is a 4-byte id, a 4-byte size and then its body.
  while (at + 8 <= bytes.size()) {
    uint32_t size = u32(at + 4);
    size_t body = at + 8;
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
      // PCM format 1, one channel, and 16 bits per sample read at body offset 14.
      pcm16 = u16(body) == 1 && u16(body + 2) == 1 && u16(body + 14) == 16;
      *rate = static_cast<int>(u32(body + 4));
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      // espeak-ng leaves the data size open when writing to a pipe; read to the end then.
      size_t end = (size == 0 || size == 0xFFFFFFFFu) ? bytes.size() : std::min(bytes.size(), body + size);
      // Reads bytes in pairs, ignoring an odd last byte. Dividing by 32768 maps the samples to
      // [−1, 1).
      for (size_t i = body; i + 1 < end; i += 2)
        w.push_back(static_cast<int16_t>(u16(i)) / 32768.0f);
      // Reading stops at the first data chunk, so pcm16 is set only if the fmt chunk comes before
      // it.
      break;
    }
    // Chunk bodies are padded to an even length, so an odd size skips one extra byte.
    at = body + size + (size & 1);
  }
  // Also throws when no fmt chunk was seen at all.
  if (!pcm16) throw std::runtime_error(path + " is not 16-bit mono PCM");
  return w;
}

}  // namespace snd
