// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmap text: measuring, glyph placement, large-font glyph choice and the wrap layout.
#include "gfx/bitmap_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "gfx/glyph_widths.h"
#include "support/headless_game.h"
#include "support/recording_render_device.h"

namespace flumox {
namespace {

using testing::RecordingRenderDevice;

struct TextTest : ::testing::Test {
  TextTest() : device(new RecordingRenderDevice), h(std::unique_ptr<RenderDevice>(device)) {
    InitSmallFont(*h.game);
    InitLargeFont(*h.game);
  }
  RecordingRenderDevice* device;
  testing::HeadlessGame h;
};

int LargeFrameOf(const RecordingRenderDevice::Quad& q) {
  constexpr int kRows = (kLargeFrames + 7) / 8;
  return static_cast<int>(std::lround(q.v[1].tu * 8)) + 8 * static_cast<int>(std::lround(q.v[1].tv * kRows));
}

TEST(TextWidth, SumsInkPlusOnePixelBetweenGlyphs) {
  EXPECT_EQ(TextWidthSmall("A"), 11);
  EXPECT_EQ(TextWidthSmall("Aa"), 20);
  EXPECT_EQ(TextWidthSmall(" "), 4);
  EXPECT_EQ(TextWidthSmall(""), -1);
  EXPECT_EQ(TextWidthLarge("GO!"), 65);
  EXPECT_EQ(TextWidthLarge("Go!"), 65);
  EXPECT_EQ(TextWidthLarge("1#5"), 17 + 22 + 24 + 2);  // a sign it lacks measures as "0"
  EXPECT_EQ(TextWidthLarge("1.5"), 17 + 10 + 24 + 2);
}

TEST(TextWidth, GlyphIndexTable) {
  EXPECT_EQ(GlyphIndex('0'), 0);
  EXPECT_EQ(GlyphIndex('9'), 9);
  EXPECT_EQ(GlyphIndex('A'), 10);
  EXPECT_EQ(GlyphIndex('Z'), 35);
  EXPECT_EQ(GlyphIndex(','), 36);
  EXPECT_EQ(GlyphIndex('!'), 37);
  EXPECT_EQ(GlyphIndex(':'), 38);
  EXPECT_EQ(GlyphIndex(' '), 39);
  EXPECT_EQ(GlyphIndex('#'), 0);
  EXPECT_EQ(GlyphIndex('a'), 0);  // callers capitalise first
}

TEST_F(TextTest, CentredTextStartsHalfItsWidthLeftAndGlyphsSitOnThePen) {
  // The small font is clipped to the board, where its texts live.
  DrawBitMapText(*h.game, "Aa", 400, 100, kAlignCenter, 0xFFFFFF);
  ASSERT_EQ(device->quads.size(), 2u);
  // Pen starts at 400 - 20/2 = 390; each 16-pixel cell is centred on its glyph's ink.
  EXPECT_FLOAT_EQ(device->quads[0].Left(), 390 - (16 - 11) / 2);
  EXPECT_FLOAT_EQ(device->quads[1].Left(), 402 - (16 - 8) / 2);
  EXPECT_FLOAT_EQ(device->quads[0].Top(), 100);
}

TEST_F(TextTest, AlignmentMovesThePen) {
  struct Case {
    int16_t align;
    float firstCell;
  } cases[] = {{kAlignLeft, 400 - 2}, {kAlignRight, 380 - 2}};
  for (const Case& c : cases) {
    device->quads.clear();
    DrawBitMapText(*h.game, "Aa", 400, 100, c.align, 0xFFFFFF);
    EXPECT_FLOAT_EQ(device->quads[0].Left(), c.firstCell) << c.align;
  }
}

TEST_F(TextTest, LargeTextIsCapitalisedAndUnknownCharactersDrawAsZero) {
  DrawBMTextLarge(*h.game, "1#5", 200, 100, kAlignLeft, 0xFFFF00, 0);
  ASSERT_EQ(device->quads.size(), 3u);
  EXPECT_EQ(LargeFrameOf(device->quads[0]), 1);
  EXPECT_EQ(LargeFrameOf(device->quads[1]), 0);
  EXPECT_EQ(LargeFrameOf(device->quads[2]), 5);
  device->quads.clear();
  DrawBMTextLarge(*h.game, "go", 200, 100, kAlignLeft, 0xFFFF00, 0);
  EXPECT_EQ(LargeFrameOf(device->quads[0]), GlyphIndex('G'));
  EXPECT_EQ(device->quads[0].v[0].diffuse, 0xFFFF00u);
}

TEST_F(TextTest, ControlCharactersAreAnErrorThatStopsTheText) {
  // Measuring comes first, so nothing of such a text is drawn.
  DrawBitMapText(*h.game, std::string("ab\x01" "cd"), 400, 100, kAlignLeft, 0xFFFFFF);
  EXPECT_TRUE(device->quads.empty());
  DrawBMTextLarge(*h.game, "Any other align starts at 0", 400, 100, 7, 0xFFFFFF, 0);
  EXPECT_FLOAT_EQ(device->quads[0].Left(), 0 - (32 - 21) / 2);
  EXPECT_THROW(TextWidthSmall("\t"), RuntimeError);
}

TEST_F(TextTest, WrappedTextThatFitsIsOneCentredLine) {
  DrawBitMapText(*h.game, "Save this game?", 0, 0, kAlignCenter, 0xFFFFFF, 1);
  ASSERT_FALSE(device->quads.empty());
  const float top = kMessageTextRect.top + (kMessageTextRect.Height() - 16) / 2 + 8;
  for (const auto& q : device->quads) EXPECT_FLOAT_EQ(q.Top(), top);
}

TEST(Wrap, BreaksBeforeTheWordThatOverflows) {
  const std::vector<WrappedLine> lines =
      WrapText("You have a saved game for this mode. Would you like to continue it?", 226);
  ASSERT_GE(lines.size(), 2u);
  for (const WrappedLine& l : lines) {
    EXPECT_LE(TextWidthSmall(l.text), 226) << l.text;
    EXPECT_EQ(l.text.front() == ' ' || l.text.back() == ' ', false) << l.text;
  }
  std::string joined;
  for (const WrappedLine& l : lines) joined += (joined.empty() ? "" : " ") + l.text;
  EXPECT_EQ(joined, "You have a saved game for this mode. Would you like to continue it?");
}

// A line's width counts each of its words plus 4 px after each; a line after a break starts
// 4 px in, and a word fits while the running width, without its trailing space, stays within
// the box.
TEST(Wrap, ExactBreaksAndWidths) {
  using Lines = std::vector<std::pair<std::string, int32_t>>;
  constexpr const char* kHint =
      "Click the launchers around the outside of the board to launch pieces into the board.";
  struct Case {
    const char* text;
    int32_t box;
    Lines lines;
  };
  const Case cases[] = {
      {"You have a saved game for this mode. Would you like to continue it?", 226,
       {{"You have a saved game for", 200}, {"this mode. Would you like to", 218}, {"continue it?", 99}}},
      {kHint, 226,
       {{"Click the launchers around", 206}, {"the outside of the board to", 213},
        {"launch pieces into the board.", 225}}},
      // "board." ends exactly on the box's edge at 221 and one pixel past it at 220.
      {kHint, 221,
       {{"Click the launchers around", 206}, {"the outside of the board to", 213},
        {"launch pieces into the board.", 225}}},
      {kHint, 220,
       {{"Click the launchers around", 206}, {"the outside of the board to", 213}, {"launch pieces into the", 172},
        {"board.", 57}}},
      // Two spaces make an empty word (-1 px wide): the text loses the double spaces, not the width.
      {"Two  spaces  between  words and a  line that wraps here", 226,
       {{"Two spaces between words", 218}, {"and a line that wraps here", 205}}},
      {"Please Select a Player.", 226, {{"Please Select a Player.", 174}}},
  };
  for (const Case& c : cases) {
    Lines lines;
    for (const WrappedLine& l : WrapText(c.text, c.box)) lines.emplace_back(l.text, l.width);
    EXPECT_EQ(lines, c.lines) << c.text << " in " << c.box;
  }
}

TEST(Wrap, AWordWiderThanTheBoxTakesALineOfItsOwn) {
  const std::string huge(40, 'W');
  const std::vector<WrappedLine> lines = WrapText("Name " + huge + " is taken", 226);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "Name");
  EXPECT_EQ(lines[1].text, huge);
  EXPECT_EQ(lines[2].text, "is taken");
}

}  // namespace
}  // namespace flumox

namespace flumox {
namespace {

// Texts are UTF-8; bytes that are not (names typed before) still read as Latin-1.
TEST(Utf8Text, DecodesAndFallsBackToLatin1) {
  struct Case {
    std::string text;
    std::u32string codes;
  } const kCases[] = {
      {"Zu\xC3\xBCge", U"Zu\u00FCge"},                 // ü in UTF-8
      {"\xC5\x93uvre \xE2\x80\x99", U"\u0153uvre \u2019"},  // œ and a right quote
      {"caf\xE9", U"caf\u00E9"},                        // é as one Latin-1 byte
      {"\xC3", U"\u00C3"},                              // a sequence cut short
      {"\xC3(", U"\u00C3("},                            // a lead byte without its follower
      {"\xE0\x80\xAF", U"\u00E0\u0080\u00AF"},          // an overlong form is not UTF-8
  };
  for (const Case& c : kCases) EXPECT_EQ(DecodeText(c.text), c.codes) << c.text;
}

TEST(Utf8Text, AccentedLettersAreAsWideAsTheirPlainLetters) {
  EXPECT_EQ(TextWidthSmall("\xC3\x84"), TextWidthSmall("A"));        // Ä
  EXPECT_EQ(TextWidthSmall("\xC3\xBC"), TextWidthSmall("u"));        // ü
  EXPECT_EQ(TextWidthSmall("\xC5\x99"), TextWidthSmall("r"));        // ř, Latin Extended-A
  EXPECT_EQ(TextWidthSmall("Z\xC3\xBCge"), TextWidthSmall("Zuge"));  // one glyph, not two bytes
  EXPECT_EQ(TextWidthLarge("gr\xC3\xBC\xC3\x9F"), TextWidthLarge("GR\xC3\x9CSS"));  // ß is SS in capitals
  EXPECT_EQ(TextWidthLarge("\xC3\xA9t\xC3\xA9"), TextWidthLarge("\xC3\x89T\xC3\x89"));
  EXPECT_EQ(TextWidthLarge("\xC3\x89"), TextWidthLarge("E"));
}

// Every letter of Latin-1 and Latin Extended-A has a glyph of its own in both fonts (the
// large font in capitals), so no text of a catalog falls back to the empty box or to "0".
TEST(Utf8Text, EveryLatinLetterHasAGlyphInBothFonts) {
  for (char32_t c = 0xA0; c < 0x180; ++c) {
    if (c == 0xAD) continue;  // the soft hyphen is never drawn
    EXPECT_TRUE(HasSmallGlyph(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
    const bool letter = (c >= 0xC0 && c != 0xD7 && c != 0xF7) || c == 0xA1 || c == 0xBF;
    if (letter) {
      EXPECT_TRUE(HasLargeGlyph(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
    }
  }
  EXPECT_FALSE(HasSmallGlyph(0x4E2D));  // a character outside the sheet shows the box
  EXPECT_FALSE(HasLargeGlyph('('));     // nor a sign the large font was never given
}

// Russian's letters have glyphs of their own in both fonts; the large font draws the small
// letters as their capitals, Ё and ё among them.
TEST(Utf8Text, RussianLettersHaveGlyphsAndCapitalsInTheLargeFont) {
  std::set<int32_t> smallFrames;
  for (char32_t c = 0x410; c < 0x450; ++c) smallFrames.insert(SmallFrame(c));
  smallFrames.insert(SmallFrame(0x401));
  smallFrames.insert(SmallFrame(0x451));
  EXPECT_EQ(smallFrames.size(), 66u);
  for (char32_t c = 0x401; c < 0x452; ++c) {
    if (c > 0x401 && c < 0x410) continue;  // the letters of other languages
    if (c > 0x44F && c < 0x451) continue;
    EXPECT_TRUE(HasSmallGlyph(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
    EXPECT_TRUE(HasLargeGlyph(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
  }
  std::set<int16_t> largeCapitals;
  for (char32_t c = 0x410; c < 0x430; ++c) largeCapitals.insert(GlyphIndex(c));
  largeCapitals.insert(GlyphIndex(0x401));
  EXPECT_EQ(largeCapitals.size(), 33u);
  EXPECT_EQ(largeCapitals.count(GlyphIndex('0')), 0u);
  // "Уровень" and "Ёж" in capitals, letter by letter.
  EXPECT_EQ(TextWidthLarge("\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB5\xD0\xBD\xD1\x8C"),
            TextWidthLarge("\xD0\xA3\xD0\xA0\xD0\x9E\xD0\x92\xD0\x95\xD0\x9D\xD0\xAC"));
  EXPECT_EQ(TextWidthLarge("\xD1\x91\xD0\xB6"), TextWidthLarge("\xD0\x81\xD0\x96"));
  EXPECT_FALSE(HasSmallGlyph(0x404));  // Ukrainian's Є is not in the sheet
}

// The signs translations write in large text have glyphs of their own (none falls back to "0"),
// and the typographic apostrophe draws as the plain one.
TEST(Utf8Text, TheLargeFontHasTheSignsTranslationsNeed) {
  std::set<int16_t> frames{GlyphIndex('0')};
  for (char32_t c : {U'-', U'.', U'?', U'\''}) {
    EXPECT_TRUE(HasLargeGlyph(c)) << static_cast<char>(c);
    frames.insert(GlyphIndex(c));
  }
  EXPECT_EQ(frames.size(), 5u);
  EXPECT_EQ(GlyphIndex(U'\u2019'), GlyphIndex('0'));  // not a glyph itself: drawn as ' below
  EXPECT_TRUE(HasLargeGlyph(U'\u2019'));
  EXPECT_EQ(TextWidthLarge("l\xE2\x80\x99\xC3\xA9t\xC3\xA9"), TextWidthLarge("L'\xC3\x89T\xC3\x89"));
}

TEST_F(TextTest, AccentedCapitalsDrawTheirOwnLargeGlyphs) {
  DrawBMTextLarge(*h.game, "\xC3\xA4\xC5\x93", 200, 100, kAlignLeft, 0xFFFFFF, 0);  // äœ
  ASSERT_EQ(device->quads.size(), 2u);
  EXPECT_EQ(LargeFrameOf(device->quads[0]), GlyphIndex(U'\u00C4'));
  EXPECT_EQ(LargeFrameOf(device->quads[1]), GlyphIndex(U'\u0152'));
  EXPECT_GE(GlyphIndex(U'\u00C4'), kLargeFirstExtra);
}

}  // namespace
}  // namespace flumox
