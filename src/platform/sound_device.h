// SPDX-License-Identifier: GPL-3.0-or-later
// The sound device: numbered slots of loaded sounds that play, loop, stop and attenuate.
#pragma once

#include <cstdint>
#include <string>

namespace flumox {

inline constexpr int32_t kSoundSlotCount = 24;

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() = 0;
  // Loads a WAV into a slot (1-24); false with ErrorText() when the file cannot be used.
  virtual bool Load(int32_t slot, const std::string& path) = 0;
  // A slot of music: only one plays at a time, so it may be read from its file as it plays.
  virtual bool LoadMusic(int32_t slot, const std::string& path) { return Load(slot, path); }
  virtual bool IsLoaded(int32_t slot) = 0;
  virtual void Play(int32_t slot, bool loop) = 0;
  virtual void Stop(int32_t slot) = 0;  // halt and rewind
  // Attenuation in hundredths of a decibel: 0 full, negative quieter.
  virtual void SetVolume(int32_t slot, int32_t attenuation) = 0;
  virtual bool IsPlaying(int32_t slot) = 0;
  // Called once a frame: a device with nothing to be heard may stop working until the next sound.
  virtual void Settle() {}
  virtual std::string ErrorText() = 0;
};

}  // namespace flumox
