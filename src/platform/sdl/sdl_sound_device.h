// SPDX-License-Identifier: GPL-3.0-or-later
// The sound device on SDL2_mixer: slot i plays on mixer channel i.
#pragma once

#include <SDL_mixer.h>

#include <array>

#include "platform/sound_device.h"

namespace flumox {

// The mixer volume (0-128) for an attenuation in hundredths of a decibel.
int32_t MixerVolume(int32_t attenuation);

class SdlSoundDevice final : public SoundDevice {
 public:
  SdlSoundDevice() = default;
  ~SdlSoundDevice() override;
  SdlSoundDevice(const SdlSoundDevice&) = delete;
  SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

  bool Open() override;
  void Close() override;
  bool IsOpen() override;
  bool Load(int32_t slot, const std::string& path) override;
  bool IsLoaded(int32_t slot) override;
  void Play(int32_t slot, bool loop) override;
  void Stop(int32_t slot) override;
  void SetVolume(int32_t slot, int32_t attenuation) override;
  bool IsPlaying(int32_t slot) override;
  std::string ErrorText() override;

 private:
  bool Usable(int32_t slot) const;

  bool open_ = false;
  std::array<Mix_Chunk*, kSoundSlotCount + 1> chunks_{};  // index 0 unused
  std::string error_;
};

}  // namespace flumox
