// SPDX-License-Identifier: GPL-3.0-or-later
// The two bitmap font sheets, each glyph fitted to the ink width the game spaces it by.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art.h"
#include "gfx/glyph_widths.h"

namespace art {

namespace {

constexpr int kSuperAtOne = 8;  // glyphs are drawn this much larger, then boxed down
constexpr double kQuoteStretch = 1.4;

struct GlyphLook {
  Face face;
  double size;        // font size in sheet pixels
  double baseline;    // in the cell
  double outline;     // width of the dark stroke under the white fill
  double soft;        // width of a fainter stroke around that (0 for none)
  Rgb top, bottom;    // fill gradient over the capital height
};

std::string Utf8(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// Codes 128..159 show the Windows-1252 characters their widths were made for; the
// five holes of that table and DEL show an empty box.
uint32_t CodePoint(int code) {
  static const uint16_t k1252[32] = {
      0x20AC, 0x25A1, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x25A1, 0x017D, 0x25A1, 0x25A1, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x25A1, 0x017E, 0x0178};
  if (code == 127) return 0x25A1;
  if (code >= 128 && code < 160) return k1252[code - 128];
  return static_cast<uint32_t>(code);
}

// Draws one glyph into the sheet cell at (cx, cy) so that its ink covers exactly the
// columns [start, start + width) of the cell.
// Cell, width and look are in the game's pixels; the glyph is fitted in the sheet's own.
// stretch: how much taller than the face draws it the glyph is made, from its top down.
// halo: a glyph narrower than its width is widened by a faint halo; without one it keeps its
// own width in the middle, and only a trace of ink marks the width's edges.
void FitGlyph(Surface& sheet, int cx, int cy, int cell, const std::string& text, int width,
              const GlyphLook& game_look, Face face, double stretch = 1, bool halo = true) {
  const double scale = sheet.scale();
  cx = ScaledSize(cx, scale);
  cy = ScaledSize(cy, scale);
  cell = ScaledSize(cell, scale);
  width = ScaledSize(width, scale);
  GlyphLook look = game_look;
  look.size *= scale;
  look.baseline *= scale;
  look.outline *= scale;
  look.soft *= scale;
  // A larger sheet already has the pixels: the boxing down needs less room to work in.
  const int kSuper = scale == 1 ? kSuperAtOne : std::max(2, static_cast<int>(std::ceil(kSuperAtOne / scale)));
  const int big = cell * kSuper;
  const int margin = big;  // room for glyphs wider than the cell before fitting
  Surface hi(big + 2 * margin, big, 1);
  cairo_t* cr = hi.cr();
  SetFace(cr, face, look.size * kSuper);
  cairo_move_to(cr, 0, 0);
  cairo_text_path(cr, text.c_str());
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_new_path(cr);
  if (x1 <= x0) {  // no ink: the space
    cairo_path_destroy(path);
    return;
  }
  // Scale the outline path, not the stroke, so strokes keep their thickness.
  double pad = (look.outline / 2 + look.soft / 2) * kSuper;
  double target = std::max(1.0, width * kSuper - 2 * pad);
  // Narrow glyphs are widened only so far; a soft halo takes up the rest of their width.
  double sx = std::min(target / (x1 - x0), 1.3);
  double drawn = (x1 - x0) * sx;
  double spread = (target - drawn) / 2;
  cairo_save(cr);
  cairo_translate(cr, margin + big / 2.0 - drawn / 2, look.baseline * kSuper);
  cairo_scale(cr, sx, 1);
  cairo_translate(cr, -x0, y0);
  cairo_scale(cr, 1, stretch);
  cairo_translate(cr, 0, -y0);
  cairo_append_path(cr, path);
  cairo_restore(cr);
  cairo_path_destroy(path);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (spread > 0 && !halo) {
    cairo_path_t* glyph = cairo_copy_path(cr);
    cairo_new_path(cr);
    const double centre = margin + big / 2.0, half = width * kSuper / 2.0;
    for (double edge : {centre - half, centre + half - 1}) {
      cairo_rectangle(cr, edge, look.baseline * kSuper - kSuper, 1, kSuper);
      SetColor(cr, Hex(0x101020), 0.02);
      cairo_fill(cr);
    }
    cairo_append_path(cr, glyph);
    cairo_path_destroy(glyph);
  }
  if (spread > 0 && halo) {
    const int steps = 6;
    for (int i = -steps; i <= steps; ++i) {
      if (i == 0) continue;
      cairo_save(cr);
      cairo_translate(cr, spread * i / steps, 0);
      cairo_set_line_width(cr, (look.outline + look.soft) * kSuper);
      SetColor(cr, Hex(0x101020), 0.07);
      cairo_stroke_preserve(cr);
      cairo_fill_preserve(cr);
      cairo_restore(cr);
    }
  }
  if (look.soft > 0) {
    cairo_set_line_width(cr, (look.outline + look.soft) * kSuper);
    SetColor(cr, Hex(0x101020), 0.45);
    cairo_stroke_preserve(cr);
  }
  cairo_set_line_width(cr, look.outline * kSuper);
  SetColor(cr, Hex(0x121222), 0.92);
  cairo_stroke_preserve(cr);
  double cap = look.size * 0.73 * kSuper;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, look.baseline * kSuper - cap, 0,
                                                   look.baseline * kSuper);
  cairo_pattern_add_color_stop_rgb(g, 0, look.top.r, look.top.g, look.top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, look.bottom.r, look.bottom.g, look.bottom.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_surface_flush(hi.surface());

  // Measure the ink as drawn.
  const unsigned char* data = cairo_image_surface_get_data(hi.surface());
  int stride = cairo_image_surface_get_stride(hi.surface());
  int ink0 = hi.width(), ink1 = -1;
  for (int y = 0; y < hi.height(); ++y)
    for (int x = 0; x < hi.width(); ++x)
      if (data[y * stride + x * 4 + 3]) {
        ink0 = std::min(ink0, x);
        ink1 = std::max(ink1, x);
      }
  if (ink1 < ink0) return;

  // Box the ink down onto exactly `cols` columns starting at `start`.
  int cols = std::min(width, cell);
  int start = std::max(0, (cell - width) / 2);
  double span = static_cast<double>(ink1 + 1 - ink0) / cols;
  cairo_surface_flush(sheet.surface());
  unsigned char* out = cairo_image_surface_get_data(sheet.surface());
  int out_stride = cairo_image_surface_get_stride(sheet.surface());
  for (int row = 0; row < cell; ++row) {
    for (int col = 0; col < cols; ++col) {
      double a = ink0 + col * span, b = ink0 + (col + 1) * span;
      double acc[4] = {0, 0, 0, 0}, weight = 0;
      bool any = false;
      for (int x = static_cast<int>(std::floor(a)); x < static_cast<int>(std::ceil(b)); ++x) {
        double wx = std::min<double>(x + 1, b) - std::max<double>(x, a);
        if (wx <= 0) continue;
        for (int y = row * kSuper; y < (row + 1) * kSuper; ++y) {
          const unsigned char* p = data + y * stride + x * 4;
          for (int c = 0; c < 4; ++c) acc[c] += p[c] * wx;
          any = any || p[3] != 0;
        }
        weight += wx * kSuper;
      }
      if (!any) continue;
      unsigned char px[4];
      for (int c = 0; c < 4; ++c) px[c] = static_cast<unsigned char>(std::lround(acc[c] / weight));
      // A column the glyph touches keeps at least a trace of ink, so widths measure true.
      if (px[3] == 0) px[3] = 1;
      for (int c = 0; c < 3; ++c) px[c] = std::min(px[c], px[3]);
      unsigned char* q = out + (cy + row) * out_stride + (cx + start + col) * 4;
      for (int c = 0; c < 4; ++c) q[c] = px[c];
    }
  }
  cairo_surface_mark_dirty(sheet.surface());
}

// The character small frame `frame` shows.
uint32_t SmallCodePoint(int frame) {
  if (frame < flumox::kSmallExtendedAFrame) return CodePoint(frame + 32);
  if (frame < flumox::kSmallCyrillicFrame)
    return flumox::kExtendedAFirst + static_cast<uint32_t>(frame - flumox::kSmallExtendedAFrame);
  const int cyrillic = frame - flumox::kSmallCyrillicFrame;
  if (cyrillic < flumox::kCyrillicCount) return flumox::kCyrillicFirst + static_cast<uint32_t>(cyrillic);
  return cyrillic == flumox::kCyrillicCount ? flumox::kCyrillicCapitalYo : flumox::kCyrillicSmallYo;
}

// Latin-1 in the first 224 cells, then Latin Extended-A and Russian's letters, sixteen to a row.
void SmallFont(Output& out) {
  constexpr int kRows = (flumox::kSmallFrames + 15) / 16;
  Surface s(256, kRows * 16);
  const GlyphLook look{Face::SansBold, 11.5, 12, 1.6, 0, Hex(0xFFFFFF), Hex(0xE4E4E4)};
  for (int frame = 0; frame < flumox::kSmallFrames; ++frame) {
    const bool extendedA = frame >= flumox::kSmallExtendedAFrame && frame < flumox::kSmallCyrillicFrame;
    const uint32_t cp = SmallCodePoint(frame);
    const int width = flumox::SmallFrameWidth(frame);
    // A capital I with serifs reads better at the width it is given.
    const char base = extendedA ? flumox::kExtendedABase[frame - flumox::kSmallExtendedAFrame] : 0;
    const bool serif_i = cp == 'I' || (cp >= 0xCC && cp <= 0xCF) || base == 'I';
    // The straight quote marks are short and far narrower than their widths: a halo would fill
    // that width into a square block. Taller and without one they read as marks.
    const bool quote = cp == '\'' || cp == '"';
    FitGlyph(s, (frame % 16) * 16, (frame / 16) * 16, 16, Utf8(cp), width, look,
             serif_i ? Face::SerifBold : look.face, quote ? kQuoteStretch : 1, !quote);
  }
  out.Png("Fonts.PNG", s, Key::KeepAlpha, 16, kRows);
}

// Digits, capitals and three signs, then the capitals of Latin-1 and Latin Extended-A, four
// more signs and Russian's capitals.
void LargeFont(Output& out) {
  constexpr int kRows = (flumox::kLargeFrames + 7) / 8;
  Surface s(256, kRows * 32);
  const GlyphLook look{Face::SansBold, 23, 26, 2.4, 2.6, Hex(0xFFFFFF), Hex(0xC8CCD4)};
  const std::string kChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ,!: ";
  for (int i = 0; i < flumox::kLargeFrames; ++i) {
    const std::string text = i < flumox::kLargeFirstExtra
                                 ? std::string(1, kChars[static_cast<size_t>(i)])
                                 : Utf8(flumox::kLargeExtraGlyphs[i - flumox::kLargeFirstExtra]);
    const bool quote = text == "'";  // as in the small font: taller, without a halo
    FitGlyph(s, (i % 8) * 32, (i / 8) * 32, 32, text, flumox::LargeGlyphWidth(i), look, look.face,
             quote ? kQuoteStretch : 1, !quote);
  }
  out.Png("FontsLarge.PNG", s, Key::KeepAlpha, 8, kRows);
}

}  // namespace

void PaintFonts(Output& out) {
  SmallFont(out);
  LargeFont(out);
}

}  // namespace art
