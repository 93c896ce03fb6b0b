// SPDX-License-Identifier: GPL-3.0-or-later
// The options panel's handlers: volume sliders, tile set boxes, the full-screen box and Continue.
#include "ui/screen_options.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "audio/sound_slots.h"
#include "board/tile_model.h"
#include "core/guard.h"
#include "flow/mode_clock.h"
#include "gfx/sprite_render.h"
#include "state/game.h"
#include "ui/highlight.h"
#include "ui/key_navigation.h"
#include "ui/options.h"
#include "ui/pointer_position.h"
#include "ui/regions.h"
#include "ui/saved_game_offers.h"
#include "ui/screens.h"

namespace flumox {
namespace {

constexpr int32_t kMusicTrack = 4, kEffectsTrack = 5, kFullScreenBox = 6, kContinue = 7;
constexpr int32_t kMusicKnobRegion = 8, kEffectsKnobRegion = 9;
constexpr int32_t kTileSet1Box = 15, kTileSet2Box = 16;
constexpr int32_t kCheckOffset = 8;
constexpr float kEmptyBox = 0, kTickedBox = 1;
constexpr int16_t kTileSet1 = 0, kTileSet2 = 1;

struct Slider {
  size_t knob;        // SliderKnobs index
  int32_t track;      // OptionsRects index of its track
  int32_t knobRegion; // OptionsRects index that follows the knob
  const char* key;
  int16_t soundType;
};

// The sheet holds a third knob that no slider uses.
constexpr std::array<Slider, 2> kSliders{{
    {kMusicKnob, kMusicTrack, kMusicKnobRegion, "VolMusic", kSoundTypeMusic},
    {kEffectsKnob, kEffectsTrack, kEffectsKnobRegion, "VolEffects", kSoundTypeEffect},
}};

// Hover and release look at the tracks, the full-screen box and Continue; the knobs lie on
// their tracks, so a release over a knob is a release over its track.
int32_t ControlAt(const Game& game, int32_t x, int32_t y) {
  return LastRegionAt(game.ui.regions.OptionsRects, kMusicTrack, kContinue, x, y);
}

void DrawCheck(Game& game, const Rect& box, float frame) {
  cSprite& s = game.res.CheckSprite;
  s.LocationX = box.left - kCheckOffset;
  s.LocationY = box.top - kCheckOffset;
  s.FrameCurrent = frame;
  s.SetVertexes(game.log);
  Render(s, *game.platform.render, game.log);
}

int32_t Nearest(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// A drag step stores the volume the pointer asks for; a step that asks for the same volume
// again writes nothing, so a slow drag does not rewrite the file on every motion.
void DragKnob(Game& game, const Slider& slider, int32_t x) {
  const int32_t volume = VolumeAt(game.ui.regions.OptionsRects[static_cast<size_t>(slider.track)], x);
  DataFile& data = game.stores.GameData;
  if (data.GetSetting(kOptionsSection, slider.key) != std::to_string(volume))
    data.SaveSetting(kOptionsSection, slider.key, Value::Long(volume));
  InitVolumeSliders(game);
}

void ChooseTileSet(Game& game, int16_t tileSet) {
  game.app.TileSet = tileSet;
  // A replay's choice is its recording's, not the watching player's.
  if (!game.replay.playing) game.stores.GameData.SaveSetting(kOptionsSection, "TileSet", Value::Integer(tileSet));
  SetChecks(game);
  RefreshTileLooks(game);
}

}  // namespace

KnobPlace KnobLocation(const Rect& track, int32_t volume, float width, float height) {
  const double v = std::clamp(volume, kSilentVolume, kFullVolume);
  const double w = track.right - track.left, h = track.bottom - track.top;
  const int32_t centreX = Nearest(track.left + w * (1.0 - v / kSilentVolume));
  const int32_t centreY = Nearest(track.top + h / 2);
  return {Nearest(centreX - width / 2.0), Nearest(centreY - height / 2.0)};
}

int32_t VolumeAt(const Rect& track, int32_t x) {
  const double w = track.right - track.left;
  const int32_t volume = Nearest(kSilentVolume * (1.0 - (x - track.left) / w));
  return std::clamp(volume, kSilentVolume, kFullVolume);
}

int32_t StoredVolume(const Game& game, const char* key) {
  const int32_t fallback = std::string_view(key) == "VolMusic" ? kDefaultMusicVolume : kDefaultEffectsVolume;
  return std::clamp(ReadLongOption(game, key, fallback), kSilentVolume, kFullVolume);
}

void InitVolumeSliders(Game& game) {
  Guard(game.log, "InitVolumeSliders", [&] {
    for (const Slider& slider : kSliders) {
      const int32_t volume = StoredVolume(game, slider.key);
      cSprite& knob = game.res.SliderKnobs[slider.knob];
      const Rect& track = game.ui.regions.OptionsRects[static_cast<size_t>(slider.track)];
      const KnobPlace at = KnobLocation(track, volume, knob.Width, knob.Height);
      knob.LocationX = at.x;
      knob.LocationY = at.y;
      knob.SetVertexes(game.log);
      SetSoundTypeVolume(game.sounds, slider.soundType, volume);
    }
    BuildKnobRegions(game);
  });
}

void BuildKnobRegions(Game& game) {
  for (const Slider& slider : kSliders) {
    const cSprite& knob = game.res.SliderKnobs[slider.knob];
    game.ui.regions.OptionsRects[static_cast<size_t>(slider.knobRegion)] = {
        knob.LocationX, knob.LocationY, Nearest(knob.LocationX + knob.Width), Nearest(knob.LocationY + knob.Height)};
  }
}

void SetChecks(Game& game) {
  // A replay plays with the choices it carries: the stored ones are the player's, and a
  // Frantic game that took them on in its Options panel would play on as another mode.
  if (game.replay.playing) return;
  Guard(game.log, "frmMain.SetChecks", [&] { ReadStoredChoices(game); });
}

void DrawChecks(Game& game) {
  Guard(game.log, "frmMain.DrawChecks", [&] {
    const RegionTables& t = game.ui.regions;
    DrawCheck(game, t.OptionsRects[kTileSet1Box], kEmptyBox);
    DrawCheck(game, t.OptionsRects[kTileSet2Box], kEmptyBox);
    DrawCheck(game, t.OptionsRects[game.app.TileSet == kTileSet1 ? kTileSet1Box : kTileSet2Box], kTickedBox);
    DrawCheck(game, t.OptionsRects[kFullScreenBox], game.app.WindowedMode ? kEmptyBox : kTickedBox);
  });
}

void RenderSliderKnobs(Game& game) {
  // The third knob of the table has no slider and is never shown.
  Render(game.res.SliderKnobs[kMusicKnob], *game.platform.render, game.log);
  Render(game.res.SliderKnobs[kEffectsKnob], *game.platform.render, game.log);
}

void OptionsContinue(Game& game) {
  // A drag ends with the panel, however it is left (Esc leaves it with the button held).
  for (const Slider& slider : kSliders) game.res.SliderKnobs[slider.knob].Active = false;
  ScreenState& screen = game.screen;
  GameState& state = game.state;
  const int16_t mode = game.app.GameMode;
  if (screen.GameRunning) {
    if (mode != kModeArcade) {
      if (mode == kModeFrantic && screen.MenuPaused) SetModeTimers(game, true);
      SetActiveInterface(game, ifGame);
    } else if (game.ui.OptionsFromLevelComplete) {
      SetActiveInterface(game, ifLevelComplete);
    } else if (game.ui.OptionsFromGetReady) {
      SetActiveInterface(game, ifGetReady);
    } else {
      if (screen.MenuPaused) {
        SetModeTimers(game, true);
        if (state.WarningGlowOn) PlaySound(game.sounds, kSlotAlarm);
      }
      SetActiveInterface(game, ifGame);
    }
  } else if (game.ui.OptionsFromGetReady) {
    SetActiveInterface(game, ifGetReady);
  } else if (game.ui.OptionsFromFinalScore) {
    SetActiveInterface(game, ifGame);
    state.ShowingFinalScore = true;  // entering the play screen cleared it
    state.GameHasMoves = false;
    if (mode == kModeArcade) {
      SetModeTimers(game, false);
      game.res.WarningGlow.Active = false;
      state.WarningGlowOn = false;
      StopSound(game.sounds, kSlotAlarm);
    }
  } else if (!game.app.CurrentPlayer.empty()) {
    // The panel closes before the resume question, which is asked over the game-select
    // screen as choosing a game there asks it: a box never stands on a panel it replaced.
    SetActiveInterface(game, ifSelectGame);
    OfferResume(game);
  } else {
    SetActiveInterface(game, ifPlayers);
  }
  screen.MenuPaused = false;
}

void m_MouseMove_frmOptions(Game& game, int32_t x, int32_t y) {
  Guard(game.log, "m_MouseMove_frmOptions", [&] {
    const int32_t r = ControlAt(game, x, y);
    for (const Slider& slider : kSliders)
      if (game.res.SliderKnobs[slider.knob].Active) DragKnob(game, slider, x);
    if (r == kMusicTrack || r == kEffectsTrack || r == kFullScreenBox) return;
    if (r == 0) {
      HighlightOut(game);
      return;
    }
    CommonHover(game, r, game.ui.regions.OptionsRects[static_cast<size_t>(r)], kImageContinue);
  });
}

void m_MouseDown_frmOptions(Game& game, int32_t) {
  Guard(game.log, "m_MouseDown_frmOptions", [&] {
    // A knob wins over the track it lies on; a press on the track beside it moves nothing.
    const int32_t r = FirstRegionAt(game.ui.regions.OptionsRects,
                                    {kMusicKnobRegion, kEffectsKnobRegion, kMusicTrack, kEffectsTrack, kFullScreenBox, kContinue,
                                     kTileSet1Box, kTileSet2Box},
                                    PointerX(game), PointerY(game));
    for (const Slider& slider : kSliders)
      if (r == slider.knobRegion) game.res.SliderKnobs[slider.knob].Active = true;
    CommonPress(game, r, r == kContinue ? kImageContinue : kNoImage);
  });
}

void m_MouseUp_frmOptions(Game& game, int32_t) {
  Guard(game.log, "m_MouseUp_frmOptions", [&] {
    for (const Slider& slider : kSliders) game.res.SliderKnobs[slider.knob].Active = false;
    SetButtonImage(game, kImageMenu, kButtonHidden);
    const int32_t d = game.res.HighlightSprite.Region_MouseDown;
    const int32_t r = FirstRegionAt(game.ui.regions.OptionsRects,
                                    {kTileSet1Box, kTileSet2Box, kMusicTrack, kEffectsTrack, kFullScreenBox, kContinue},
                                    PointerX(game), PointerY(game));
    switch (r) {
      case kTileSet1Box:
        if (d == r) ChooseTileSet(game, kTileSet1);
        return;
      case kTileSet2Box:
        if (d == r) ChooseTileSet(game, kTileSet2);
        return;
      case kMusicTrack:
      case kEffectsTrack:
        return;
      case kFullScreenBox:
        if (d == r) game.hooks.SwitchWindowMode(game);
        return;
      case kContinue:
        if (d == r) OptionsContinue(game);
        return;
      default:
        HighlightReset(game);
        return;
    }
  });
}

namespace {

void EnterOptionsPanel(Game& game) {
  StopSound(game.sounds, kSlotAlarm);
  PlaySound(game.sounds, kSlotSlideIn);
  PlaySound(game.sounds, kSlotMusicMenu);
  game.screen.PanelState[ifOptions] = kPanelOpening;
  InitVolumeSliders(game);
}

bool PanelIdle(const Game& game) { return game.screen.PanelState[ifOptions] == kPanelIdle; }

PanelSprites OptionsPanel(Game& game) { return {&game.res.OptionsPanel, &game.res.OptionsOverlay}; }

void UpdateOptions(Game& game) {
  if (PanelIdle(game)) SetChecks(game);
}

void DrawOptions(Game& game) {
  Resources& r = game.res;
  Render(r.OptionsPanel, *game.platform.render, game.log);
  if (PanelIdle(game)) DrawLitButton(game);
  Render(r.OptionsOverlay, *game.platform.render, game.log);
  if (!PanelIdle(game)) return;
  DrawChecks(game);
  RenderSliderKnobs(game);
}

KeyTargets OptionsTargets(const Game& game) {
  KeyTargets s;
  for (int32_t r : {kTileSet1Box, kTileSet2Box, kFullScreenBox, kContinue})
    s.targets.push_back(KeyButton(game.ui.regions.OptionsRects[static_cast<size_t>(r)]));
  s.first = s.targets.size() - 1;
  return s;
}

}  // namespace

const ScreenRow kOptionsScreen{
    .id = ifOptions,
    .enter = EnterOptionsPanel,
    .panel = OptionsPanel,
    .update = UpdateOptions,
    .draw = DrawOptions,
    .move = m_MouseMove_frmOptions,
    .down = m_MouseDown_frmOptions,
    .up = m_MouseUp_frmOptions,
    .back = OptionsContinue,
    .targets = OptionsTargets,
    .movesOnItsOwn = true,
};

}  // namespace flumox
