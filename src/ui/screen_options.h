// SPDX-License-Identifier: GPL-3.0-or-later
// The options panel: tile set, volumes, full screen, and Continue back to where play resumes.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "ui/options.h"

namespace flumox {

struct Game;

// Volumes are attenuations in hundredths of a decibel.
inline constexpr int32_t kSilentVolume = -5000;
inline constexpr int32_t kFullVolume = 0;

struct KnobPlace {
  int32_t x = 0, y = 0;
};

// The top-left corner of a knob of that size centred on the track at the volume's place:
// the left edge is silence, the right edge full volume.
KnobPlace KnobLocation(const Rect& track, int32_t volume, float width, float height);
// The volume a pointer at x on the track asks for; beyond either end, that end's volume.
int32_t VolumeAt(const Rect& track, int32_t x);
// A stored volume, clamped into range (the clamped value is not written back).
int32_t StoredVolume(const Game& game, const char* key);

// Places both knobs from the stored volumes and applies the volumes to the sound slots.
void InitVolumeSliders(Game& game);
// The knobs' hit regions follow the knobs.
void BuildKnobRegions(Game& game);

void m_MouseMove_frmOptions(Game& game, int32_t x, int32_t y);
void m_MouseDown_frmOptions(Game& game, int32_t button);
void m_MouseUp_frmOptions(Game& game, int32_t button);
// Continue (or Esc on the panel): back to the game, its card, the final-score panel, the saved
// game offer or the players.
void OptionsContinue(Game& game);
// Re-reads mode, difficulty and tile set for the boxes.
void SetChecks(Game& game);
void DrawChecks(Game& game);
// The music and effects knobs.
void RenderSliderKnobs(Game& game);

}  // namespace flumox
