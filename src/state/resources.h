// The graphics resources: the texture tables, the splash surface, the frame-rate font.
#pragma once

#include <array>
#include <cstdint>

#include "core/sprite.h"
#include "platform/types.h"

namespace flumox {

inline constexpr int32_t kTextureCount = 63;
inline constexpr int32_t kHighlightTextureCount = 19;
inline constexpr int32_t kTextureProgress = 16;

inline constexpr int32_t kSelectGameCellCount = 9;
inline constexpr int32_t kMessageButtonCount = 5;
inline constexpr int32_t kSliderKnobCount = 3;
inline constexpr int32_t kMusicKnob = 1;
inline constexpr int32_t kEffectsKnob = 2;

struct Resources {
  std::array<TextureId, kTextureCount + 1> Textures{};  // 1-based
  std::array<TextureId, kHighlightTextureCount> HighlightTextures{};
  SurfaceId SplashSurface = 0;
  FontId FrameRateFont = 0;
  Rect FrameRateRect{};

  // The fixed sprites the screens show and hide.
  cSprite StartupPanel, StartupOverlay, MeterBack, OptionsPanel, OptionsOverlay, MenuBarOverlay;
  cSprite MainOverlay, MainTitle;
  std::array<cSprite, kSliderKnobCount + 1> SliderKnobs;  // 1-based
  cSprite PlayersPanel, PlayersOverlay, NewPlayerPanel, NewPlayerOverlay, MessageBoxPanel;
  std::array<cSprite, kMessageButtonCount> MessageButtons;
  cSprite HighlightSprite, SelectionSprite, WarningGlow, HighScoreOverlaySprite, HelpOverlaySprite;
  cSprite GameTextSprite, ButtonImageSprite, GetReadyLeft, GetReadyRight, CheckSprite, TutorialArrow;
  cSprite BombMarker, GameOverSprite, PointerSprite, SmallFontSprite, LargeFontSprite;
  cSprite ProgressBlockSprite, Background, BoardBackdrop;

  // The game-select screen.
  std::array<Rect, kSelectGameCellCount + 1> SelectGameRects{};  // 1-based
  std::array<Rect, kSelectGameCellCount + 1> SelectGameRegions{};  // the middle of each cell
  std::array<cSprite, kSelectGameCellCount + 1> SelectGameCells;  // 1-based
  std::array<cSprite, 3> SelectGameTitles;
  cSprite SelectGameBanner, SelectGameFlag;

  float BarShown = 0;  // what the status bar shows; glides toward the game's target
};

}  // namespace flumox
