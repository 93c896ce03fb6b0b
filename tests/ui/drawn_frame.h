// SPDX-License-Identifier: GPL-3.0-or-later
// A headless game whose drawing is recorded and read back: lines of text and placed sprites.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "gfx/bitmap_text.h"
#include "gfx/fixed_sprites.h"
#include "gfx/glyph_widths.h"
#include "support/headless_game.h"
#include "support/recording_render_device.h"

namespace flumox::testing {

// One line of text as drawn: where its ink starts (the pen), its top and its tint.
struct DrawnLine {
  std::string text;
  bool small = false;
  int32_t pen = 0;
  int32_t y = 0;
  uint32_t color = 0;
  bool operator==(const DrawnLine&) const = default;
};

inline void PrintTo(const DrawnLine& l, std::ostream* os) {
  *os << (l.small ? "small" : "large") << " \"" << l.text << "\" pen " << l.pen << " y " << l.y << " colour 0x"
      << std::hex << l.color << std::dec;
}

// What a line drawn centred on x (or starting at x) must look like once drawn.
inline DrawnLine Centred(std::string text, int32_t x, int32_t y, uint32_t color, bool small = false) {
  if (!small)
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const int32_t width = small ? TextWidthSmall(text) : TextWidthLarge(text);
  return {text, small, x - width / 2, y, color};
}
inline DrawnLine LeftAligned(std::string text, int32_t x, int32_t y, uint32_t color) {
  return {std::move(text), true, x, y, color};
}

// A sprite quad: which frame of its sheet it shows and where its top-left corner is.
struct PlacedSprite {
  int32_t frame = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const PlacedSprite&) const = default;
};

inline void PrintTo(const PlacedSprite& s, std::ostream* os) {
  *os << "frame " << s.frame << " at (" << s.x << ", " << s.y << ") " << s.width << " x " << s.height;
}

class DrawnFrameTest : public ::testing::Test {
 protected:
  DrawnFrameTest() : device(new RecordingRenderDevice), h(std::unique_ptr<RenderDevice>(device)), game(*h.game) {
    // Distinct texture ids, so each quad tells which sheet it came from.
    for (size_t i = 0; i < game.res.Textures.size(); ++i) game.res.Textures[i] = static_cast<TextureId>(1000 + i);
    InitPanelSprites(game);
    InitSmallFont(game);
    InitLargeFont(game);
    game.clock.TimeScale = 1;
  }

  // The text drawn since the last Clear(), one entry per run of glyphs on one line.
  std::vector<DrawnLine> Lines() const {
    const TextureId large = game.res.LargeFontSprite.Texture();
    const TextureId small = game.res.SmallFontSprite.Texture();
    std::vector<DrawnLine> lines;
    bool open = false;
    for (const auto& q : device->quads) {
      const bool isSmall = q.texture == small;
      if (q.texture != large && !isSmall) {
        open = false;
        continue;
      }
      const cSprite& font = isSmall ? game.res.SmallFontSprite : game.res.LargeFontSprite;
      const int32_t frame = FrameOf(q, font);
      std::string c;
      int32_t width;
      if (isSmall) {
        c = SmallChar(frame);
        width = SmallFrameWidth(frame);
      } else {
        c = LargeChar(frame);
        width = LargeGlyphWidth(frame);
      }
      const int32_t cell = isSmall ? 16 : 32;
      const auto top = static_cast<int32_t>(q.Top());
      if (!open || lines.back().small != isSmall || lines.back().y != top || lines.back().color != q.v[0].diffuse) {
        lines.push_back({"", isSmall, static_cast<int32_t>(q.Left()) + (cell - width) / 2, top, q.v[0].diffuse});
        open = true;
      }
      lines.back().text += c;
    }
    return lines;
  }

  // Every quad drawn with sprite s's sheet, in order.
  std::vector<PlacedSprite> Placed(const cSprite& s) const {
    std::vector<PlacedSprite> placed;
    for (const auto& q : device->quads) {
      if (q.texture != s.Texture()) continue;
      placed.push_back({FrameOf(q, s), static_cast<int32_t>(q.Left()), static_cast<int32_t>(q.Top()),
                        static_cast<int32_t>(q.v[2].x - q.v[1].x), static_cast<int32_t>(q.v[0].y - q.v[1].y)});
    }
    return placed;
  }

  void Clear() { device->quads.clear(); }

  RecordingRenderDevice* device;
  HeadlessGame h;
  Game& game;

 private:
  static int32_t FrameOf(const RecordingRenderDevice::Quad& q, const cSprite& s) {
    const double rowHeight = s.AnimDimensionsY != 0 ? s.AnimDimensionsY : s.AnimDimensions;
    return static_cast<int32_t>(std::lround(q.v[1].tu * s.FramesPerRow)) +
           s.FramesPerRow * static_cast<int32_t>(std::lround(q.v[1].tv / rowHeight));
  }
  static std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xC0 | (c >> 6));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xE0 | (c >> 12));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
  }
  // The character a small frame shows: Latin-1 (with the typographic marks where Windows-1252
  // keeps them), Latin Extended-A, then Russian's letters.
  static std::string SmallChar(int32_t frame) {
    if (frame >= kSmallCyrillicFrame + kCyrillicCount)
      return Utf8(frame == kSmallCyrillicFrame + kCyrillicCount ? kCyrillicCapitalYo : kCyrillicSmallYo);
    if (frame >= kSmallCyrillicFrame) return Utf8(kCyrillicFirst + static_cast<char32_t>(frame - kSmallCyrillicFrame));
    if (frame >= kSmallExtendedAFrame) return Utf8(kExtendedAFirst + static_cast<char32_t>(frame - kSmallExtendedAFrame));
    for (char32_t mark : {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u201E', U'\u2026'})
      if (SmallFrame(mark) == frame) return Utf8(mark);
    return Utf8(static_cast<char32_t>(frame + 32));
  }
  static std::string LargeChar(int32_t frame) {
    if (frame < 10) return std::string(1, static_cast<char>('0' + frame));
    if (frame < 36) return std::string(1, static_cast<char>('A' + frame - 10));
    constexpr char kSigns[] = {',', '!', ':', ' '};
    if (frame < kLargeFirstExtra) return std::string(1, kSigns[frame - 36]);
    return Utf8(kLargeExtraGlyphs[frame - kLargeFirstExtra]);
  }
};

}  // namespace flumox::testing
