// The options panel's handlers.
#include "ui/screen_options.h"

#include "gfx/sprite_render.h"
#include "state/game.h"
#include "audio/sound_slots.h"
#include "core/guard.h"
#include "flow/mode_clock.h"
#include "ui/highlight.h"
#include "ui/options.h"
#include "ui/pointer_position.h"
#include "ui/regions.h"
#include "ui/saved_game_offers.h"
#include "ui/screens.h"

namespace flumox {
namespace {

constexpr int32_t kMusicTrack = 4, kEffectsTrack = 5, kFullScreenBox = 6, kContinue = 7;

int32_t ControlAt(const Game& game, int32_t x, int32_t y) {
  return LastRegionAt(game.ui.regions.OptionsRects, kMusicTrack, kContinue, x, y);
}

constexpr int32_t kTileSet1Box = 15, kTileSet2Box = 16;
constexpr int32_t kCheckOffset = 8;
constexpr float kEmptyBox = 0, kTickedBox = 1;

void DrawCheck(Game& game, const Rect& box, float frame) {
  cSprite& s = game.res.CheckSprite;
  s.LocationX = box.left - kCheckOffset;
  s.LocationY = box.top - kCheckOffset;
  s.FrameCurrent = frame;
  s.SetVertexes(game.log);
  Render(s, *game.platform.render, game.log);
}

}  // namespace

void SetChecks(Game& game) {
  Guard(game.log, "frmMain.SetChecks", [&] { ReadStoredChoices(game); });
}

void DrawChecks(Game& game) {
  Guard(game.log, "frmMain.DrawChecks", [&] {
    const RegionTables& t = game.ui.regions;
    DrawCheck(game, t.OptionsRects[kTileSet1Box], kEmptyBox);
    DrawCheck(game, t.OptionsRects[kTileSet2Box], kEmptyBox);
    DrawCheck(game, t.OptionsRects[game.app.TileSet == 0 ? kTileSet1Box : kTileSet2Box], kTickedBox);
    DrawCheck(game, t.OptionsRects[kFullScreenBox], game.app.WindowedMode ? kEmptyBox : kTickedBox);
  });
}

void RenderSliderKnobs(Game& game) {
  // The third knob of the table has no slider and is never shown.
  Render(game.res.SliderKnobs[kMusicKnob], *game.platform.render, game.log);
  Render(game.res.SliderKnobs[kEffectsKnob], *game.platform.render, game.log);
}

void OptionsContinue(Game& game) {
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
    OfferResume(game);
  } else {
    SetActiveInterface(game, ifPlayers);
  }
  screen.MenuPaused = false;
}

void m_MouseMove_frmOptions(Game& game, int32_t x, int32_t y) {
  Guard(game.log, "m_MouseMove_frmOptions", [&] {
    const int32_t r = ControlAt(game, x, y);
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
    const int32_t r = ControlAt(game, PointerX(game), PointerY(game));
    CommonPress(game, r, r == kContinue ? kImageContinue : kNoImage);
  });
}

void m_MouseUp_frmOptions(Game& game, int32_t) {
  Guard(game.log, "m_MouseUp_frmOptions", [&] {
    SetButtonImage(game, kImageMenu, kButtonHidden);
    const int32_t d = game.res.HighlightSprite.Region_MouseDown;
    const int32_t r = ControlAt(game, PointerX(game), PointerY(game));
    if (r == kMusicTrack || r == kEffectsTrack || r == kFullScreenBox) return;
    if (r != kContinue) {
      HighlightReset(game);
      return;
    }
    if (d == kContinue) OptionsContinue(game);
  });
}

}  // namespace flumox
