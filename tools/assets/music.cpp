// SPDX-License-Identifier: GPL-3.0-or-later
// The five music loops, each a whole number of bars rendered in stereo round a closed loop.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sounds.h"
#include "synth.h"

namespace snd {

namespace {

using Chord = std::vector<double>;  // MIDI notes, lowest first

// Notes are mixed in with wrap-around, so a note ringing past the end sounds at the start
// and the loop has no seam.
// Where each instrument stands, as on a small stage: bass, kick and snare in the middle, the
// others spread left and right so that the loop has width.
double PanOf(Voice v) {
  switch (v) {
    case Voice::Bass: return 0;
    case Voice::Pad: return -0.2;
    case Voice::Bell: return 0.45;
    case Voice::Pluck: return -0.45;
    case Voice::Square: return 0.3;
    case Voice::Brass: return -0.15;
    case Voice::Saw: return 0.1;
  }
  return 0;
}

double PanOf(Drum d) {
  switch (d) {
    case Drum::Kick: case Drum::Snare: return 0;
    case Drum::Hat: return 0.4;
    case Drum::Clap: return -0.2;
    case Drum::Tom: return -0.35;
    case Drum::Crash: return 0.3;
  }
  return 0;
}

// The loudest sample of the finished loops, in either channel.
constexpr float kMusicPeak = 0.78f;

class Song {
 public:
  Song(int bpm, int bars) : beat_(60.0 / bpm), bars_(bars) {
    left_.assign(Samples(bars * 4 * beat_), 0.0f);
    right_ = left_;
  }
  double beat() const { return beat_; }
  int bars() const { return bars_; }
  void Play(Voice v, double at_beat, double beats, double midi, float velocity) {
    Place(Note(v, midi, beats * beat_, velocity), at_beat, PanOf(v));
  }
  void Hit(Drum d, double at_beat, float velocity) {
    Place(snd::Hit(d, velocity, ++seed_), at_beat, PanOf(d));
  }
  // The echo comes back a little later on the right than on the left, which widens the room.
  void Finish(const std::string& path, double echo_beats, float feedback, float mix) {
    if (echo_beats > 0) {
      LoopEcho(left_, echo_beats * beat_, feedback, mix);
      LoopEcho(right_, echo_beats * beat_ * 1.5, feedback, mix);
    }
    float peak = 0;
    for (const Wave* w : {&left_, &right_})
      for (float v : *w) peak = std::max(peak, std::fabs(v));
    if (peak > 0)
      for (Wave* w : {&left_, &right_})
        for (float& v : *w) v *= kMusicPeak / peak;
    WriteWav(path, left_, right_);
  }

 private:
  void Place(const Wave& sound, double at_beat, double pan) {
    float l = 1, r = 1;
    PanGains(pan, &l, &r);
    MixIn(left_, sound, Samples(at_beat * beat_), l, true);
    MixIn(right_, sound, Samples(at_beat * beat_), r, true);
  }

  double beat_;
  int bars_;
  Wave left_, right_;
  uint32_t seed_ = 100;
};

double Tone(const Chord& c, int index) {
  // Chord tone by index, climbing into higher octaves past the top.
  int n = static_cast<int>(c.size());
  int octave = index >= 0 ? index / n : -((-index + n - 1) / n);
  return c[static_cast<size_t>(index - octave * n)] + 12 * octave;
}

// Calm: slow chords, a soft bell arpeggio and a round bass.
void Menu(const std::string& dir) {
  Song s(75, 12);
  const std::vector<Chord> chords = {
      {53, 57, 60, 64}, {52, 55, 59, 62}, {50, 53, 57, 60}, {48, 52, 55, 59},
      {46, 50, 53, 57}, {45, 48, 52, 55}, {43, 46, 50, 53}, {48, 53, 55, 58},
      {53, 57, 60, 64}, {50, 53, 57, 60}, {46, 50, 53, 57}, {48, 53, 55, 58}};
  const int kArp[8] = {0, 1, 2, 3, 4, 3, 2, 1};
  for (int bar = 0; bar < s.bars(); ++bar) {
    const Chord& c = chords[bar];
    double b0 = bar * 4;
    for (double n : c) s.Play(Voice::Pad, b0, 4, n + 12, 0.35f);
    s.Play(Voice::Bass, b0, 1.8, c[0] - 12, 0.8f);
    s.Play(Voice::Bass, b0 + 2, 1.8, c[0] - 12 + (bar % 2 ? 7 : 12), 0.6f);
    for (int i = 0; i < 8; ++i)
      s.Play(Voice::Bell, b0 + i * 0.5, 0.4, Tone(c, kArp[i]) + 24, i % 4 == 0 ? 0.3f : 0.2f);
    // A slow line on top every other bar.
    if (bar % 2 == 0) {
      s.Play(Voice::Pluck, b0, 1.5, Tone(c, 3) + 24, 0.45f);
      s.Play(Voice::Pluck, b0 + 1.5, 2.5, Tone(c, 2) + 24, 0.4f);
    }
  }
  s.Finish(dir + "/music_menu.wav", 0.75, 0.35f, 0.3f);
}

// Thoughtful: a syncopated plucked pattern over dorian chords, light brushes.
void Puzzle(const std::string& dir) {
  Song s(90, 12);
  const Chord dm9 = {50, 53, 57, 60, 64}, g9 = {43, 47, 50, 53, 57}, bb = {46, 50, 53, 57, 62},
              c6 = {48, 52, 55, 57, 62}, am = {45, 48, 52, 55, 59}, a7s = {45, 50, 52, 55, 59};
  const std::vector<Chord> chords = {dm9, dm9, g9, g9, bb, c6, am, a7s, dm9, g9, bb, a7s};
  const double kPos[6] = {0, 0.75, 1.5, 2, 2.75, 3.5};
  const int kIdx[6] = {1, 2, 3, 4, 3, 2};
  // A short motif in the upper voice, answered every other bar.
  const double kMotif[2][3][3] = {{{0, 1.5, 4}, {1.5, 0.5, 3}, {2, 2, 2}},
                                  {{0, 1, 1}, {1, 1, 2}, {2, 2, 0}}};
  for (int bar = 0; bar < s.bars(); ++bar) {
    const Chord& c = chords[bar];
    double b0 = bar * 4;
    for (size_t i = 0; i < 4; ++i) s.Play(Voice::Pad, b0, 4, c[i] + 12, 0.22f);
    for (int i = 0; i < 6; ++i) s.Play(Voice::Pluck, b0 + kPos[i], 0.6, Tone(c, kIdx[i]) + 12, 0.45f);
    s.Play(Voice::Bass, b0, 2.3, c[0] - 12, 0.8f);
    s.Play(Voice::Bass, b0 + 2.5, 1.3, c[0] - 12, 0.6f);
    for (const auto& m : kMotif[bar % 2]) s.Play(Voice::Bell, b0 + m[0], m[1], Tone(c, static_cast<int>(m[2])) + 24, 0.35f);
    s.Hit(Drum::Kick, b0, 0.55f);
    s.Hit(Drum::Kick, b0 + 2.5, 0.4f);
    s.Hit(Drum::Clap, b0 + 3, 0.3f);
    for (int i = 0; i < 8; ++i) s.Hit(Drum::Hat, b0 + i * 0.5, i % 2 ? 0.12f : 0.2f);
  }
  s.Finish(dir + "/music_puzzle.wav", 0.75, 0.3f, 0.25f);
}

// Driving: pumping eighth-note bass, four on the floor, sixteenth arpeggios.
void Frantic(const std::string& dir) {
  Song s(150, 16);
  const Chord am = {57, 60, 64}, f = {53, 57, 60}, c = {48, 52, 55}, g = {55, 59, 62}, e = {52, 56, 59};
  const std::vector<Chord> chords = {am, am, f, f, c, c, g, g, am, am, f, f, g, g, e, e};
  const int kArp[16] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1, 2, 3};
  for (int bar = 0; bar < s.bars(); ++bar) {
    const Chord& ch = chords[bar];
    double b0 = bar * 4;
    for (int i = 0; i < 8; ++i) s.Play(Voice::Saw, b0 + i * 0.5, 0.4, ch[0] - 24 + (i % 4 == 3 ? 12 : 0), 0.8f);
    for (int i = 0; i < 16; ++i) s.Play(Voice::Square, b0 + i * 0.25, 0.2, Tone(ch, kArp[i]) + 12, 0.22f);
    for (int i = 0; i < 4; ++i) s.Hit(Drum::Kick, b0 + i, 0.9f);
    s.Hit(Drum::Snare, b0 + 1, 0.7f);
    s.Hit(Drum::Snare, b0 + 3, 0.7f);
    for (int i = 0; i < 16; ++i) s.Hit(Drum::Hat, b0 + i * 0.25, i % 2 ? 0.22f : 0.4f);
    if (bar % 8 == 0) s.Hit(Drum::Crash, b0, 0.6f);
    // Brass stabs on the offbeats of the second half.
    if (bar >= 8)
      for (double at : {1.5, 3.5})
        for (double n : ch) s.Play(Voice::Brass, b0 + at, 0.35, n + 12, 0.4f);
    if (bar % 4 == 3) s.Hit(Drum::Snare, b0 + 3.5, 0.5f);
  }
  s.Finish(dir + "/music_frantic.wav", 0.75, 0.2f, 0.15f);
}

// Bright: a bouncing bass, offbeat chords and a square-wave tune.
void Arcade(const std::string& dir) {
  Song s(140, 16);
  const Chord C = {60, 64, 67}, Am = {57, 60, 64}, F = {53, 57, 60}, G = {55, 59, 62},
              Dm = {50, 53, 57}, Em = {52, 55, 59};
  const std::vector<Chord> chords = {C, Am, F, G, C, Am, Dm, G, F, G, Em, Am, F, G, C, C};
  // Tune: chord-tone steps on a bouncy rhythm; the second half answers the first.
  const double kRhythm[7] = {0, 0.5, 1, 1.5, 2, 2.5, 3};
  const double kLen[7] = {0.45, 0.45, 0.45, 0.45, 0.45, 0.45, 0.9};
  const int kSteps[4][7] = {{2, 3, 4, 3, 2, 1, 2},
                            {4, 3, 2, 3, 4, 5, 4},
                            {3, 2, 1, 2, 3, 4, 5},
                            {5, 4, 3, 2, 1, 2, 0}};
  for (int bar = 0; bar < s.bars(); ++bar) {
    const Chord& ch = chords[bar];
    double b0 = bar * 4;
    for (int i = 0; i < 8; ++i) s.Play(Voice::Bass, b0 + i * 0.5, 0.4, ch[0] - 24 + (i % 2 ? 12 : 0), 0.7f);
    for (double at : {0.5, 1.5, 2.5, 3.5})
      for (double n : ch) s.Play(Voice::Pluck, b0 + at, 0.25, n, 0.3f);
    const int* steps = kSteps[bar % 4];
    for (int i = 0; i < 7; ++i) s.Play(Voice::Square, b0 + kRhythm[i], kLen[i], Tone(ch, steps[i]) + 12, 0.5f);
    s.Hit(Drum::Kick, b0, 0.85f);
    s.Hit(Drum::Kick, b0 + 2, 0.8f);
    s.Hit(Drum::Kick, b0 + 2.5, 0.5f);
    s.Hit(Drum::Snare, b0 + 1, 0.6f);
    s.Hit(Drum::Snare, b0 + 3, 0.6f);
    for (int i = 0; i < 8; ++i) s.Hit(Drum::Hat, b0 + i * 0.5, 0.3f);
    if (bar % 4 == 0) s.Hit(Drum::Crash, b0, 0.4f);
  }
  s.Finish(dir + "/music_arcade.wav", 0.5, 0.2f, 0.15f);
}

// Triumphant: brass chords, a fanfare and timpani.
void End(const std::string& dir) {
  Song s(105, 12);
  const Chord Bb = {58, 62, 65}, F = {57, 60, 65}, Gm = {55, 58, 62}, Eb = {55, 58, 63};
  const std::vector<Chord> chords = {Bb, F, Gm, Eb, Bb, F, Eb, F, Gm, Eb, F, Bb};
  const double kFanfare[2][5][3] = {{{0, 0.33, 2}, {0.33, 0.33, 2}, {0.66, 0.34, 2}, {1, 1, 3}, {2, 2, 4}},
                                    {{0, 1.5, 3}, {1.5, 0.5, 2}, {2, 1, 1}, {3, 1, 2}, {3, 0, 2}}};
  for (int bar = 0; bar < s.bars(); ++bar) {
    const Chord& ch = chords[bar];
    double b0 = bar * 4;
    for (double n : ch) {
      s.Play(Voice::Brass, b0, 1.4, n - 12, 0.45f);
      s.Play(Voice::Brass, b0 + 1.5, 0.45, n - 12, 0.35f);
      s.Play(Voice::Brass, b0 + 2, 1.9, n - 12, 0.4f);
      s.Play(Voice::Pad, b0, 4, n, 0.2f);
    }
    s.Play(Voice::Bass, b0, 1.8, ch[0] - 24, 0.8f);
    s.Play(Voice::Bass, b0 + 2, 1.8, ch[0] - 24 + 7, 0.6f);
    for (const auto& m : kFanfare[bar % 2])
      if (m[1] > 0) s.Play(Voice::Brass, b0 + m[0], m[1] * 0.95, Tone(ch, static_cast<int>(m[2])) + 12, 0.7f);
    s.Hit(Drum::Tom, b0, 0.8f);
    s.Hit(Drum::Tom, b0 + 2, 0.6f);
    if (bar % 4 == 0) s.Hit(Drum::Crash, b0, 0.55f);
    if (bar % 4 == 3)
      for (int i = 0; i < 8; ++i) s.Hit(Drum::Snare, b0 + 2 + i * 0.25, 0.2f + 0.05f * i);
  }
  s.Finish(dir + "/music_end.wav", 0.75, 0.3f, 0.2f);
}

}  // namespace

void MakeMusic(const std::string& dir) {
  Menu(dir);
  Puzzle(dir);
  Frantic(dir);
  Arcade(dir);
  End(dir);
}

}  // namespace snd
