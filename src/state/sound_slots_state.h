// SPDX-License-Identifier: GPL-3.0-or-later
// The sound slots' state: what kind of sound each slot holds and the music playing.
#pragma once

#include <array>
#include <cstdint>

#include "platform/sound_device.h"

namespace flumox {

inline constexpr int16_t kSoundTypeNone = 0;
inline constexpr int16_t kSoundTypeMusic = 1;
inline constexpr int16_t kSoundTypeEffect = 2;

// One slot's settings; the sound itself lives in the device under the same number.
struct clsDSWave8 {
  int16_t Index = 0;
  int16_t SoundType = kSoundTypeNone;
  bool Looping = false;
  bool Interrupt = false;
};

struct SoundSlots {
  SoundDevice* device = nullptr;  // null until the device is started
  std::array<clsDSWave8, kSoundSlotCount + 1> SoundSlots{};
  int16_t CurrentMusic = 0;
};

}  // namespace flumox
