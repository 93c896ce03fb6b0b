// SPDX-License-Identifier: GPL-3.0-or-later
// Cairo drawing helpers shared by every picture the asset generator paints.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb Hex(uint32_t rgb);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighten(Rgb c, double t);  // towards white
Rgb Darken(Rgb c, double t);   // towards a near-black that never reaches pure black
double Luma(Rgb c);

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Pictures are drawn in the game's own pixels; the drawing scale says how many output pixels
// each of them is made of (1 for the files the game has always loaded).
void SetDrawingScale(double scale);
double DrawingScale();
// A size in the game's pixels as whole output pixels at a scale.
int ScaledSize(int size, double scale);

// An ARGB32 cairo surface with its context; owns both. Its pixels are width x height times
// the scale, and drawing on it is in the game's pixels.
class Surface {
 public:
  Surface(int width, int height) : Surface(width, height, DrawingScale()) {}
  Surface(int width, int height, double scale);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  Surface(Surface&& other) noexcept;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  // In output pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  double scale() const { return scale_; }

  // Straight (non-premultiplied) RGBA of one output pixel; for checks and post-processing.
  void Pixel(int x, int y, uint8_t rgba[4]) const;
  uint8_t Alpha(int x, int y) const;
  // Clears everything outside the rectangle [x0, x1) x [y0, y1) of the game's pixels.
  void KeepOnly(int x0, int y0, int x1, int y1);

 private:
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int width_ = 0, height_ = 0;
  double scale_ = 1;
};

// Typefaces, loaded once from the DejaVu files.
enum class Face { Sans, SansBold, CondensedBold, SerifBold };

// Loads the faces; returns false with a message when a font file is missing.
bool LoadFonts(const std::string& font_dir, std::string* error);
void SetFace(cairo_t* cr, Face face, double size);

// Paths.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double angle);
void PolygonPath(cairo_t* cr, double cx, double cy, double radius, int sides, double angle);

// Vertical linear gradient between two colours over [y0, y1].
void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0,
                  bool preserve = false);

struct TextStyle {
  Face face = Face::SansBold;
  double size = 16;
  Rgb top = Hex(0xFFFFFF);
  Rgb bottom = Hex(0xD8D8D8);
  double outline = 0;            // stroke width drawn under the fill
  Rgb outline_color = Hex(0x101018);
  double outline_alpha = 0.9;
  double shadow = 0;             // drop shadow offset
  double shadow_alpha = 0.5;
  double glow = 0;               // soft halo width
  Rgb glow_color = Hex(0xFFFFFF);
  double glow_alpha = 0.35;
  double tracking = 0;           // extra pixels between letters
};

// Draws one line centred on cx, its capital height centred on cy; squeezed to max_width if wider.
void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style,
              double max_width = 0);
// Width the line would take at the style's size, before any squeezing.
double TextWidth(cairo_t* cr, const std::string& text, const TextStyle& style);

}  // namespace art
