// SPDX-License-Identifier: GPL-3.0-or-later
// Text measured and drawn one glyph at a time from the two bitmap font sheets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace flumox {

struct Game;

inline constexpr int16_t kAlignLeft = 1;
inline constexpr int16_t kAlignCenter = 2;
inline constexpr int16_t kAlignRight = 3;
// The message box's text area, where wrapped text is laid out.
inline constexpr Rect kMessageTextRect{296, 173, 522, 249};
inline constexpr int32_t kSmallLineHeight = 16;

void InitSmallFont(Game& game);
void InitLargeFont(Game& game);

int16_t GlyphIndex(char c);
// Sum of ink widths plus one pixel between neighbours; -1 for an empty text.
int32_t TextWidthSmall(std::string_view text);
int32_t TextWidthLarge(std::string_view text);

void DrawBitMapText(Game& game, std::string_view text, int32_t x, int32_t y, int16_t align, int32_t color,
                    int16_t wrap = 0);
void DrawBMTextLarge(Game& game, std::string_view text, int32_t x, int32_t y, int16_t align, int32_t color,
                     int16_t clip);

// One wrapped line: its text and its measured width (spaces after words included).
struct WrappedLine {
  std::string text;
  int32_t width = 0;
};
// The wrap layout inside a box of the given width.
std::vector<WrappedLine> WrapText(std::string_view text, int32_t boxWidth);

}  // namespace flumox
