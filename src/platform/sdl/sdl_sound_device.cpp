// SPDX-License-Identifier: GPL-3.0-or-later
// The sound device on SDL2_mixer. Every call names its channel: playing on "any free channel"
// would break the one-slot-one-voice rule that stop and volume rely on.
#include "platform/sdl/sdl_sound_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace flumox {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSamples = 1024;
constexpr double kHundredthsOfDbPerDecade = 2000.0;  // 20 dB per tenfold amplitude

}  // namespace

int32_t MixerVolume(int32_t attenuation) {
  const double gain = std::pow(10.0, attenuation / kHundredthsOfDbPerDecade);
  return std::clamp(static_cast<int32_t>(std::lround(MIX_MAX_VOLUME * gain)), 0, MIX_MAX_VOLUME);
}

SdlSoundDevice::~SdlSoundDevice() { Close(); }

bool SdlSoundDevice::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSamples) != 0) {
    error_ = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kSoundSlotCount + 1);
  open_ = true;
  return true;
}

void SdlSoundDevice::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk*& chunk : chunks_) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    chunk = nullptr;
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

bool SdlSoundDevice::IsOpen() { return open_; }

bool SdlSoundDevice::Usable(int32_t slot) const {
  return open_ && slot >= 1 && slot <= kSoundSlotCount && chunks_[slot] != nullptr;
}

bool SdlSoundDevice::Load(int32_t slot, const std::string& path) {
  if (slot < 1 || slot > kSoundSlotCount) {
    error_ = "no sound slot " + std::to_string(slot);
    return false;
  }
  if (!open_) {
    error_ = "the sound device is not open";
    return false;
  }
  if (chunks_[slot] != nullptr) {
    Mix_HaltChannel(slot);
    Mix_FreeChunk(chunks_[slot]);
    chunks_[slot] = nullptr;
  }
  chunks_[slot] = Mix_LoadWAV(path.c_str());
  if (chunks_[slot] == nullptr) {
    error_ = path + ": " + Mix_GetError();
    return false;
  }
  return true;
}

bool SdlSoundDevice::IsLoaded(int32_t slot) { return Usable(slot); }

void SdlSoundDevice::Play(int32_t slot, bool loop) {
  // A voice already sounding carries on, as a playing buffer did; restarting is an explicit Stop.
  if (!Usable(slot) || Mix_Playing(slot) != 0) return;
  Mix_PlayChannel(slot, chunks_[slot], loop ? -1 : 0);
}

void SdlSoundDevice::Stop(int32_t slot) {
  if (Usable(slot)) Mix_HaltChannel(slot);
}

void SdlSoundDevice::SetVolume(int32_t slot, int32_t attenuation) {
  if (open_ && slot >= 1 && slot <= kSoundSlotCount) Mix_Volume(slot, MixerVolume(attenuation));
}

bool SdlSoundDevice::IsPlaying(int32_t slot) { return Usable(slot) && Mix_Playing(slot) != 0; }

std::string SdlSoundDevice::ErrorText() { return error_; }

}  // namespace flumox
