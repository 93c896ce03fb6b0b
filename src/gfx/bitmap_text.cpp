// SPDX-License-Identifier: GPL-3.0-or-later
// Glyph placement: each glyph's ink starts at the pen, one pixel of air between glyphs.
#include "gfx/bitmap_text.h"

#include <iterator>
#include <utility>

#include "core/guard.h"
#include "core/text_split.h"
#include "gfx/glyph_widths.h"
#include "gfx/sprite_render.h"
#include "state/game.h"

namespace flumox {
namespace {

// A small glyph sits in a 16-pixel cell, sixteen cells to a sheet row; a large glyph sits in a
// 32-pixel cell, eight to a row. StampSmall and DrawBMTextLarge subtract ink widths from these
// cell widths.
constexpr int32_t kSmallCell = 16;
constexpr int32_t kLargeCell = 32;
constexpr int32_t kSmallPerRow = 16;
constexpr int32_t kLargePerRow = 8;
// Frame 0 holds code 32, the space, so up to U+00FF a small frame is its code minus 32.
constexpr int32_t kFirstSmallCode = 32;
constexpr int32_t kSmallBoxFrame = 127 - kFirstSmallCode;  // the empty box of a character we lack
constexpr int32_t kFontStartX = 50;
constexpr int32_t kFontStartY = 50;
// Large sheet indices: the digits from 0, the capitals from 10 (A..Z end at 35), then the four
// marks, in the order kLargeGlyphWidths lays out.
constexpr int16_t kLargeDigit0 = 0;
constexpr int16_t kLargeLetterA = 10;
constexpr int16_t kLargeComma = 36;
constexpr int16_t kLargeBang = 37;
constexpr int16_t kLargeColon = 38;
constexpr int16_t kLargeSpace = 39;

// The typographic marks outside Latin-1 that the sheet keeps where Windows-1252 has them.
constexpr std::pair<char32_t, int32_t> k1252Marks[] = {
    {0x20AC, 128}, {0x201A, 130}, {0x0192, 131}, {0x201E, 132}, {0x2026, 133}, {0x2020, 134},
    {0x2021, 135}, {0x02C6, 136}, {0x2030, 137}, {0x2039, 139}, {0x2018, 145}, {0x2019, 146},
    {0x201C, 147}, {0x201D, 148}, {0x2022, 149}, {0x2013, 150}, {0x2014, 151}, {0x02DC, 152},
    {0x2122, 153}, {0x203A, 155}};

}  // namespace

int32_t SmallFrame(char32_t cp) {
  // Codes below the space have no frame, and Raise is called for them instead of returning one.
  if (cp < static_cast<char32_t>(kFirstSmallCode)) Raise(kErrSubscript);
  // Latin-1 maps straight: 'A' (65) is frame 33, and U+00FF is frame 223, the last of the first
  // 224.
  if (cp < 0x100) return static_cast<int32_t>(cp) - kFirstSmallCode;
  // For example U+0141 is frame 224 + 0x41 = 289.
  if (cp >= kExtendedAFirst && cp < kExtendedAFirst + kExtendedACount)
    return kSmallExtendedAFrame + static_cast<int32_t>(cp - kExtendedAFirst);
  // U+0430, the first small letter, is frame 352 + 32 = 384.
  if (cp >= kCyrillicFirst && cp < kCyrillicFirst + kCyrillicCount)
    return kSmallCyrillicFrame + static_cast<int32_t>(cp - kCyrillicFirst);
  // Ё and ё take frames 416 and 417, the two just past the 64 contiguous letters.
  if (cp == kCyrillicCapitalYo || cp == kCyrillicSmallYo)
    return kSmallCyrillicFrame + kCyrillicCount + (cp == kCyrillicSmallYo ? 1 : 0);
  // These marks land on frames 96..123, which codes 128..155 also index, so U+20AC and a raw
  // U+0080 share frame 96.
  for (const auto& [mark, code] : k1252Marks)
    if (mark == cp) return code - kFirstSmallCode;
  return kSmallBoxFrame;
}

// The width goes through the frame, so a character the sheet lacks measures as the box glyph.
int32_t SmallWidth(char32_t cp) { return SmallFrameWidth(SmallFrame(cp)); }

namespace {

// The capital of a letter, for the large font, which has capitals only.
void AppendUpper(char32_t cp, std::u32string& out) {
  if (cp >= 'a' && cp <= 'z') {
    out += cp - 32;
  } else if (cp == 0xA0) {
    out += U' ';  // the no-break space keeps "Bravo !" on one line; the large font spaces it as usual
  } else if (cp == 0x2018 || cp == 0x2019) {
    out += U'\'';  // the typographic apostrophe a translation may use: the large font has one mark
  } else if (cp == 0xDF) {
    // The sharp s has no capital in the sheet and becomes two letters, so the output can be longer
    // than the input.
    out += U"SS";
  } else if (cp == 0xFF) {
    // The capital of ÿ, U+0178, lies outside Latin-1 but is among the large sheet's extra glyphs.
    out += char32_t{0x178};
  } else if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) {
    out += cp - 0x20;
  } else if (cp >= kCyrillicFirst + kCyrillicCount / 2 && cp < kCyrillicFirst + kCyrillicCount) {
    out += cp - kCyrillicCount / 2;  // а..я to А..Я
  } else if (cp == kCyrillicSmallYo) {
    out += kCyrillicCapitalYo;
  } else if (cp >= kExtendedAFirst && cp < kExtendedAFirst + kExtendedACount) {
    const size_t i = cp - kExtendedAFirst;
    const char base = kExtendedABase[i];
    if (base >= 'a' && base <= 'z' && cp != 0x131 && i > 0 && kExtendedABase[i - 1] == base - 32) {
      out += cp - 1;
    } else if (base >= 'a' && base <= 'z') {
      out += static_cast<char32_t>(base - 32);  // dotless i, kra, n with apostrophe, long s
    } else if (base == '2' || base == '4') {
      // The ij and oe ligatures follow their capital ligatures.
      out += cp - 1;
    } else {
      out += cp;
    }
  } else {
    // Anything else goes on unchanged, and GlyphIndex then finds it or falls back to "0".
    out += cp;
  }
}

std::u32string Upper(std::string_view text) {
  std::u32string out;
  for (char32_t cp : DecodeText(text)) AppendUpper(cp, out);
  return out;
}

// An unknown alignment puts the pen at 0. A 41-pixel text centred at 400 starts at 400 - 20 = 380.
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
  // The row count rounds up: the small sheet's 418 frames at 16 per row make 27 rows, so each
  // frame is 1/27 of the sheet's height.
  const int32_t rows = (frames + perRow - 1) / perRow;
  s = cSprite{};
  s.Init(game.res.Textures[texture], game.app.BoardRect);
  s.FramesPerRow = perRow;
  s.FramesTotal = frames;
  s.AnimDimensions = 1.0f / static_cast<float>(perRow);
  s.AnimDimensionsY = 1.0f / static_cast<float>(rows);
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
  for (char32_t c : DecodeText(text)) {
    const int32_t w = SmallWidth(c);
    // The cell is shifted left by half its unused width, so the ink starts at the pen: a 10-pixel
    // glyph puts its 16-pixel cell 3 pixels left of the pen.
    s.LocationX = pen - (kSmallCell - w) / 2;
    s.LocationY = y;
    s.FrameCurrent = static_cast<float>(SmallFrame(c));
    s.Color = color;
    // The vertexes are rebuilt after each move and frame change and before Render; otherwise the
    // glyph would be drawn where the last one was.
    s.SetVertexes(game.log);
    Render(s, *game.platform.render, game.log);
    // The pen advances by the ink plus one pixel, the same spacing TextWidthSmall counts, so
    // measured and drawn widths agree.
    pen += w + 1;
  }
}

}  // namespace

void InitSmallFont(Game& game) {
  // The small font is clipped. DrawBMTextLarge sets the large font's clipping for each glyph.
  InitFontSprite(game, game.res.SmallFontSprite, kTextureSmallFont, kSmallPerRow, kSmallFrames, kSmallCell, true);
}

void InitLargeFont(Game& game) {
  InitFontSprite(game, game.res.LargeFontSprite, kTextureLargeFont, kLargePerRow, kLargeFrames, kLargeCell, false);
}

std::u32string DecodeText(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // Lead bytes F0..F4 take three continuation bytes, E0..EF take two and C2..DF take one. C0,
    // C1, F5..FF and stray continuation bytes take none, so unless they are ASCII they are read as
    // Latin-1.
    const size_t more = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : 0;
    char32_t cp = b;
    // The whole sequence must fit before the end: a text made only of the bytes E9 78 fails here
    // and gives U+00E9, then 'x'.
    bool ok = b < 0x80 || (more > 0 && i + more < text.size());
    if (ok && more > 0) {
      // The lead byte keeps 5, 4 or 3 payload bits for 1, 2 or 3 continuation bytes.
      cp = b & (0x3Fu >> more);
      for (size_t k = 1; ok && k <= more; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) ok = false;
        cp = (cp << 6) | (c & 0x3Fu);
      }
      // Overlong three- and four-byte forms, surrogates and values above U+10FFFF are refused; a
      // two-byte overlong cannot arise because C0 and C1 get no continuation bytes.
      if (ok && ((more == 2 && (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000))) ||
                 (more == 3 && (cp < 0x10000 || cp > 0x10FFFF))))
        ok = false;
    }
    if (!ok) {  // a byte that does not start valid UTF-8 is read as Latin-1 (older names)
      out += static_cast<char32_t>(b);
      // Only the lead byte is used up, so the bytes after it are decoded afresh.
      ++i;
      continue;
    }
    out += cp;
    i += more + 1;
  }
  return out;
}

int16_t GlyphIndex(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int16_t>(kLargeDigit0 + (c - '0'));
  if (c >= 'A' && c <= 'Z') return static_cast<int16_t>(kLargeLetterA + (c - 'A'));
  switch (c) {
    case ',': return kLargeComma;
    case '!': return kLargeBang;
    case ':': return kLargeColon;
    case ' ': return kLargeSpace;
    default: break;
  }
  for (size_t i = 0; i < std::size(kLargeExtraGlyphs); ++i)
    if (kLargeExtraGlyphs[i] == c) return static_cast<int16_t>(kLargeFirstExtra + static_cast<int32_t>(i));
  // Anything unknown is drawn as the digit 0, and HasLargeGlyph tests for this.
  return kLargeDigit0;
}

// Short-circuiting keeps codes below 32 away from SmallFrame, which raises for them. Code 127 is
// the box frame itself and counts as present.
bool HasSmallGlyph(char32_t c) { return c >= 32 && (c == 127 || SmallFrame(c) != kSmallBoxFrame); }

// The test runs after upper-casing, so ß passes as "SS", and a character whose capital is missing
// fails.
bool HasLargeGlyph(char32_t c) {
  std::u32string upper;
  AppendUpper(c, upper);
  for (char32_t u : upper)
    if (u != '0' && GlyphIndex(u) == kLargeDigit0) return false;
  return true;
}

int32_t TextWidthSmall(std::string_view text) {
  const std::u32string codes = DecodeText(text);
  // One pixel goes between each pair: "Hi" is 12 + 4 + 1 = 17.
  int32_t width = static_cast<int32_t>(codes.size()) - 1;
  for (char32_t c : codes) width += SmallWidth(c);
  return width;
}

int32_t TextWidthLarge(std::string_view text) {
  // The width is measured on the upper-cased text, so a sharp s counts as two S glyphs and one
  // extra gap.
  const std::u32string upper = Upper(text);
  int32_t width = static_cast<int32_t>(upper.size()) - 1;
  for (char32_t c : upper) width += LargeGlyphWidth(GlyphIndex(c));
  return width;
}

std::vector<WrappedLine> WrapText(std::string_view text, int32_t boxWidth) {
  std::vector<std::string> words;
  SplitToCollection(text, " ", words);
  const int32_t spaceWidth = TextWidthSmall(" ");
  std::vector<WrappedLine> lines;
  std::string line;
  // The width counts each placed word plus one space after it; every line after the first also
  // starts with one space.
  int32_t lineWidth = 0;
  auto trim = [](std::string s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
  };
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // The candidate is trimmed so the first word has no leading space.
    const std::string candidate = trim(line + " " + word);
    const int32_t wordWidth = TextWidthSmall(word);
    // The word is added before the test; the branches below either take it off again or keep it.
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
      // The overflowing word is taken off the width, which keeps the trailing space after the
      // line's last word.
      lines.push_back({trim(line), lineWidth - wordWidth});
      line.clear();
      lineWidth = spaceWidth;  // the new line starts one space in, with the same word again
      // The same word is tried again on the fresh line.
      --i;
      continue;
    }
    line = candidate;
    lineWidth += spaceWidth;
  }
  // A final partial line is kept, and an empty one is kept when nothing else was; an empty word
  // list returns no lines.
  if (!words.empty() && (!line.empty() || lines.empty())) lines.push_back({line, lineWidth});
  return lines;
}

void DrawBitMapText(Game& game, std::string_view text, int32_t x, int32_t y, int16_t align, int32_t color,
                    int16_t wrap) {
  Guard(game.log, "DrawBitMapText", [&] {
    game.res.DrawnTexts.emplace_back(text);
    // With wrap 0 the text is drawn as one line at x and y. Any other wrap value ignores x and y
    // and lays the text out in kMessageTextRect.
    if (wrap == 0) {
      StampSmall(game, text, PenStart(x, TextWidthSmall(text), align), y, color);
      return;
    }
    const Rect& box = kMessageTextRect;
    const std::vector<WrappedLine> lines = WrapText(text, box.Width());
    // The block of lines is centred in the box's height, then moved 8 pixels down; two lines take
    // 32 pixels.
    int32_t lineY = box.top + (box.Height() - kSmallLineHeight * static_cast<int32_t>(lines.size())) / 2 + 8;
    for (const WrappedLine& line : lines) {
      int32_t pen = 0;
      switch (align) {
        case kAlignLeft: pen = box.left; break;
        // The centring uses line.width, whose counted spaces shift the line accordingly.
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
    game.res.DrawnTexts.emplace_back(text);
    const std::u32string upper = Upper(text);
    cSprite& s = game.res.LargeFontSprite;
    // TextWidthLarge upper-cases the text itself, so its width matches the glyphs drawn from
    // upper.
    int32_t pen = PenStart(x, TextWidthLarge(text), align);
    for (char32_t c : upper) {
      const int16_t glyph = GlyphIndex(c);
      const int32_t w = LargeGlyphWidth(glyph);
      s.LocationX = pen - (kLargeCell - w) / 2;
      s.LocationY = y;
      s.FrameCurrent = glyph;
      s.Color = color;
      // Only -1 turns clipping on; any other value draws the glyph unclipped.
      s.Clip = clip == -1;
      s.SetVertexes(game.log);
      Render(s, *game.platform.render, game.log);
      pen += w + 1;
    }
  });
}

}  // namespace flumox
