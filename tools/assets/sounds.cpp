// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects and the spoken praise words.
#include "sounds.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "synth.h"

namespace snd {

namespace {

constexpr double kTau = 2 * M_PI;

// Fades the first 2 ms and last 10 ms before normalizing, so the scaling sees the softened ends.
// It then writes through WriteWav, which throws on failure. Every effect except alarm, and every
// spoken word, ends here.
void Save(const std::string& dir, const std::string& name, Wave w, float peak = 0.8f) {
  FadeEnds(w, 0.002, 0.01);
  Normalize(w, peak);
  WriteWav(dir + "/" + name, w);
}

// A tone gliding from one pitch to another under an envelope.
Wave Glide(double seconds, double from_hz, double to_hz, double attack, double decay_rate,
           double bright) {
  Wave w(Samples(seconds), 0.0f);
  double phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    double t = static_cast<double>(i) / kRate, k = t / seconds;
    // An exponential glide: the pitch changes by a constant ratio per second. For example, 300 to
    // 640 Hz at k = 0.5 gives 300 * sqrt(640/300), about 438 Hz.
    double hz = from_hz * std::pow(to_hz / from_hz, k);
    // The phase is accumulated rather than computed as sin(2π·hz·t), so the changing pitch never
    // makes the waveform jump.
    phase += kTau * hz / kRate;
    // A linear rise to 1 over attack seconds, multiplied by an exponential decay of decay_rate per
    // second.
    double env = std::min(1.0, t / attack) * std::exp(-t * decay_rate);
    w[i] = static_cast<float>((std::sin(phase) + bright * std::sin(2 * phase)) * env);
  }
  return w;
}

// Noise through a resonant band whose centre sweeps; a whoosh.
Wave Whoosh(double seconds, double from_hz, double to_hz, uint32_t seed) {
  Noise noise(seed);
  Wave w(Samples(seconds), 0.0f);
  double low = 0, band = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    // k runs from 0 to just under 1 across the sound and drives both the sweep and the envelope.
    double k = static_cast<double>(i) / w.size();
    double hz = from_hz * std::pow(to_hz / from_hz, k);
    // low, band and high are the states of a state-variable filter, and only band is kept. q =
    // 0.25 is light damping, which gives the band a resonant peak.
    double f = 2 * std::sin(M_PI * hz / kRate), q = 0.25;
    double in = noise.Next();
    low += f * band;
    double high = in - low - q * band;
    band += f * high;
    // sin(πk) rises from 0 to 1 at the middle and falls back. Squaring it makes the whoosh swell
    // and vanish, silent at both ends.
    double env = std::sin(M_PI * k);
    w[i] = static_cast<float>(band * env * env);
  }
  return w;
}

Wave Silence(double seconds) { return Wave(Samples(seconds), 0.0f); }

// Each block renders one named WAV into dir. Noise seeds are fixed, so every run writes the same
// sounds.
void Effects(const std::string& dir) {
  {  // Beep: a short soft tick for menu hovers.
    Wave w = Glide(0.07, 1320, 1250, 0.003, 45, 0.15);
    Save(dir, "Beep.wav", w, 0.55f);
  }
  {  // SlideIN and SlideOut: the panels' whoosh, rising and falling.
    Wave in = Whoosh(0.34, 350, 2600, 11);
    // A quiet glide under the noise, at gain 0.15, gives the whoosh a faint pitch that follows its
    // direction.
    MixIn(in, Glide(0.34, 300, 640, 0.05, 6, 0), 0, 0.15f);
    Save(dir, "SlideIN.wav", in, 0.6f);
    Wave out = Whoosh(0.34, 2600, 350, 12);
    MixIn(out, Glide(0.34, 640, 300, 0.05, 6, 0), 0, 0.15f);
    Save(dir, "SlideOut.wav", out, 0.6f);
  }
  {  // Ready: a bright rising arpeggio for "Go!".
    Wave w = Silence(1.2);
    const double kNotes[4] = {72, 76, 79, 84};
    // The notes are MIDI numbers, so 72 becomes 523 Hz through NoteHz. A bell starts every 70 ms.
    for (int i = 0; i < 4; ++i) MixIn(w, Note(Voice::Bell, kNotes[i], 0.2, 1.0f), Samples(i * 0.07), 1.0f);
    // The square joins at 0.21 s, together with the last bell (i = 3).
    MixIn(w, Note(Voice::Square, 84, 0.35, 0.5f), Samples(0.21), 1.0f);
    Save(dir, "Ready.wav", w);
  }
  {  // explode: a thump and a burst of darkening noise.
    Noise noise(21);
    Wave w(Samples(1.1), 0.0f);
    double low = 0;
    for (size_t i = 0; i < w.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      // The cutoff falls from 3700 Hz toward 200 Hz, so the noise darkens as it fades.
      double cutoff = 200 + 3500 * std::exp(-t * 5);
      // This is the same one-pole coefficient as LowPass, recomputed every sample because the
      // cutoff moves.
      double k = 1 - std::exp(-kTau * cutoff / kRate);
      low += k * (noise.Next() - low);
      // Save normalizes the final mix, so the factor 1.6 only sets the noise level against the
      // kick and tom mixed in next.
      w[i] = static_cast<float>(low * std::exp(-t * 3.5) * std::min(1.0, t / 0.003) * 1.6);
    }
    MixIn(w, Hit(Drum::Kick, 1.0f, 3), 0, 1.0f);
    MixIn(w, Hit(Drum::Tom, 0.8f, 4), Samples(0.02), 0.8f);
    Save(dir, "explode.wav", w, 0.85f);
  }
  {  // Addtiles: a run of bubbly pops, climbing.
    Wave w = Silence(0.55);
    for (int i = 0; i < 5; ++i)
      MixIn(w, Glide(0.12, 300 + 90 * i, 900 + 160 * i, 0.004, 30, 0.2), Samples(i * 0.07), 1.0f);
    Save(dir, "Addtiles.wav", w, 0.7f);
  }
  {  // alarm: two tones, exactly one cycle long, silent at both ends: it loops cleanly.
    // The loop is 0.5 s long.
    Wave w = Silence(0.5);
    for (int i = 0; i < 2; ++i) {
      double hz = i ? 660 : 880;
      Wave beep(Samples(0.2), 0.0f);
      for (size_t s = 0; s < beep.size(); ++s) {
        double t = static_cast<double>(s) / kRate;
        // The envelope takes the smallest of a 10 ms rise, a 30 ms fall ending at 0.2 s, and 1, so
        // each beep is exactly zero at its end.
        double env = std::min({1.0, t / 0.01, (0.2 - t) / 0.03});
        beep[s] = static_cast<float>((std::sin(kTau * hz * t) + 0.3 * std::sin(kTau * 2 * hz * t)) * env);
      }
      // The beeps start at 0.02 s and 0.27 s. The second ends at 0.47 s, which leaves 30 ms of
      // silence before the loop repeats.
      MixIn(w, beep, Samples(0.02 + i * 0.25), 1.0f);
    }
    // Save is skipped here, so FadeEnds never touches the already silent ends.
    Normalize(w, 0.6f);
    WriteWav(dir + "/alarm.wav", w);
  }
  {  // Remove: a pop and a sparkle falling away.
    Wave w = Glide(0.09, 500, 1500, 0.002, 40, 0.3);
    // Padding to 0.6 s makes room for the sparkle, whose last note starts at 0.04 + 4 * 0.045 =
    // 0.22 s. MixIn drops whatever runs past the end, so the bell tails stop at 0.6 s, and Save's
    // fade-out softens that edge.
    w.resize(Samples(0.6), 0.0f);
    const double kNotes[5] = {96, 93, 91, 88, 84};
    for (int i = 0; i < 5; ++i) MixIn(w, Note(Voice::Bell, kNotes[i], 0.05, 0.35f), Samples(0.04 + i * 0.045), 1.0f);
    Save(dir, "Remove.wav", w, 0.7f);
  }
  {  // flumox: the launch, a quick upward whip.
    Wave w = Glide(0.26, 180, 950, 0.004, 11, 0.35);
    MixIn(w, Whoosh(0.2, 800, 4000, 31), 0, 0.5f);
    Save(dir, "flumox.wav", w, 0.7f);
  }
  {  // Combo: a climbing chime.
    Wave w = Silence(1.3);
    const double kNotes[5] = {79, 83, 86, 91, 95};
    for (int i = 0; i < 5; ++i) MixIn(w, Note(Voice::Bell, kNotes[i], 0.25, 1.0f), Samples(i * 0.075), 1.0f);
    MixIn(w, Note(Voice::Pad, 79, 0.4, 0.6f), 0, 1.0f);
    Save(dir, "Combo.wav", w);
  }
  {  // gameover: a slow fall of four notes, the last one wavering.
    Wave w = Silence(2.6);
    const double kNotes[4] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i)
      MixIn(w, Note(Voice::Brass, kNotes[i], i == 3 ? 1.2 : 0.34, 1.0f), Samples(i * 0.42), 1.0f);
    MixIn(w, Note(Voice::Pad, 40, 1.8, 0.6f), Samples(1.26), 1.0f);
    // The whole mix is filtered at 2500 Hz, which darkens both the brass and the pad.
    LowPass(w, 2500);
    Save(dir, "gameover.wav", w);
  }
  {  // franticup: a rising sweep landing on a bright chord.
    Wave w = Whoosh(0.5, 300, 3000, 41);
    // The 0.5 s whoosh is padded to 1.2 s. The chord and the crash land at 0.42 s, while the sweep
    // is still rising.
    w.resize(Samples(1.2), 0.0f);
    for (double n : {72.0, 76.0, 79.0, 84.0}) MixIn(w, Note(Voice::Brass, n, 0.45, 0.7f), Samples(0.42), 1.0f);
    MixIn(w, Hit(Drum::Crash, 0.6f, 5), Samples(0.42), 1.0f);
    Save(dir, "franticup.wav", w);
  }
}

// Runs espeak-ng in a child process that writes a hidden temporary file in dir, then waits for it.
// It reads the result back, brings it to kRate, trims it, adds a bell and saves it as name. On
// failure it returns false and explains why in *error.
bool Speak(const std::string& dir, const std::string& name, const std::string& text,
           std::string* error) {
  std::string tmp = dir + "/." + name + ".tmp";
  pid_t pid = fork();
  if (pid == 0) {
    execlp("espeak-ng", "espeak-ng", "-v", "en-us", "-s", "150", "-p", "58", "-a", "180", "-w",
           tmp.c_str(), text.c_str(), static_cast<char*>(nullptr));
    // This runs only if execlp returned, meaning the program could not be started. The parent
    // reads exit status 127 as "not installed". _exit skips the exit handlers and stdio flushing
    // that the child copied from the parent.
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // The temporary file is removed on every failure path. Status 127 gets the install hint, and
    // any other failure gets a message naming the text.
    std::filesystem::remove(tmp);
    *error = (pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 127)
                 ? "espeak-ng is needed to speak the praise words; install it (apt-get install espeak-ng)"
                 : "espeak-ng failed to speak \"" + text + "\"";
    return false;
  }
  int rate = 0;
  // ReadWav throws std::runtime_error when the file is not a 16-bit mono PCM WAV. That exception
  // passes out of MakeSpeech instead of becoming an error message.
  Wave voice = ReadWav(tmp, &rate);
  std::filesystem::remove(tmp);
  // rate comes only from the fmt chunk, so a zero or negative value there is reported here.
  if (rate <= 0) {
    *error = "espeak-ng wrote no sample rate";
    return false;
  }
  voice = Resample(voice, rate);
  // Trim the silence espeak leaves around the word, then a little sparkle underneath.
  size_t first = 0, last = voice.size();
  while (first < last && std::fabs(voice[first]) < 0.01f) ++first;
  while (last > first && std::fabs(voice[last - 1]) < 0.01f) --last;
  // The samples outside the first and last ones reaching 0.01 are cut away. An entirely quiet
  // voice leaves w empty, and Normalize then does nothing.
  Wave w(voice.begin() + static_cast<long>(first), voice.begin() + static_cast<long>(last));
  // The voice is set to full scale first, so the bell at velocity 0.12 has a fixed level against
  // it. Save then scales the whole mix to 0.85.
  Normalize(w, 1.0f);
  // The bell starts with the word. It rings for up to 1.5 s but is cut 0.25 s after the word ends.
  w.resize(w.size() + Samples(0.25), 0.0f);
  MixIn(w, Note(Voice::Bell, 96, 0.1, 0.12f), 0, 1.0f);
  Save(dir, name, w, 0.85f);
  return true;
}

}  // namespace

bool MakeSpeech(const std::string& dir, std::string* error) {
  const std::pair<const char*, const char*> kWords[6] = {
      {"goodjob.wav", "Good job!"},          {"fantastic.wav", "Fantastic!"},
      {"incredible.wav", "Incredible!"},     {"Awesome.wav", "Awesome!"},
      {"outstanding.wav", "Outstanding!"},   {"unbelievable.wav", "Unbelievable!"}};
  // Stops at the first word that fails. Files already written stay in dir.
  for (auto [file, text] : kWords)
    if (!Speak(dir, file, text, error)) return false;
  return true;
}

// Returns nothing. A file that cannot be written surfaces as the exception thrown by WriteWav.
void MakeEffects(const std::string& dir) { Effects(dir); }

}  // namespace snd
