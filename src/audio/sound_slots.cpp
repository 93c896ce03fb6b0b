// SPDX-License-Identifier: GPL-3.0-or-later
// Sound slot behaviour: one music at a time, interrupting effects restart from the top.
#include "audio/sound_slots.h"

#include "core/guard.h"

namespace flumox {
namespace {

bool Valid(int16_t slot) { return slot >= 1 && slot <= kSoundSlotCount; }

}  // namespace

// The table gives the unused slots 0 and 4 a null file, so loading one raises a subscript error.
// The slot's flags are copied from the table only after the device has loaded the file, so a
// failed load leaves them as they were.
void LoadSlot(SoundSlots& sounds, const std::string& soundsDir, int16_t slot) {
  if (!Valid(slot) || kSoundSlotFiles[slot].file == nullptr) Raise(kErrSubscript);
  if (sounds.device == nullptr) Raise(kErrObjectNotSet);
  const SoundSlotFile& entry = kSoundSlotFiles[slot];
  clsDSWave8& wave = sounds.SoundSlots[slot];
  const std::string path = soundsDir + "/" + entry.file;
  const bool loaded = entry.type == kSoundTypeMusic ? sounds.device->LoadMusic(slot, path)
                                                   : sounds.device->Load(slot, path);
  if (!loaded)
    Raise(kErrFileNotFound, sounds.device->ErrorText());
  wave.Index = slot;
  wave.SoundType = entry.type;
  wave.Looping = entry.looping;
  wave.Interrupt = entry.interrupt;
}

void PlaySound(SoundSlots& sounds, int16_t slot) {
  if (!Valid(slot) || sounds.device == nullptr) return;
  clsDSWave8& wave = sounds.SoundSlots[slot];
  // An interrupting sound is stopped first, so Play starts it again from the top instead of
  // overlapping it.
  if (wave.Interrupt) sounds.device->Stop(slot);
  // Starting any music stops the other slot's music, so only one plays at a time; a CurrentMusic
  // of 0 means none has played yet.
  if (wave.SoundType == kSoundTypeMusic) {
    if (sounds.CurrentMusic != 0 && sounds.CurrentMusic != wave.Index)
      StopSound(sounds, sounds.CurrentMusic);
    sounds.CurrentMusic = wave.Index;
  }
  // A non-interrupting sound still playing is left alone rather than started twice.
  if (!wave.Interrupt && sounds.device->IsPlaying(slot)) return;
  sounds.device->Play(slot, wave.Looping);
}

void StopSound(SoundSlots& sounds, int16_t slot) {
  if (Valid(slot) && sounds.device != nullptr) sounds.device->Stop(slot);
}

void SetVolume(SoundSlots& sounds, int16_t slot, int32_t volume) {
  if (Valid(slot) && sounds.device != nullptr) sounds.device->SetVolume(slot, volume);
}

void SetSoundTypeVolume(SoundSlots& sounds, int16_t type, int32_t volume) {
  // Each slot from 1 to kSoundSlotCount is matched on the type its last load recorded.
  for (int16_t slot = 1; slot <= kSoundSlotCount; ++slot)
    if (sounds.SoundSlots[slot].SoundType == type) SetVolume(sounds, slot, volume);
}

}  // namespace flumox
