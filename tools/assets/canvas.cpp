// SPDX-License-Identifier: GPL-3.0-or-later
// Cairo drawing helpers shared by every picture the asset generator paints.
#include "canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Pairs a FreeType face with the cairo face made from it; a non-null cairo member marks the slot
// as loaded, which LoadFonts checks to skip it.
struct LoadedFace {
  FT_Face ft = nullptr;
  cairo_font_face_t* cairo = nullptr;
};

FT_Library g_library = nullptr;
// Indexed by the integer value of Face, in the same order as the font files LoadFonts opens, so
// the enum's values must stay 0 to 3 in that order.
LoadedFace g_faces[4];
// Set by SetDrawingScale and returned by DrawingScale; nothing else in this file reads it.
double g_scale = 1;

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Text as a sequence of glyph indices laid out with the face's advances, so that no
// system font configuration can change the result.
std::vector<cairo_glyph_t> Layout(cairo_t* cr, const std::string& utf8, double tracking,
                                  double* width) {
  // Uses whatever font the context currently holds, so callers set the face first; TextWidth and
  // DrawText do so inside a save/restore.
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  std::vector<cairo_glyph_t> out;
  // On a conversion failure the width is reported as 0 and the vector is empty, so callers measure
  // and draw nothing.
  if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.c_str(), static_cast<int>(utf8.size()),
                                       &glyphs, &count, nullptr, nullptr, nullptr) !=
      CAIRO_STATUS_SUCCESS) {
    *width = 0;
    return out;
  }
  double pen = 0;
  for (int i = 0; i < count; ++i) {
    cairo_glyph_t g = glyphs[i];
    cairo_text_extents_t ext;
    cairo_scaled_font_glyph_extents(font, &g, 1, &ext);
    g.x = pen;
    g.y = 0;
    out.push_back(g);
    // Tracking goes only between glyphs, never after the last: three glyphs advancing 10 each with
    // tracking 2 give a width of 10+2+10+2+10 = 34.
    pen += ext.x_advance + (i + 1 < count ? tracking : 0);
  }
  // The array is allocated by cairo; the glyphs were copied into the vector first, so freeing it
  // here is the only release.
  cairo_glyph_free(glyphs);
  *width = pen;
  return out;
}

}  // namespace

Rgb Hex(uint32_t rgb) {
  // Reads 0xRRGGBB and ignores the top byte; 0x80C8FF gives r 128/255 ≈ 0.50, g 200/255 ≈ 0.78, b
  // 1.0.
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

Rgb Mix(Rgb a, Rgb b, double t) {
  // t is not clamped, so values outside 0..1 extrapolate past either colour; SetColor clamps the
  // channels later.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Lighten(Rgb c, double t) { return Mix(c, {1, 1, 1}, Clamp01(t)); }

// Blends toward a near-black 0x0A0A0E rather than pure black, so t of 1 yields that colour.
Rgb Darken(Rgb c, double t) { return Mix(c, Hex(0x0A0A0E), Clamp01(t)); }

double Luma(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

void SetColor(cairo_t* cr, Rgb c, double alpha) {
  // Every channel and the alpha are clamped, since Mix with an unclamped t can leave the 0..1
  // range.
  cairo_set_source_rgba(cr, Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(alpha));
}

void SetDrawingScale(double scale) { g_scale = scale; }

double DrawingScale() { return g_scale; }

// std::lround rounds halves away from zero: 255 at scale 1.5 is 382.5, giving 383.
int ScaledSize(int size, double scale) { return static_cast<int>(std::lround(size * scale)); }

Surface::Surface(int width, int height, double scale)
    : width_(ScaledSize(width, scale)), height_(ScaledSize(height, scale)), scale_(scale) {
  // width_ and height_ are device pixels; callers draw in unscaled units and the device scale maps
  // them.
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  // The device scale, not a transform on the context: a picture painted from another keeps
  // its size, and a context reset keeps the scale.
  cairo_surface_set_device_scale(surface_, scale, scale);
  cr_ = cairo_create(surface_);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Surface::~Surface() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

// The source's pointers are nulled so its destructor releases nothing the new object now owns.
Surface::Surface(Surface&& other) noexcept
    : surface_(other.surface_), cr_(other.cr_), width_(other.width_), height_(other.height_), scale_(other.scale_) {
  other.surface_ = nullptr;
  other.cr_ = nullptr;
}

void Surface::Pixel(int x, int y, uint8_t rgba[4]) const {
  // Flushing makes pending cairo drawing visible in the raw buffer before it is read.
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  // x and y are device pixels and must lie inside the surface; ARGB32 holds alpha in the top bits
  // of each 32-bit pixel, with colour premultiplied.
  uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
  uint8_t a = p >> 24;
  // Undoes premultiplication with rounding: a channel of 64 at alpha 128 gives (64*255 + 64) / 128
  // = 128; a fully transparent pixel reports 0.
  auto un = [a](uint32_t v) -> uint8_t { return a ? static_cast<uint8_t>((v * 255 + a / 2) / a) : 0; };
  rgba[0] = un((p >> 16) & 0xFF);
  rgba[1] = un((p >> 8) & 0xFF);
  rgba[2] = un(p & 0xFF);
  rgba[3] = a;
}

uint8_t Surface::Alpha(int x, int y) const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  return data[y * stride + x * 4 + 3];
}

void Surface::KeepOnly(int x0, int y0, int x1, int y1) {
  // The box is given in drawing units and converted to device pixels; it is half-open, keeping x0
  // <= x < x1 and y0 <= y < y1.
  x0 = ScaledSize(x0, scale_), y0 = ScaledSize(y0, scale_), x1 = ScaledSize(x1, scale_), y1 = ScaledSize(y1, scale_);
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (x < x0 || x >= x1 || y < y0 || y >= y1)
        *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = 0;
  // Tells cairo the buffer was written directly, so later drawing and painting see the cleared
  // pixels.
  cairo_surface_mark_dirty(surface_);
}

bool LoadFonts(const std::string& font_dir, std::string* error) {
  static const char* kFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                 "DejaVuSansCondensed-Bold.ttf", "DejaVuSerif-Bold.ttf"};
  // The library is started once and reused on later calls.
  if (!g_library && FT_Init_FreeType(&g_library) != 0) {
    *error = "cannot start FreeType";
    return false;
  }
  for (int i = 0; i < 4; ++i) {
    // Faces loaded earlier are skipped, so a call after a failure retries only the ones still
    // missing.
    if (g_faces[i].cairo) continue;
    std::string path = font_dir + "/" + kFiles[i];
    if (FT_New_Face(g_library, path.c_str(), 0, &g_faces[i].ft) != 0) {
      *error = "cannot open font " + path + " (install fonts-dejavu-core)";
      return false;
    }
    // Both the FreeType face and the cairo face stay in the globals for the rest of the run.
    g_faces[i].cairo = cairo_ft_font_face_create_for_ft_face(g_faces[i].ft, 0);
  }
  return true;
}

void SetFace(cairo_t* cr, Face face, double size) {
  cairo_set_font_face(cr, g_faces[static_cast<int>(face)].cairo);
  cairo_set_font_size(cr, size);
  // Unhinted outlines: the same shapes on every machine whatever its font settings.
  cairo_font_options_t* options = cairo_font_options_create();
  // No hinting and no hinted metrics, so advances are the outlines' own and widths match on every
  // machine.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius is capped at half the shorter side: w 30, h 6, r 14 gives r 3.
  r = std::min({r, w / 2, h / 2});
  // A new sub-path keeps the first arc from joining the current point, so several rectangles can
  // share one path, as an even-odd fill needs.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double angle) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double r = (i % 2 == 0) ? outer : inner;
    // Vertices alternate outer and inner radius, π/points apart, starting straight above the
    // centre; five points give ten vertices 36° apart.
    double a = angle - M_PI / 2 + i * M_PI / points;
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void PolygonPath(cairo_t* cr, double cx, double cy, double radius, int sides, double angle) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < sides; ++i) {
    // The first vertex sits straight above the centre; six sides put vertices 60° apart.
    double a = angle - M_PI / 2 + i * 2 * M_PI / sides;
    double x = cx + radius * std::cos(a), y = cy + radius * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha,
                  bool preserve) {
  // The gradient runs along y only in user space, and the same alpha applies to both stops.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  if (preserve)
    cairo_fill_preserve(cr);
  else
    cairo_fill(cr);
  cairo_pattern_destroy(p);
}

double TextWidth(cairo_t* cr, const std::string& text, const TextStyle& style) {
  cairo_save(cr);
  SetFace(cr, style.face, style.size);
  double width = 0;
  Layout(cr, text, style.tracking, &width);
  cairo_restore(cr);
  return width;
}

void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style,
              double max_width) {
  cairo_save(cr);
  SetFace(cr, style.face, style.size);
  double width = 0;
  std::vector<cairo_glyph_t> glyphs = Layout(cr, text, style.tracking, &width);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  // Cap height of DejaVu is about 0.73 em.
  double cap = style.size * 0.73;
  // Squeezes horizontally only when the text is too wide: width 200 against max 170 gives 0.85; a
  // max_width of 0 or less turns it off.
  double squeeze = (max_width > 0 && width > max_width) ? max_width / width : 1.0;
  // The left edge is placed so the squeezed text centres on cx, and the baseline sits half a cap
  // height below cy, centring capitals on cy.
  cairo_translate(cr, cx - width * squeeze / 2, cy + cap / 2);
  cairo_scale(cr, squeeze, 1.0);

  auto path = [&](double dx, double dy) {
    cairo_save(cr);
    // The offset is applied after the squeeze, so dx is divided by it to keep shadows in
    // unsqueezed units.
    cairo_translate(cr, dx / squeeze, dy);
    cairo_new_path(cr);
    cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    cairo_restore(cr);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Four strokes, widest first, each at a third of glow_alpha, so overlaps build intensity toward
  // the letters; glow 4 and outline 4 give widths 12, 10, 8 and 6.
  if (style.glow > 0) {
    for (int i = 4; i >= 1; --i) {
      path(0, 0);
      cairo_set_line_width(cr, style.glow * i / 2.0 + style.outline);
      SetColor(cr, style.glow_color, style.glow_alpha / 3.0);
      cairo_stroke(cr);
    }
  }
  if (style.shadow > 0) {
    // The shadow is stroked at the outline's width as well as filled, so it matches the outlined
    // letter's full size.
    path(style.shadow, style.shadow);
    SetColor(cr, Hex(0x08080C), style.shadow_alpha);
    if (style.outline > 0) {
      cairo_set_line_width(cr, style.outline);
      cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
  }
  // Stroked before the fill, which then covers the inner half, so only half of the outline width
  // shows.
  if (style.outline > 0) {
    path(0, 0);
    cairo_set_line_width(cr, style.outline);
    SetColor(cr, style.outline_color, style.outline_alpha);
    cairo_stroke(cr);
  }
  path(0, 0);
  // The gradient spans from the cap top at -cap to the baseline at 0, so top and bottom colours
  // meet the capitals' edges.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, -cap, 0, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, style.top.r, style.top.g, style.top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, style.bottom.r, style.bottom.g, style.bottom.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

}  // namespace art
