// SPDX-License-Identifier: GPL-3.0-or-later
// The 24 numbered sound slots: which file each holds, and playing, stopping and volume.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/sound_device.h"
#include "state/sound_slots_state.h"

namespace flumox {

// The sound slots, named after the sound each holds; slot 4 holds nothing. The praise words
// and combo sounds are picked by counting from their first slot.
enum SoundSlot : int16_t {
  kSlotBeep = 1,
  kSlotSlideIn = 2,
  kSlotReady = 3,
  kSlotExplode = 5,
  kSlotAddTiles = 6,
  kSlotAlarm = 7,
  kSlotRemove = 8,
  kSlotLaunch = 9,
  kSlotCombo = 10,
  kSlotGoodJob = 11,
  kSlotFantastic = 12,
  kSlotIncredible = 13,
  kSlotAwesome = 14,
  kSlotOutstanding = 15,
  kSlotUnbelievable = 16,
  kSlotSlideOut = 17,
  kSlotGameOver = 18,
  kSlotMusicMenu = 19,
  kSlotMusicPuzzle = 20,
  kSlotMusicFrantic = 21,
  kSlotMusicEnd = 22,
  kSlotMusicArcade = 23,
  kSlotFranticUp = 24,
  kSlotFirstPraise = kSlotGoodJob,
  kSlotLastPraise = kSlotUnbelievable,
};

struct SoundSlotFile {
  const char* file;  // nullptr for the unused slot
  int16_t type;
  bool looping;
  bool interrupt;
};

// Indexed by slot number; entry 0 is unused.
inline constexpr std::array<SoundSlotFile, kSoundSlotCount + 1> kSoundSlotFiles{{
    {nullptr, kSoundTypeNone, false, false},
    {"Beep.wav", kSoundTypeEffect, false, false},
    {"SlideIN.wav", kSoundTypeEffect, false, true},
    {"Ready.wav", kSoundTypeEffect, false, true},
    {nullptr, kSoundTypeNone, false, false},
    {"explode.wav", kSoundTypeEffect, false, true},
    {"Addtiles.wav", kSoundTypeEffect, false, true},
    {"alarm.wav", kSoundTypeEffect, true, false},
    {"Remove.wav", kSoundTypeEffect, false, true},
    {"flumox.wav", kSoundTypeEffect, false, true},
    {"Combo.wav", kSoundTypeEffect, false, true},
    {"goodjob.wav", kSoundTypeEffect, false, true},
    {"fantastic.wav", kSoundTypeEffect, false, true},
    {"incredible.wav", kSoundTypeEffect, false, true},
    {"Awesome.wav", kSoundTypeEffect, false, true},
    {"outstanding.wav", kSoundTypeEffect, false, true},
    {"unbelievable.wav", kSoundTypeEffect, false, true},
    {"SlideOut.wav", kSoundTypeEffect, false, true},
    {"gameover.wav", kSoundTypeEffect, false, true},
    {"music_menu.wav", kSoundTypeMusic, true, true},
    {"music_puzzle.wav", kSoundTypeMusic, true, true},
    {"music_frantic.wav", kSoundTypeMusic, true, true},
    {"music_end.wav", kSoundTypeMusic, true, true},
    {"music_arcade.wav", kSoundTypeMusic, true, true},
    {"franticup.wav", kSoundTypeEffect, false, true},
}};

// Loads slot's file from soundsDir with the table's flags; throws a run-time error
// when the device is missing or the file cannot be used, leaving the slot silent.
void LoadSlot(SoundSlots& sounds, const std::string& soundsDir, int16_t slot);
void PlaySound(SoundSlots& sounds, int16_t slot);
void StopSound(SoundSlots& sounds, int16_t slot);
void SetVolume(SoundSlots& sounds, int16_t slot, int32_t volume);
// Every loaded slot of that type gets the volume; never-loaded slots are skipped.
void SetSoundTypeVolume(SoundSlots& sounds, int16_t type, int32_t volume);

}  // namespace flumox
