// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics resources: the texture tables, the splash surface, the frame-rate font.
#pragma once

#include <array>
#include <string>
#include <vector>
#include <cstdint>

#include "core/sprite.h"
#include "platform/types.h"

namespace flumox {

// The texture slots, named after the image each holds. Slots without a name hold nothing.
enum TextureSlot : int16_t {
  kTextureNone = 0,
  kTextureStartupPanel = 1,
  kTextureOptionsPanel = 2,
  kTexturePlayersPanel = 3,
  kTextureNewPlayerPanel = 4,
  kTextureProgressBack = 5,
  kTextureMessageBox = 6,
  kTextureHighlights = 7,
  kTextureStartupOverlay = 8,
  kTextureOptionsOverlay = 9,
  kTexturePlayersOverlay = 10,
  kTextureNewPlayerOverlay = 11,
  kTextureMessageButtons = 13,
  kTextureWarningGlow = 15,
  kTextureProgress = 16,
  kTextureBackground = 17,
  kTextureChecks = 18,
  kTextureArrows = 19,
  kTextureLauncher = 20,
  kTextureGameOver = 21,
  kTexturePointer = 22,
  kTexturePowerUps = 23,
  kTextureSmallFont = 24,
  kTextureSlider = 27,
  kTextureLargeFont = 28,
  kTextureMainOverlay = 29,
  kTextureMainTitle = 30,
  kTextureSparkle = 31,
  kTextureTitles1 = 32,  // Titles.png in three slots, each its own texture
  kTextureTitles2 = 33,
  kTextureTitles3 = 34,
  kTextureSelectGame = 35,
  kTextureArcadeOverlay = 36,
  kTextureBombMarker = 37,
  kTextureMenuBarOverlay = 38,
  kTextureDifficulty = 39,
  kTextureTilesYG = 40,
  kTextureTilesRP = 41,
  kTextureTilesBB = 42,
  kTextureTiles2YG = 43,
  kTextureTiles2RP = 44,
  kTextureTiles2BB = 45,
  kTextureStar = 46,
  kTextureFlag = 47,
  kTextureHighScoreOverlay = 48,
  kTextureButtonImage = 51,
  kTextureGameText = 54,
  kTextureHelpOverlay = 55,
  kTextureGetReadyLeft = 56,
  kTextureGetReadyRight = 57,
  kTextureBackdrop1 = 58,  // back1.png to back5.png
  kTextureBackdrop2 = 59,
  kTextureBackdrop3 = 60,
  kTextureBackdrop4 = 61,
  kTextureBackdrop5 = 62,
  kTextureDifficultyHighlight = 63,
  kTextureWatchButtons = 64,  // the records page's watch buttons
};

inline constexpr int32_t kTextureCount = 64;
inline constexpr int32_t kHighlightTextureCount = 19;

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
  cSprite ProgressBlockSprite, Background, BoardBackdrop, WatchButtonSprite;

  // The game-select screen.
  std::array<Rect, kSelectGameCellCount + 1> SelectGameRects{};  // 1-based
  std::array<Rect, kSelectGameCellCount + 1> SelectGameRegions{};  // the card in each cell
  std::array<cSprite, kSelectGameCellCount + 1> SelectGameCells;  // 1-based
  std::array<cSprite, 3> SelectGameTitles;
  cSprite SelectGameBanner, SelectGameFlag;

  float BarShown = 0;  // what the status bar shows; glides toward the game's target
  float BarDrawn = 0;  // the level the bar's blocks are drawn at this frame
  bool WarningGlowDrawn = false;  // lit when the frame began: the final-score panel may put it out
  std::vector<std::string> DrawnTexts;  // every text of the frame last drawn, for the runner
};

}  // namespace flumox
