// The 24 numbered sound slots: which file each holds, and playing, stopping and volume.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/sound_device.h"
#include "state/sound_slots.h"

namespace flumox {

// Slots other code plays by number.
inline constexpr int16_t kSlotBeep = 1;
inline constexpr int16_t kSlotSlideIn = 2;
inline constexpr int16_t kSlotReady = 3;
inline constexpr int16_t kSlotExplode = 5;
inline constexpr int16_t kSlotAddTiles = 6;
inline constexpr int16_t kSlotAlarm = 7;
inline constexpr int16_t kSlotRemove = 8;
inline constexpr int16_t kSlotLaunch = 9;
inline constexpr int16_t kSlotCombo = 10;
inline constexpr int16_t kSlotFirstPraise = 11;
inline constexpr int16_t kSlotLastPraise = 16;
inline constexpr int16_t kSlotSlideOut = 17;
inline constexpr int16_t kSlotGameOver = 18;
inline constexpr int16_t kSlotMusicMenu = 19;
inline constexpr int16_t kSlotMusicPuzzle = 20;
inline constexpr int16_t kSlotMusicFrantic = 21;
inline constexpr int16_t kSlotMusicEnd = 22;
inline constexpr int16_t kSlotMusicArcade = 23;
inline constexpr int16_t kSlotFranticUp = 24;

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
