// SPDX-License-Identifier: GPL-3.0-or-later
// The sound device on SDL2_mixer. Every call names its channel: playing on "any free channel"
// would break the one-slot-one-voice rule that stop and volume rely on. Effects are converted
// to the device's format once, into a buffer of exactly their length; music is read from its
// file as it plays. With nothing to be heard the mixer thread is held asleep.
#include "platform/sdl/sdl_sound_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace flumox {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
constexpr double kHundredthsOfDbPerDecade = 2000.0;  // 20 dB per tenfold amplitude

// A WAV effect at the device's format, in one buffer of its converted length. SDL_mixer's own
// loader keeps the conversion's working buffer, several times larger when the rate changes.
Mix_Chunk* LoadEffect(const std::string& path, std::string& error) {
  SDL_AudioSpec wave{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &wave, &data, &length) == nullptr) {
    // Not a WAV the plain reader knows: the mixer's loader reads other formats.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) error = path + ": " + Mix_GetError();
    return chunk;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  SDL_AudioCVT cvt{};
  const int built = SDL_BuildAudioCVT(&cvt, wave.format, wave.channels, wave.freq, format,
                                      static_cast<Uint8>(channels), rate);
  Uint8* buffer = nullptr;
  if (built < 0) {
    error = path + ": " + SDL_GetError();
  } else if (built == 0) {
    buffer = data;  // already the device's format
  } else {
    // The conversion works in place in a buffer len_mult times the sound; what it made is
    // kept in one of its own length.
    cvt.len = static_cast<int>(length);
    cvt.buf = static_cast<Uint8*>(SDL_malloc(length * static_cast<size_t>(cvt.len_mult)));
    if (cvt.buf != nullptr) {
      std::memcpy(cvt.buf, data, length);
      if (SDL_ConvertAudio(&cvt) == 0) {
        length = static_cast<Uint32>(cvt.len_cvt);
        buffer = static_cast<Uint8*>(SDL_realloc(cvt.buf, length > 0 ? length : 1));
      }
      if (buffer == nullptr) SDL_free(cvt.buf);
    }
    if (buffer == nullptr) error = path + ": " + SDL_GetError();
  }
  if (buffer != data) SDL_FreeWAV(data);
  auto* chunk = static_cast<Mix_Chunk*>(buffer != nullptr ? SDL_malloc(sizeof(Mix_Chunk)) : nullptr);
  if (chunk == nullptr) {
    if (buffer != nullptr) error = path + ": out of memory";
    SDL_free(buffer);
    return nullptr;
  }
  // Marked allocated, Mix_FreeChunk gives both back with SDL_free.
  chunk->allocated = 1;
  chunk->abuf = buffer;
  chunk->alen = length;
  chunk->volume = MIX_MAX_VOLUME;
  return chunk;
}

// Runs on the mixer thread after each mix; while the device rests it sleeps here, so the
// thread makes no wake-ups at all until the next sound.
void HoldWhileResting(void* rest, Uint8* /*stream*/, int /*length*/) {
  auto& r = *static_cast<SdlSoundDevice::Rest*>(rest);
  std::unique_lock lock(r.mutex);
  r.wake.wait(lock, [&] { return !r.resting; });
}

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
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kMixSamples) != 0) {
    error_ = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kSoundSlotCount + 1);
  volume_.fill(MIX_MAX_VOLUME);
  musicSlot_ = 0;
  rest_.resting = false;
  Mix_SetPostMix(HoldWhileResting, &rest_);
  open_ = true;
  return true;
}

void SdlSoundDevice::Close() {
  if (!open_) return;
  Wake();
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (int32_t slot = 1; slot <= kSoundSlotCount; ++slot) Free(slot);
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

bool SdlSoundDevice::IsOpen() { return open_; }

bool SdlSoundDevice::Usable(int32_t slot) const {
  return open_ && slot >= 1 && slot <= kSoundSlotCount && (chunks_[slot] != nullptr || music_[slot] != nullptr);
}

void SdlSoundDevice::Free(int32_t slot) {
  if (chunks_[slot] != nullptr) {
    Mix_HaltChannel(slot);
    Mix_FreeChunk(chunks_[slot]);
    chunks_[slot] = nullptr;
  }
  if (music_[slot] != nullptr) {
    if (musicSlot_ == slot) {
      Mix_HaltMusic();
      musicSlot_ = 0;
    }
    Mix_FreeMusic(music_[slot]);
    music_[slot] = nullptr;
  }
}

void SdlSoundDevice::Wake() {
  if (!resting_) return;
  {
    std::lock_guard lock(rest_.mutex);
    rest_.resting = false;
  }
  rest_.wake.notify_one();
  resting_ = false;
}

// Music turned all the way down is not heard either.
bool SdlSoundDevice::Audible() {
  return Mix_Playing(-1) > 0 || (Mix_PlayingMusic() != 0 && Mix_VolumeMusic(-1) > 0);
}

void SdlSoundDevice::Settle() {
  if (!open_ || resting_ || Audible()) return;
  restingMusic_ = Mix_PlayingMusic() != 0 ? musicSlot_ : 0;
  std::lock_guard lock(rest_.mutex);
  rest_.resting = true;
  resting_ = true;
}

// A slot about to take a sound: it must exist and the device be open; its old sound goes.
bool SdlSoundDevice::ClearForLoad(int32_t slot) {
  if (slot < 1 || slot > kSoundSlotCount) {
    error_ = "no sound slot " + std::to_string(slot);
    return false;
  }
  if (!open_) {
    error_ = "the sound device is not open";
    return false;
  }
  Wake();
  Free(slot);
  return true;
}

bool SdlSoundDevice::Load(int32_t slot, const std::string& path) {
  if (!ClearForLoad(slot)) return false;
  chunks_[slot] = LoadEffect(path, error_);
  return chunks_[slot] != nullptr;
}

bool SdlSoundDevice::LoadMusic(int32_t slot, const std::string& path) {
  if (!ClearForLoad(slot)) return false;
  music_[slot] = Mix_LoadMUS(path.c_str());
  if (music_[slot] == nullptr) {
    error_ = path + ": " + Mix_GetError();
    return false;
  }
  return true;
}

bool SdlSoundDevice::IsLoaded(int32_t slot) { return Usable(slot); }

void SdlSoundDevice::Play(int32_t slot, bool loop) {
  if (!Usable(slot)) return;
  Wake();
  if (music_[slot] != nullptr) {
    // A voice already sounding carries on, as a playing buffer did; restarting is an explicit Stop.
    if (musicSlot_ == slot && Mix_PlayingMusic() != 0) return;
    Mix_VolumeMusic(volume_[slot]);
    musicSlot_ = slot;
    Mix_PlayMusic(music_[slot], loop ? -1 : 1);
    return;
  }
  if (Mix_Playing(slot) != 0) return;
  Mix_PlayChannel(slot, chunks_[slot], loop ? -1 : 0);
}

void SdlSoundDevice::Stop(int32_t slot) {
  if (!Usable(slot)) return;
  Wake();
  if (music_[slot] == nullptr) {
    Mix_HaltChannel(slot);
  } else if (musicSlot_ == slot) {
    Mix_HaltMusic();
  }
}

void SdlSoundDevice::SetVolume(int32_t slot, int32_t attenuation) {
  if (!open_ || slot < 1 || slot > kSoundSlotCount) return;
  Wake();
  volume_[slot] = MixerVolume(attenuation);
  Mix_Volume(slot, volume_[slot]);
  if (music_[slot] != nullptr && musicSlot_ == slot) Mix_VolumeMusic(volume_[slot]);
}

bool SdlSoundDevice::IsPlaying(int32_t slot) {
  if (!Usable(slot)) return false;
  // Resting, the mixer may not be asked: it holds its lock while it sleeps.
  if (resting_) return slot == restingMusic_;
  if (music_[slot] != nullptr) return musicSlot_ == slot && Mix_PlayingMusic() != 0;
  return Mix_Playing(slot) != 0;
}

std::string SdlSoundDevice::ErrorText() { return error_; }

}  // namespace flumox
