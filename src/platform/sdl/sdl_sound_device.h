// SPDX-License-Identifier: GPL-3.0-or-later
// The sound device on SDL2_mixer: slot i plays on mixer channel i; music streams from its file.
#pragma once

#include <SDL_mixer.h>

#include <array>
#include <condition_variable>
#include <mutex>

#include "platform/sound_device.h"

namespace flumox {

// The mixer volume (0-128) for an attenuation in hundredths of a decibel.
int32_t MixerVolume(int32_t attenuation);

// Sample frames in one mix: the mixer thread wakes once a buffer, and an effect waits at most
// about two buffers to be heard, under two frames of the game at 44.1 kHz.
inline constexpr int kMixSamples = 1024;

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
  bool LoadMusic(int32_t slot, const std::string& path) override;
  bool IsLoaded(int32_t slot) override;
  void Play(int32_t slot, bool loop) override;
  void Stop(int32_t slot) override;
  void SetVolume(int32_t slot, int32_t attenuation) override;
  bool IsPlaying(int32_t slot) override;
  void Settle() override;
  std::string ErrorText() override;

  // True while the mixer is held still because nothing can be heard.
  bool Resting() const { return resting_; }

  // What the mixer thread waits on while the device rests.
  struct Rest {
    std::mutex mutex;
    std::condition_variable wake;
    bool resting = false;
  };

 private:
  bool Usable(int32_t slot) const;
  void Free(int32_t slot);
  bool ClearForLoad(int32_t slot);
  void Wake();
  bool Audible();

  bool open_ = false;
  bool resting_ = false;    // as the main thread sees it
  int32_t restingMusic_ = 0; // the music left playing, unheard, when the device came to rest
  Rest rest_;
  std::array<Mix_Chunk*, kSoundSlotCount + 1> chunks_{};  // index 0 unused
  std::array<Mix_Music*, kSoundSlotCount + 1> music_{};
  std::array<int, kSoundSlotCount + 1> volume_{};  // kept for music, which has one volume for all
  int32_t musicSlot_ = 0;  // the music slot last started
  std::string error_;
};

}  // namespace flumox
