// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces: their kinds and looks, fresh keys, sparkles, and knocking a piece off the board.
#pragma once

#include <cstdint>
#include <string>

#include "board/board_types.h"
#include "core/sprite.h"

namespace flumox {

struct Game;

inline constexpr int32_t kWhite = 0xFFFFFF;
inline constexpr int32_t kTileSize = 32;
inline constexpr int32_t kTileSheetFrames = 8;  // per row and per column
inline constexpr float kTileAnimSpeed = 0.15f;

// Frame selectors for SetTileKind.
inline constexpr int16_t kFrameStart = -1;
inline constexpr int16_t kFrameRandom = -2;

// Names of a colour in the "No More" message, by tile set.
struct ColorName {
  const char* set0;
  const char* set1;
};
// Entries 1..6; entry 0 unused.
const ColorName& ColorNameOf(int16_t kind);

// A tile sprite with the settings every piece shares (8 x 8 sheet, 32 x 32, white, clipped).
cSprite NewTileSprite();

std::string NewKey(Game& game);
void SetTileKind(Game& game, cSprite& tile, int16_t kind, int16_t state, int16_t frame, bool force);
int32_t TileColorRGB(int16_t kind);
void RefreshTileLooks(Game& game);
void AddSparkle(Game& game, const cSprite& tile);
void KnockTileOff(Game& game, cSprite& tile, bool sparkle, bool zeroKickAllowed, int16_t maxRise);
bool RemoveActiveColor(Game& game, int16_t color);
// The key a colour has in ActiveColors.
std::string ColorKey(int16_t color);

}  // namespace flumox
