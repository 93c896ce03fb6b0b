// SPDX-License-Identifier: GPL-3.0-or-later
// Ink widths and glyph maps of the two bitmap font sheets; shared by the font code and the
// asset generator.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace flumox {

// Small font: entry i is the ink width of the glyph for character code i + 32 (Latin-1).
inline constexpr std::array<int16_t, 256> kSmallGlyphWidths{
    4, 4, 6, 13, 10, 12, 10, 6, 6, 6, 8, 7, 4, 6, 3, 8,
    10, 7, 9, 9, 9, 9, 10, 9, 9, 9, 4, 4, 6, 8, 6, 8,
    14, 11, 9, 9, 11, 9, 9, 10, 12, 8, 10, 9, 8, 13, 12, 12,
    8, 13, 9, 10, 10, 11, 10, 15, 11, 10, 11, 6, 8, 6, 9, 9,
    8, 8, 9, 8, 9, 8, 8, 8, 8, 4, 6, 9, 4, 11, 8, 8,
    8, 8, 7, 7, 7, 8, 7, 11, 9, 8, 8, 6, 6, 6, 9, 7,
    9, 7, 4, 6, 6, 10, 9, 9, 8, 19, 10, 5, 18, 7, 11, 7,
    7, 3, 3, 6, 6, 7, 7, 13, 9, 13, 7, 5, 14, 7, 8, 10,
    4, 3, 6, 11, 9, 11, 9, 5, 5, 5, 7, 6, 4, 5, 3, 7,
    8, 6, 8, 8, 8, 8, 8, 8, 8, 8, 4, 4, 5, 7, 5, 7,
    11, 9, 8, 8, 9, 8, 8, 9, 10, 7, 9, 8, 7, 11, 10, 10,
    7, 11, 8, 9, 9, 10, 8, 13, 9, 9, 9, 5, 6, 5, 6, 8,
    7, 7, 8, 7, 8, 7, 7, 7, 7, 4, 5, 7, 4, 9, 7, 7,
    7, 7, 6, 6, 5, 7, 6, 10, 8, 7, 7, 5, 5, 5, 8, 6,
    8, 6, 4, 6, 5, 7, 8, 8, 6, 16, 9, 5, 16, 6, 9, 6,
    6, 3, 3, 5, 5, 5, 6, 11, 7, 12, 6, 5, 12, 6, 7, 9,
};

// Large font: 0-9 are the digits, 10-35 the capitals, then ",", "!", ":" and the space.
inline constexpr std::array<int16_t, 40> kLargeGlyphWidths{
    22, 17, 21, 22, 23, 24, 22, 22, 23, 21,
    21, 25, 20, 24, 21, 21, 24, 25, 14, 23,
    25, 18, 29, 26, 22, 24, 22, 25, 21, 20,
    23, 21, 31, 24, 21, 21, 14, 17, 10, 10,
};

// Latin Extended-A (U+0100..U+017F) follows the first sheet's 224 glyphs in the small font.
// Each letter is as wide as the plain letter it is built on; '1' stands for IJ, '2' for ij,
// '3' for the OE ligature and '4' for oe, which take the widths of their own kind.
inline constexpr char32_t kExtendedAFirst = 0x100;
inline constexpr int32_t kExtendedACount = 128;
inline constexpr int32_t kSmallExtendedAFrame = 224;
inline constexpr int32_t kSmallCyrillicFrame = kSmallExtendedAFrame + kExtendedACount;
inline constexpr std::string_view kExtendedABase =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi12JjKkkLlLlLlLlLlNnNnNnnNnOoOoOo34"
    "RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzf";
static_assert(kExtendedABase.size() == kExtendedACount);

constexpr int16_t SmallWidthOf(char c) { return kSmallGlyphWidths[static_cast<unsigned char>(c) - 32]; }

// Russian's letters follow Latin Extended-A in the small font: the capitals and small letters
// U+0410..U+044F in code order, then Ё and ё (U+0401, U+0451). A letter shaped like a Latin
// one takes that letter's width; the others are as wide as the face draws them beside it.
inline constexpr char32_t kCyrillicFirst = 0x410;
inline constexpr int32_t kCyrillicCount = 64;
inline constexpr char32_t kCyrillicCapitalYo = 0x401, kCyrillicSmallYo = 0x451;
inline constexpr int32_t kSmallFrames = kSmallCyrillicFrame + kCyrillicCount + 2;
//                                           А  Б  В  Г  Д   Е  Ж  З  И   Й   К  Л   М   Н   О   П
inline constexpr std::array<int16_t, kCyrillicCount> kSmallCyrillicWidths{11, 9, 9, 8, 12, 9, 15, 9, 12, 12, 9, 11, 13, 12, 12, 12,
//                                           Р  С  Т   У   Ф   Х   Ц   Ч   Ш   Щ   Ъ   Ы   Ь  Э  Ю   Я
                                             8, 9, 10, 10, 13, 11, 12, 11, 15, 16, 12, 14, 9, 9, 15, 9,
//                                           а  б  в  г  д  е  ж   з  и  й  к  л  м   н  о  п
                                             8, 8, 8, 7, 9, 8, 12, 7, 8, 8, 8, 8, 10, 8, 8, 8,
//                                           р  с  т  у  ф   х  ц  ч  ш   щ   ъ  ы   ь  э  ю   я
                                             8, 8, 7, 8, 11, 9, 9, 8, 11, 12, 9, 11, 8, 7, 11, 8};

// Ink width of the small glyph of Latin Extended-A letter i (code point 0x100 + i).
constexpr int16_t SmallExtendedAWidth(int32_t i) {
  const char base = kExtendedABase[static_cast<size_t>(i)];
  const char32_t cp = kExtendedAFirst + static_cast<char32_t>(i);
  switch (base) {
    case '1': return static_cast<int16_t>(SmallWidthOf('I') + SmallWidthOf('J') - 2);
    case '2': return static_cast<int16_t>(SmallWidthOf('i') + SmallWidthOf('j') - 1);
    case '3': return kSmallGlyphWidths[140 - 32];
    case '4': return kSmallGlyphWidths[156 - 32];
    default: break;
  }
  // d, l, t and n with a comma-like caron or apostrophe beside them need room for it.
  if (cp == 0x10F || cp == 0x13E || cp == 0x140 || cp == 0x165 || cp == 0x149)
    return static_cast<int16_t>(SmallWidthOf(base) + 3);
  return SmallWidthOf(base);
}

// The table's entries for codes 192..255 were made for glyphs other than the Latin-1 letters
// drawn there (an accented u is given 5 pixels), so those letters take the width of the plain
// letter they are built on; '3' stands for AE, '4' for ae.
inline constexpr char32_t kLatin1LettersFirst = 0xC0;
inline constexpr std::string_view kLatin1LetterBase = "AAAAAA3CEEEEIIIIDNOOOOO+OUUUUYPBaaaaaa4ceeeeiiiionooooo+ouuuuypy";
static_assert(kLatin1LetterBase.size() == 64);

// Ink width of small frame f (any frame below kSmallFrames).
constexpr int16_t SmallFrameWidth(int32_t f) {
  if (f >= kSmallCyrillicFrame + kCyrillicCount) return SmallWidthOf(f == kSmallCyrillicFrame + kCyrillicCount ? 'E' : 'e');
  if (f >= kSmallCyrillicFrame) return kSmallCyrillicWidths[static_cast<size_t>(f - kSmallCyrillicFrame)];
  if (f >= kSmallExtendedAFrame) return SmallExtendedAWidth(f - kSmallExtendedAFrame);
  const int32_t code = f + 32;
  if (code < static_cast<int32_t>(kLatin1LettersFirst)) return kSmallGlyphWidths[static_cast<size_t>(f)];
  const char base = kLatin1LetterBase[static_cast<size_t>(code) - kLatin1LettersFirst];
  switch (base) {
    case '3': return 14;
    case '4': return 12;
    case 'B': return 9;  // sharp s
    default: return SmallWidthOf(base);
  }
}

// Large font glyphs after the first 40: the capitals of Latin-1 and Latin Extended-A, the
// inverted marks, the signs the translations need (hyphen, full stop, question mark and
// apostrophe), then Russian's capitals А..Я and Ё, in sheet order. Every other character the large font is asked for shows as
// its capital or, failing that, as "0".
inline constexpr char32_t kLargeExtraGlyphs[] = {
    0xA1, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD,
    0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE,
    0x100, 0x102, 0x104, 0x106, 0x108, 0x10A, 0x10C, 0x10E, 0x110, 0x112, 0x114, 0x116, 0x118, 0x11A,
    0x11C, 0x11E, 0x120, 0x122, 0x124, 0x126, 0x128, 0x12A, 0x12C, 0x12E, 0x130, 0x132, 0x134, 0x136,
    0x139, 0x13B, 0x13D, 0x13F, 0x141, 0x143, 0x145, 0x147, 0x14A, 0x14C, 0x14E, 0x150, 0x152, 0x154,
    0x156, 0x158, 0x15A, 0x15C, 0x15E, 0x160, 0x162, 0x164, 0x166, 0x168, 0x16A, 0x16C, 0x16E, 0x170,
    0x172, 0x174, 0x176, 0x178, 0x179, 0x17B, 0x17D, '-', '.', '?', '\'',
    0x410, 0x411, 0x412, 0x413, 0x414, 0x415, 0x416, 0x417, 0x418, 0x419, 0x41A, 0x41B, 0x41C, 0x41D,
    0x41E, 0x41F, 0x420, 0x421, 0x422, 0x423, 0x424, 0x425, 0x426, 0x427, 0x428, 0x429, 0x42A, 0x42B,
    0x42C, 0x42D, 0x42E, 0x42F, 0x401};
inline constexpr int32_t kLargeFirstExtra = 40;
inline constexpr int32_t kLargeFrames = kLargeFirstExtra + static_cast<int32_t>(std::size(kLargeExtraGlyphs));

// The plain capital a large glyph is built on ('?' for the inverted question mark).
constexpr char LargeBase(char32_t cp) {
  if (cp == 0xA1) return '!';
  if (cp == 0xBF) return '?';
  if (cp >= kExtendedAFirst) return kExtendedABase[cp - kExtendedAFirst];
  constexpr std::string_view latin1 = "AAAAAA3CEEEEIIIIDNOOOOO*OUUUUYP";  // U+00C0..U+00DE
  return latin1[cp - 0xC0];
}

constexpr int16_t LargeWidthOf(char c) {
  if (c >= '0' && c <= '9') return kLargeGlyphWidths[static_cast<size_t>(c - '0')];
  if (c >= 'A' && c <= 'Z') return kLargeGlyphWidths[static_cast<size_t>(10 + c - 'A')];
  return kLargeGlyphWidths[37];  // '!'
}

// The large Cyrillic capitals А..Я, beside the Latin table's widths.
//                                                            А   Б   В   Г   Д   Е   Ж   З   И   Й   К
inline constexpr std::array<int16_t, 32> kLargeCyrillicWidths{21, 24, 25, 18, 26, 21, 31, 21, 26, 26, 25,
//                                                            Л   М   Н   О   П   Р   С   Т   У   Ф   Х
                                                              25, 29, 25, 22, 25, 24, 20, 20, 21, 28, 24,
//                                                            Ц   Ч   Ш   Щ   Ъ   Ы   Ь   Э   Ю   Я
                                                              26, 23, 31, 32, 25, 30, 22, 21, 31, 24};

// Ink width of large glyph i (any index below kLargeFrames).
constexpr int16_t LargeGlyphWidth(int32_t i) {
  if (i < kLargeFirstExtra) return kLargeGlyphWidths[static_cast<size_t>(i)];
  const char32_t cp = kLargeExtraGlyphs[i - kLargeFirstExtra];
  if (cp == kCyrillicCapitalYo) return LargeWidthOf('E');
  if (cp >= kCyrillicFirst) return kLargeCyrillicWidths[cp - kCyrillicFirst];
  switch (cp) {  // beside the comma (14), the colon (10) and the bang (17)
    case '-': return 14;
    case '.': return 10;
    case '?': return 20;
    case '\'': return 9;
    default: break;
  }
  const char base = LargeBase(cp);
  switch (base) {
    case '1': return 31;  // IJ
    case '3': return 31;  // the AE and OE ligatures, as wide as W
    case '?': return 20;
    default: return LargeWidthOf(base);
  }
}

}  // namespace flumox
