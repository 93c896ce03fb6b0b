// SPDX-License-Identifier: GPL-3.0-or-later
// The hover, press and release pattern every screen shares, and the lit button image.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace flumox {

struct Game;

inline constexpr int16_t kButtonHidden = 0;
inline constexpr int16_t kButtonHovered = 1;
inline constexpr int16_t kButtonPressed = 2;
inline constexpr int32_t kNoImage = -1;

// Button images: the HighlightTextures slots over their panels.
inline constexpr int32_t kImageMenu = 0;
inline constexpr int32_t kImageOptions = 1;
inline constexpr int32_t kImageExit = 2;
inline constexpr int32_t kImagePlayNow = 3;
inline constexpr int32_t kImageStartupOptions = 4;
inline constexpr int32_t kImageTutorial = 5;
inline constexpr int32_t kImageHighScores = 6;
inline constexpr int32_t kImageHelp = 7;
inline constexpr int32_t kImageStartupExit = 8;
inline constexpr int32_t kImageContinue = 9;
inline constexpr int32_t kImagePlayersNew = 10;
inline constexpr int32_t kImagePlayersClose = 11;
inline constexpr int32_t kImagePlayersOk = 12;
inline constexpr int32_t kImageNewPlayerOk = 13;
inline constexpr int32_t kImageNewPlayerClose = 14;
inline constexpr int32_t kImageMessageOk = 15;
inline constexpr int32_t kImageMessageYes = 16;
inline constexpr int32_t kImageMessageNo = 17;
inline constexpr int32_t kImageMessageDelete = 18;

void SetButtonImage(Game& game, int32_t index, int16_t state);
void RenderButtonImage(Game& game);
// The button image while a button is lit.
void DrawLitButton(Game& game);

// HighlightSprite goes out: not active, hovered frame, no hovered region.
void HighlightOut(Game& game);
// HighlightSprite forgets the press as well.
void HighlightReset(Game& game);
// The common hover over region r (0 = none) with its rectangle and button image.
void CommonHover(Game& game, int32_t r, const Rect& rect, int32_t image, int32_t inset = 0);
// The common press on region r (0 = none).
void CommonPress(Game& game, int32_t r, int32_t image);

}  // namespace flumox
