// SPDX-License-Identifier: GPL-3.0-or-later
// Glyph placement: each glyph's ink starts at the pen, one pixel of air between glyphs.
#include "gfx/bitmap_text.h"

#include <cctype>

#include "core/guard.h"
#include "core/text_split.h"
#include "gfx/glyph_widths.h"
#include "gfx/sprite_render.h"
#include "state/game.h"

namespace flumox {
namespace {

constexpr int32_t kSmallCell = 16;
constexpr int32_t kLargeCell = 32;
constexpr int32_t kFirstSmallCode = 32;
constexpr int32_t kFontStartX = 50;
constexpr int32_t kFontStartY = 50;
constexpr int16_t kLargeDigit0 = 0;
constexpr int16_t kLargeLetterA = 10;
constexpr int16_t kLargeComma = 36;
constexpr int16_t kLargeBang = 37;
constexpr int16_t kLargeColon = 38;
constexpr int16_t kLargeSpace = 39;

int32_t SmallWidth(unsigned char c) {
  if (c < kFirstSmallCode) Raise(kErrSubscript);
  return kSmallGlyphWidths[c - kFirstSmallCode];
}

std::string Upper(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

int32_t PenStart(int32_t x, int32_t width, int16_t align) {
  switch (align) {
    case kAlignLeft: return x;
    case kAlignCenter: return x - width / 2;
    case kAlignRight: return x - width;
    default: return 0;
  }
}

void InitFontSprite(Game& game, cSprite& s, TextureSlot texture, int32_t perRow, int32_t frames, int32_t cell,
                    bool clip) {
  s = cSprite{};
  s.Init(game.res.Textures[texture], game.app.BoardRect);
  s.FramesPerRow = perRow;
  s.FramesTotal = frames;
  s.AnimDimensions = 1.0f / static_cast<float>(perRow);
  s.Width = s.Height = static_cast<float>(cell);
  s.FrameCurrent = 1;
  s.RHW = 1;
  s.Color = 0xFFFFFF;
  s.ScaleSize = 1;
  s.Clip = clip;
  s.LocationX = kFontStartX;
  s.LocationY = kFontStartY;
}

// Draws one line of small glyphs with the pen starting at pen.
void StampSmall(Game& game, std::string_view text, int32_t pen, int32_t y, int32_t color) {
  cSprite& s = game.res.SmallFontSprite;
  for (unsigned char c : text) {
    const int32_t w = SmallWidth(c);
    s.LocationX = pen - (kSmallCell - w) / 2;
    s.LocationY = y;
    s.FrameCurrent = static_cast<float>(c - kFirstSmallCode);
    s.Color = color;
    s.SetVertexes(game.log);
    Render(s, *game.platform.render, game.log);
    pen += w + 1;
  }
}

}  // namespace

void InitSmallFont(Game& game) {
  InitFontSprite(game, game.res.SmallFontSprite, kTextureSmallFont, 16, 255, kSmallCell, true);
}

void InitLargeFont(Game& game) {
  InitFontSprite(game, game.res.LargeFontSprite, kTextureLargeFont, 8, 64, kLargeCell, false);
}

int16_t GlyphIndex(char c) {
  if (c >= '0' && c <= '9') return static_cast<int16_t>(kLargeDigit0 + (c - '0'));
  if (c >= 'A' && c <= 'Z') return static_cast<int16_t>(kLargeLetterA + (c - 'A'));
  switch (c) {
    case ',': return kLargeComma;
    case '!': return kLargeBang;
    case ':': return kLargeColon;
    case ' ': return kLargeSpace;
    default: return kLargeDigit0;
  }
}

int32_t TextWidthSmall(std::string_view text) {
  int32_t width = static_cast<int32_t>(text.size()) - 1;
  for (unsigned char c : text) width += SmallWidth(c);
  return width;
}

int32_t TextWidthLarge(std::string_view text) {
  int32_t width = static_cast<int32_t>(text.size()) - 1;
  for (char c : Upper(text)) width += kLargeGlyphWidths[GlyphIndex(c)];
  return width;
}

std::vector<WrappedLine> WrapText(std::string_view text, int32_t boxWidth) {
  std::vector<std::string> words;
  SplitToCollection(text, " ", words);
  const int32_t spaceWidth = TextWidthSmall(" ");
  std::vector<WrappedLine> lines;
  std::string line;
  int32_t lineWidth = 0;
  auto trim = [](std::string s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
  };
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const std::string candidate = trim(line + " " + word);
    const int32_t wordWidth = TextWidthSmall(word);
    lineWidth += wordWidth;
    if (lineWidth > boxWidth) {
      if (trim(line).empty()) {
        // A word wider than the box can never fit on a line of its own: it takes a line
        // alone and runs past the box's edge rather than being lost.
        lines.push_back({candidate, lineWidth});
        line.clear();
        lineWidth = spaceWidth;
        continue;
      }
      lines.push_back({trim(line), lineWidth - wordWidth});
      line.clear();
      lineWidth = spaceWidth;  // the new line starts one space in, with the same word again
      --i;
      continue;
    }
    line = candidate;
    lineWidth += spaceWidth;
  }
  if (!words.empty() && (!line.empty() || lines.empty())) lines.push_back({line, lineWidth});
  return lines;
}

void DrawBitMapText(Game& game, std::string_view text, int32_t x, int32_t y, int16_t align, int32_t color,
                    int16_t wrap) {
  Guard(game.log, "DrawBitMapText", [&] {
    if (wrap == 0) {
      StampSmall(game, text, PenStart(x, TextWidthSmall(text), align), y, color);
      return;
    }
    const Rect& box = kMessageTextRect;
    const std::vector<WrappedLine> lines = WrapText(text, box.Width());
    int32_t lineY = box.top + (box.Height() - kSmallLineHeight * static_cast<int32_t>(lines.size())) / 2 + 8;
    for (const WrappedLine& line : lines) {
      int32_t pen = 0;
      switch (align) {
        case kAlignLeft: pen = box.left; break;
        case kAlignCenter: pen = box.left + box.Width() / 2 - line.width / 2; break;
        case kAlignRight: pen = box.right - line.width; break;
        default: break;
      }
      StampSmall(game, line.text, pen, lineY, color);
      lineY += kSmallLineHeight;
    }
  });
}

void DrawBMTextLarge(Game& game, std::string_view text, int32_t x, int32_t y, int16_t align, int32_t color,
                     int16_t clip) {
  Guard(game.log, "DrawBMTextLarge", [&] {
    const std::string upper = Upper(text);
    cSprite& s = game.res.LargeFontSprite;
    int32_t pen = PenStart(x, TextWidthLarge(upper), align);
    for (char c : upper) {
      const int16_t glyph = GlyphIndex(c);
      const int32_t w = kLargeGlyphWidths[glyph];
      s.LocationX = pen - (kLargeCell - w) / 2;
      s.LocationY = y;
      s.FrameCurrent = glyph;
      s.Color = color;
      s.Clip = clip == -1;
      s.SetVertexes(game.log);
      Render(s, *game.platform.render, game.log);
      pen += w + 1;
    }
  });
}

}  // namespace flumox
