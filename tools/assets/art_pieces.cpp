// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces: gem balls, shapes and power-ups, in their animated sheets.
#include <cmath>
#include <initializer_list>
#include <utility>
#include <string>

#include "art.h"

namespace art {

namespace {

// One full turn in radians, used for whole-circle arcs and for the per-frame turns of the animated
// sheets.
constexpr double kTau = 2 * M_PI;
// Light falls from the upper left on every piece.
const double kLightAngle = std::atan2(-1.2, -1.0);

// A small deterministic hash noise in [0, 1).
double Noise(int x, int y, int seed) {
  // Each input is multiplied by a large odd constant and the three are summed in 32-bit unsigned
  // arithmetic, where wraparound is defined. The same (x, y, seed) therefore always gives the same
  // value, so every generated sheet comes out identical from run to run.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  // Folds the high bits down into the low ones and multiplies again, so that neighbouring pixels
  // get unrelated values rather than a visible gradient.
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Keeps the low 24 bits and divides by 2^24. The largest result is 16777215/16777216, just under
  // 1, so the result never reaches 1.
  return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

// Sweeps a 14-pixel white band diagonally from the upper left to the lower right as phase goes
// from 0 to 1. A negative phase draws nothing; TileSheet passes -1 for frames that carry no
// shimmer.
void Shimmer(cairo_t* cr, double cx, double cy, double radius, double phase, double strength) {
  if (phase < 0) return;
  // The band's offset along the diagonal runs from -1.7 radius at phase 0 to +1.7 radius at phase
  // 1, so it starts and ends off the piece. For example, with a gem body of 13.45 and phase 0.5,
  // the offset is 0 and the band crosses the centre.
  double p = -1.7 * radius + phase * 3.4 * radius;
  double dx = std::sqrt(0.5), dy = std::sqrt(0.5);
  double bx = cx + p * dx, by = cy + p * dy;
  // The gradient runs across the band, over 7 pixels on either side of its centre line. Cairo pads
  // a linear gradient with its end stops, which are transparent here, so nothing is painted
  // outside the strip.
  cairo_pattern_t* pat = cairo_pattern_create_linear(bx - 7 * dx, by - 7 * dy, bx + 7 * dx, by + 7 * dy);
  cairo_pattern_add_color_stop_rgba(pat, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(pat, 0.5, 1, 1, 1, strength);
  cairo_pattern_add_color_stop_rgba(pat, 1, 1, 1, 1, 0);
  cairo_set_source(cr, pat);
  // cairo_paint fills the whole clip region. Callers must clip to the piece first, or the band
  // would streak across the entire sheet.
  cairo_paint(cr);
  cairo_pattern_destroy(pat);
}

void Glint(cairo_t* cr, double x, double y, double size, double alpha) {
  // Near-zero alphas are skipped. Moving gems pass a twinkle of 0, so they get no glint at all.
  if (alpha <= 0.01) return;
  // A thin four-point star plus a small round core, both drawn in white at the same alpha.
  StarPath(cr, x, y, size, size * 0.22, 4, 0);
  SetColor(cr, Hex(0xFFFFFF), alpha);
  cairo_fill(cr);
  cairo_arc(cr, x, y, size * 0.35, 0, kTau);
  SetColor(cr, Hex(0xFFFFFF), alpha);
  cairo_fill(cr);
}

void Specular(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, rx, ry);
  // The pattern is built in the scaled unit space, so its circular falloff becomes the same
  // ellipse as the arc.
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, kTau);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Appends the outline of a shape piece to the current path without filling it; spin rotates the
// shape. Values 0 to 4 pick a shape, and any other value gives a ring. Callers choose the fill
// rule.
void ShapePath(cairo_t* cr, int colour, double cx, double cy, double r, double spin) {
  switch (colour) {
    case 0: {  // Squares
      // Cairo keeps the path through save/restore, so the rounded square, built under the
      // translate and rotate, stays in place once the transform is undone.
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, spin);
      RoundedRect(cr, -0.86 * r, -0.86 * r, 1.72 * r, 1.72 * r, 0.28 * r);
      cairo_restore(cr);
      break;
    }
    case 1:  // Octagons
      PolygonPath(cr, cx, cy, r * 1.02, 8, M_PI / 8 + spin);
      break;
    case 2:  // Stars
      StarPath(cr, cx, cy + 0.06 * r, r * 1.08, r * 0.5, 5, spin);
      break;
    case 3:  // Pentagons
      PolygonPath(cr, cx, cy + 0.06 * r, r * 1.02, 5, spin);
      break;
    case 4: {  // Crosses
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, spin);
      double a = 0.95 * r, b = 0.34 * r;
      // A new sub-path keeps the cross from being joined to whatever point the path already ended
      // at.
      cairo_new_sub_path(cr);
      cairo_move_to(cr, -b, -a);
      cairo_line_to(cr, b, -a);
      cairo_line_to(cr, b, -b);
      cairo_line_to(cr, a, -b);
      cairo_line_to(cr, a, b);
      cairo_line_to(cr, b, b);
      cairo_line_to(cr, b, a);
      cairo_line_to(cr, -b, a);
      cairo_line_to(cr, -b, b);
      cairo_line_to(cr, -a, b);
      cairo_line_to(cr, -a, -b);
      cairo_line_to(cr, -b, -b);
      cairo_close_path(cr);
      cairo_restore(cr);
      break;
    }
    // A ring is an outer arc plus an inner arc drawn the other way, so the hole stays empty under
    // either fill rule. DrawShape sets the even-odd rule.
    default:  // Rings
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx, cy, r, 0, kTau);
      cairo_new_sub_path(cr);
      cairo_arc_negative(cr, cx, cy, r * 0.48, kTau, 0);
      break;
  }
}

// The mark of each piece colour, centred on the origin and upright whatever the gem's turn,
// so it reads at once. Pieces whose marks share a tone (dark in yellow, green and light blue;
// pale in red, purple and dark blue) get outlines that overlap little, so that they differ
// over whole strokes and not only at an edge.
void MarkPath(cairo_t* cr, int colour, double s) {
  // Corners are given in unit coordinates and scaled by s. The first corner starts the sub-path,
  // the others extend it, and the outline is then closed.
  auto polygon = [&](std::initializer_list<std::pair<double, double>> corners) {
    bool first = true;
    for (auto [x, y] : corners) {
      if (first)
        cairo_move_to(cr, x * s, y * s);
      else
        cairo_line_to(cr, x * s, y * s);
      first = false;
    }
    cairo_close_path(cr);
  };
  switch (colour) {
    case 0:  // yellow: a star
      StarPath(cr, 0, 0.1 * s, 1.1 * s, 0.46 * s, 5, 0);
      break;
    case 1:  // green: a triangle pointing down
      // The triangle spans y from -0.72 to 1.0, so its weight sits below the centre.
      polygon({{-1.0, -0.72}, {1.0, -0.72}, {0, 1.0}});
      break;
    case 2: {  // red: a plus
      const double a = 1.0, b = 0.3;
      polygon({{-b, -a}, {b, -a}, {b, -b}, {a, -b}, {a, b}, {b, b},
               {b, a}, {-b, a}, {-b, b}, {-a, b}, {-a, -b}, {-b, -b}});
      break;
    }
    case 3:  // purple: a ring
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 0.95 * s, 0, kTau);
      cairo_new_sub_path(cr);
      // The inner circle runs in the opposite direction, so it stays a hole under the default
      // winding rule that DrawGem and CutMark leave in effect.
      cairo_arc_negative(cr, 0, 0, 0.5 * s, kTau, 0);
      break;
    case 4: {  // dark blue: a saltire
      const double a = 0.74, b = 0.22;
      // Two crossed bars 2b wide, traced as twelve corners. Here b * 1.414 approximates b times
      // the square root of 2, which places the notches on the axes where the bars' edges meet.
      polygon({{0, -b * 1.414}, {a - b, -a - b}, {a + b, -a + b}, {b * 1.414, 0}, {a + b, a - b}, {a - b, a + b},
               {0, b * 1.414}, {-a + b, a + b}, {-a - b, a - b}, {-b * 1.414, 0}, {-a - b, -a + b}, {-a + b, -a - b}});
      break;
    }
    default:  // light blue: two bars
      // Two bars 0.55 high, with a gap from -0.25 to 0.25 between them.
      cairo_rectangle(cr, -1.0 * s, -0.8 * s, 2.0 * s, 0.55 * s);
      cairo_rectangle(cr, -1.0 * s, 0.25 * s, 2.0 * s, 0.55 * s);
      break;
  }
}

// The mark cut into the gem's table: dark in a light gem, pale in a dark one, so it stands
// out in lightness, which every kind of colour vision (and greyscale) keeps. A thin edge of
// the other tone on the lit side makes it read as cut in rather than printed on.
void CutMark(cairo_t* cr, int colour, double cx, double cy, double body, Rgb base) {
  // Whether a gem counts as light is decided by its Luma above 0.5. That choice flips which of the
  // two tones becomes the fill and which becomes the edge.
  const Rgb shadow = PieceShadow(base);
  const bool lightGem = Luma(base) > 0.5;
  const Rgb fill = lightGem ? Darken(shadow, 0.55) : Lighten(base, 0.82);
  const Rgb edge = lightGem ? Lighten(base, 0.7) : Darken(shadow, 0.5);
  // At tile radius 14.6, body is 13.45, so size is about 8.3 and the star (1.1 size) reaches about
  // 9.2 pixels from the centre.
  const double size = 0.62 * body;
  cairo_save(cr);
  // The edge copy is filled 0.7 pixels down and right. The fill is then drawn at the true centre
  // and covers it everywhere except a sliver along the lower and right outlines. The second
  // translate returns the origin to (cx, cy).
  cairo_translate(cr, cx + 0.7, cy + 0.7);
  MarkPath(cr, colour, size);
  SetColor(cr, edge, 0.8);
  cairo_fill(cr);
  cairo_translate(cr, -0.7, -0.7);
  MarkPath(cr, colour, size);
  SetColor(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Diagonal body gradient: light upper left, dark lower right.

cairo_pattern_t* BodyGradient(double cx, double cy, double r, Rgb base) {
  // The gradient axis runs corner to corner across the shape's bounding square. The caller owns
  // the returned pattern and must destroy it, as DrawShape does.
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  Rgb hi = Lighten(base, 0.5), lo = Mix(base, PieceShadow(base), 0.6);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  return p;
}

}  // namespace

// Colour indices 0 to 5 are yellow, green, red, purple, dark blue and light blue. They match the
// cases of MarkPath and the colour pairs of the tile sheets.
Rgb PieceColor(int colour) {
  static const uint32_t kColours[6] = {0xFFEC5C, 0x5CCB4E, 0xFF4A36,
                                       0x8A30B8, 0x3050D8, 0x88E0FF};
  return Hex(kColours[colour]);
}

// Shadows keep their hue (amber under yellow, not olive) so that no piece looks muddy.
Rgb PieceShadow(Rgb base) {
  // Each of the six piece colours maps to a shadow chosen by hand. The match is exact on r, g and
  // b; it holds for PieceColor results because both come from Hex of the same value. Any other
  // colour gets Darken(base, 0.5).
  static const std::pair<uint32_t, uint32_t> kShadows[6] = {
      {0xFFEC5C, 0xB86A08}, {0x5CCB4E, 0x145A24}, {0xFF4A36, 0x70100E},
      {0x8A30B8, 0x2C0A4C}, {0x3050D8, 0x0E1A66}, {0x88E0FF, 0x1A64A8}};
  for (auto [b, s] : kShadows)
    if (Hex(b).r == base.r && Hex(b).g == base.g && Hex(b).b == base.b) return Hex(s);
  return Darken(base, 0.5);
}

// Draws one faceted gem. spin turns the facets, shimmer is the band phase (negative for none),
// twinkle sets the glint size and alpha, and mark is the colour index of the cut mark (negative
// for none). The outer save/restore also drops the body clip.
void DrawGem(cairo_t* cr, double cx, double cy, double radius, Rgb base, double spin,
             double shimmer, double twinkle, int mark) {
  cairo_save(cr);
  double r = radius;
  // Rim and body.
  Rgb shadow = PieceShadow(base);
  // The full radius is filled with a dark rim colour. The body drawn next is 1.15 smaller, which
  // leaves a 1.15-pixel dark edge.
  cairo_arc(cr, cx, cy, r, 0, kTau);
  SetColor(cr, Darken(shadow, 0.45));
  cairo_fill(cr);
  double body = r - 1.15;
  // The radial gradient's focus sits up and left of the centre, toward the light, so the brightest
  // point is off-centre.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - 0.35 * body, cy - 0.4 * body, 0, cx, cy, body);
  Rgb hi = Lighten(base, 0.55), lo = Mix(base, shadow, 0.7);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_arc(cr, cx, cy, body, 0, kTau);
  cairo_set_source(cr, p);
  // The body circle is kept after filling and becomes the clip. Facets, mark, shimmer and specular
  // all stay inside it until the clip is reset before the glint.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_clip(cr);

  // Facets: each one shaded by how it faces the light, so a turn of the gem shows.
  const int n = 8;
  // The flat table is half the body's radius, and the eight facets run from its corners out past
  // the rim.
  double table = 0.5 * body;
  auto pt = [&](double rad, double a) { return std::pair{cx + rad * std::cos(a), cy + rad * std::sin(a)}; };
  for (int i = 0; i < n; ++i) {
    // Each facet covers one eighth of a turn. Its outer corners sit at body + 1, so the clip trims
    // them and no gap is left at the edge.
    double a0 = spin + i * kTau / n, a1 = a0 + kTau / n;
    auto [tx0, ty0] = pt(table, a0);
    auto [tx1, ty1] = pt(table, a1);
    auto [ox0, oy0] = pt(body + 1, a0);
    auto [ox1, oy1] = pt(body + 1, a1);
    cairo_move_to(cr, tx0, ty0);
    cairo_line_to(cr, ox0, oy0);
    cairo_line_to(cr, ox1, oy1);
    cairo_line_to(cr, tx1, ty1);
    cairo_close_path(cr);
    // shade is the cosine between the facet's middle direction and the light. For example, a facet
    // facing the light gets shade 1 and white at 0.3; the opposite facet gets shade -1 and the
    // shadow colour at 0.45; side facets near 0 are left almost untouched.
    double shade = std::cos((a0 + a1) / 2 - kLightAngle);
    if (shade > 0)
      SetColor(cr, Hex(0xFFFFFF), 0.3 * shade);
    else
      SetColor(cr, shadow, -0.45 * shade);
    cairo_fill(cr);
  }
  PolygonPath(cr, cx, cy, table, n, spin + M_PI / 2);
  // The table is lit diagonally, from 0.35 white at the upper left to almost nothing at the lower
  // right.
  cairo_pattern_t* tp = cairo_pattern_create_linear(cx - table, cy - table, cx + table, cy + table);
  cairo_pattern_add_color_stop_rgba(tp, 0, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(tp, 1, 1, 1, 1, 0.02);
  cairo_set_source(cr, tp);
  cairo_fill(cr);
  cairo_pattern_destroy(tp);
  Rgb line = Lighten(base, 0.6);
  cairo_set_line_width(cr, 0.6);
  // The facet boundary lines and the table outline share one path, so they are stroked together in
  // a single thin, pale pass.
  for (int i = 0; i < n; ++i) {
    double a = spin + i * kTau / n;
    auto [tx, ty] = pt(table, a);
    auto [ox, oy] = pt(body, a);
    cairo_move_to(cr, tx, ty);
    cairo_line_to(cr, ox, oy);
  }
  PolygonPath(cr, cx, cy, table, n, spin + M_PI / 2);
  SetColor(cr, line, 0.4);
  cairo_stroke(cr);
  // The mark is cut after the facets but before shimmer and specular, so those highlights pass
  // over it as over the rest of the table.
  if (mark >= 0) CutMark(cr, mark, cx, cy, body, base);

  Shimmer(cr, cx, cy, body, shimmer, 0.6);
  Specular(cr, cx - 0.36 * body, cy - 0.42 * body, 0.42 * body, 0.26 * body, 0.85);
  // The clip is dropped so the glint, placed near the upper-left edge and up to 6 pixels across,
  // may reach past the body.
  cairo_reset_clip(cr);
  // The glint's size grows from 2.5 to 6 as twinkle goes from 0 to 1; a twinkle of 0 draws
  // nothing.
  Glint(cr, cx - 0.4 * body, cy - 0.44 * body, 2.5 + 3.5 * twinkle, twinkle);
  cairo_restore(cr);
}

// Draws one shape piece. The even-odd rule keeps the ring's hole open, and round joins soften the
// corners of the rim stroke.
void DrawShape(cairo_t* cr, int colour, double cx, double cy, double radius, double spin,
               double shimmer) {
  Rgb base = PieceColor(colour);
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Rim, slightly larger than the body.
  Rgb shadow = PieceShadow(base);
  ShapePath(cr, colour, cx, cy, radius, spin);
  SetColor(cr, Darken(shadow, 0.45));
  // The rim is filled and also stroked 1.2 wide, so it reaches 0.6 pixels past radius. The body is
  // 1.4 smaller, leaving a dark border.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  double body = radius - 1.4;
  ShapePath(cr, colour, cx, cy, body, spin);
  cairo_pattern_t* g = BodyGradient(cx, cy, body, base);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  // The clip to the body holds for the emboss, bands, shimmer and specular until the final
  // restore.
  cairo_clip(cr);
  // Emboss: a light edge on the upper left, a dark one on the lower right.
  cairo_set_line_width(cr, 2.6);
  // The outline is shifted 1 pixel down and right, and only the part inside the body shows. On the
  // upper-left side the shifted line lies inside, so the light stroke shows there; on the lower
  // right it falls mostly outside the clip. The opposite shift below gives the dark edge.
  cairo_save(cr);
  cairo_translate(cr, 1.0, 1.0);
  ShapePath(cr, colour, cx, cy, body, spin);
  cairo_restore(cr);
  SetColor(cr, Hex(0xFFFFFF), 0.45);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, -1.0, -1.0);
  ShapePath(cr, colour, cx, cy, body, spin);
  cairo_restore(cr);
  SetColor(cr, shadow, 0.55);
  cairo_stroke(cr);
  // Only rings (colour 5) get bands, because a plain ring would look the same at every spin.
  if (colour == 5) {
    // Four bright bands make the ring's turn visible.
    for (int i = 0; i < 4; ++i) {
      double a = spin + i * M_PI / 2;
      // Each band is about 0.56 radians long. It is centred at 0.75 body and 0.5 body wide, so it
      // covers the ring from 0.5 body to the outer edge.
      cairo_arc(cr, cx, cy, body * 0.75, a - 0.28, a + 0.28);
      cairo_set_line_width(cr, body * 0.5);
      SetColor(cr, Hex(0xFFFFFF), 0.3);
      cairo_stroke(cr);
    }
  }
  Shimmer(cr, cx, cy, body, shimmer, 0.55);
  Specular(cr, cx - 0.38 * body, cy - 0.45 * body, 0.4 * body, 0.22 * body, 0.75);
  cairo_restore(cr);
}

namespace {

// One tile sheet: two colours, each 16 moving frames then 16 resting frames.
void TileSheet(Output& out, const std::string& name, int first, int second, bool shapes) {
  // The sheet holds an 8 by 8 grid of 32-pixel cells, which is exactly the 64 frames of two
  // colours times 32.
  Surface s(256, 256);
  cairo_t* cr = s.cr();
  int colours[2] = {first, second};
  for (int half = 0; half < 2; ++half) {
    int c = colours[half];
    for (int f = 0; f < 32; ++f) {
      int frame = half * 32 + f;
      // Example: the second colour at f = 5 is frame 37, which is column 5, row 4, so its centre
      // is (176, 144).
      double cx = (frame % 8) * 32 + 16, cy = (frame / 8) * 32 + 16;
      bool moving = f < 16;
      // t runs 0, 1/16, ... 15/16 in both the moving and the resting halves.
      double t = (f % 16) / 16.0;
      if (!shapes) {
        // A moving gem turns a quarter turn over 16 frames with the shimmer sweeping across. Eight
        // facets repeat every eighth turn, so the loop closes without a jump. A resting gem turns
        // an eighth turn with no shimmer. Its twinkle, max(0, sin)^2, is nonzero only in the first
        // half of the loop and peaks at 1 at frame 4.
        if (moving)
          DrawGem(cr, cx, cy, 14.6, PieceColor(c), t * kTau / 4, t, 0.0, c);
        else
          DrawGem(cr, cx, cy, 14.6, PieceColor(c), t * kTau / 8, -1,
                  std::pow(std::max(0.0, std::sin(t * kTau)), 2), c);
      } else {
        // This is the turn after which each shape looks the same again. Moving shapes turn one
        // such period over 16 frames, so the loop is seamless. Resting shapes stay upright and
        // carry the shimmer instead, the reverse of the gems.
        static const double kSymmetry[6] = {kTau / 4, kTau / 8, kTau / 5, kTau / 5, kTau / 4, kTau / 4};
        if (moving)
          DrawShape(cr, c, cx, cy, 14.2, t * kSymmetry[c], -1);
        else
          DrawShape(cr, c, cx, cy, 14.2, 0, t);
      }
    }
  }
  out.Png(name, s, Key::A, 8, 8);
}

// The animated blaster. t is the loop phase from 0 to under 1.
void Blaster(cairo_t* cr, double cx, double cy, double t) {
  // Steel casing.
  cairo_arc(cr, cx, cy, 14.8, 0, kTau);
  cairo_pattern_t* p = cairo_pattern_create_linear(cx - 14, cy - 14, cx + 14, cy + 14);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.86, 0.9, 0.95);
  cairo_pattern_add_color_stop_rgb(p, 0.5, 0.45, 0.5, 0.58);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.16, 0.18, 0.22);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Energy core.
  double pulse = 0.5 + 0.5 * std::cos(t * kTau * 2);
  cairo_arc(cr, cx, cy, 11.5, 0, kTau);
  cairo_pattern_t* core = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 11.5);
  cairo_pattern_add_color_stop_rgb(core, 0, 0.92, 1, 0.85);
  cairo_pattern_add_color_stop_rgb(core, 0.45, 0.35, 0.95, 0.3);
  cairo_pattern_add_color_stop_rgb(core, 1, 0.05, 0.35, 0.12);
  cairo_set_source(cr, core);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(core);
  cairo_save(cr);
  // The core circle kept from the fill becomes the clip, which keeps the blades inside it until
  // the restore.
  cairo_clip(cr);
  // Four swept blades turning once per loop a quarter turn.
  for (int i = 0; i < 4; ++i) {
    // The four blades are a quarter turn apart and advance a quarter turn per loop, so frame 16
    // would match frame 0.
    double a = t * kTau / 4 + i * kTau / 4;
    cairo_move_to(cr, cx, cy);
    // The leading edge spirals out from the centre to radius 11.5 while turning 0.9 radians. The
    // trailing edge comes back along the same spiral 0.45 radians further on, closing a swept
    // blade.
    for (int k = 0; k <= 10; ++k) {
      double rr = 11.5 * k / 10.0, aa = a + 0.9 * k / 10.0;
      cairo_line_to(cr, cx + rr * std::cos(aa), cy + rr * std::sin(aa));
    }
    for (int k = 10; k >= 0; --k) {
      double rr = 11.5 * k / 10.0, aa = a + 0.9 * k / 10.0 + 0.45;
      cairo_line_to(cr, cx + rr * std::cos(aa), cy + rr * std::sin(aa));
    }
    cairo_close_path(cr);
    SetColor(cr, Hex(0xEFFFE0), 0.55);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_arc(cr, cx, cy, 3 + 1.2 * pulse, 0, kTau);
  SetColor(cr, Hex(0xFFFFFF), 0.95);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, 11.5, 0, kTau);
  cairo_set_line_width(cr, 1.0);
  SetColor(cr, Hex(0x0E2A12), 0.8);
  cairo_stroke(cr);
  Specular(cr, cx - 6, cy - 7, 5, 2.6, 0.7);
}

void WildCard(cairo_t* cr, double cx, double cy, double t) {
  double r = 14.6;
  cairo_arc(cr, cx, cy, r, 0, kTau);
  SetColor(cr, Hex(0xF4F4F8));
  cairo_fill(cr);
  // Six colour slices turning one slice per loop.
  for (int i = 0; i < 6; ++i) {
    // The slices start at the top (-pi/2) and advance one slice per loop, so the six colours line
    // up again at the loop's end.
    double a0 = t * kTau / 6 + i * kTau / 6 - M_PI / 2;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r - 1.6, a0, a0 + kTau / 6);
    cairo_close_path(cr);
    // PieceColor(i) for i from 0 to 5 shows every piece colour once.
    SetColor(cr, PieceColor(i));
    cairo_fill(cr);
  }
  // Glassy dome over the slices.
  cairo_arc(cr, cx, cy, r - 1.6, 0, kTau);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - 5, cy - 6, 1, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.05);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.05, 0.1, 0.35);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  double pulse = 0.5 + 0.5 * std::cos(t * kTau);
  cairo_arc(cr, cx, cy, 6.2, 0, kTau);
  SetColor(cr, Hex(0xFFFFFF), 0.95);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetColor(cr, Hex(0x404050), 0.6);
  cairo_stroke(cr);
  // The star grows from 5.2 to 6.2 with the pulse and turns a quarter turn per loop, which its
  // four points repeat.
  StarPath(cr, cx, cy, 5.2 + pulse, 2.2, 4, t * kTau / 4);
  SetColor(cr, Hex(0xF0B020));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r - 0.6, 0, kTau);
  cairo_set_line_width(cr, 1.2);
  SetColor(cr, Hex(0x383848), 0.9);
  cairo_stroke(cr);
}

// The blocker does not animate: each frame draws the same stone, placed from the cell's top-left
// corner rather than its centre.
void Blocker(cairo_t* cr, double x, double y) {
  RoundedRect(cr, x + 0.5, y + 0.5, 31, 31, 3.5);
  SetColor(cr, Hex(0x34363C));
  cairo_fill(cr);
  RoundedRect(cr, x + 1.5, y + 1.5, 29, 29, 3);
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + 32, y + 32);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.72, 0.72, 0.7);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.42, 0.42, 0.44);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Granite speckles.
  for (int py = 3; py < 29; ++py)
    for (int px = 3; px < 29; ++px) {
      // The noise depends only on the pixel offset and seed 7, so every frame gets the same
      // speckles. Values above 0.8 (about a fifth of the pixels) get a speck: light above 0.93,
      // dark otherwise.
      double n = Noise(px, py, 7);
      if (n > 0.8) {
        cairo_rectangle(cr, x + px, y + py, 1, 1);
        SetColor(cr, n > 0.93 ? Hex(0xE8E8E4) : Hex(0x2C2C30), n > 0.93 ? 0.5 : 0.35);
        cairo_fill(cr);
      }
    }
  // Bevel.
  cairo_set_line_width(cr, 2.2);
  // The light stroke runs along the left and top, and the dark one along the right and bottom,
  // matching the upper-left light.
  cairo_move_to(cr, x + 3, y + 29);
  cairo_line_to(cr, x + 3, y + 3);
  cairo_line_to(cr, x + 29, y + 3);
  SetColor(cr, Hex(0xFFFFFF), 0.45);
  cairo_stroke(cr);
  cairo_move_to(cr, x + 29, y + 3);
  cairo_line_to(cr, x + 29, y + 29);
  cairo_line_to(cr, x + 3, y + 29);
  SetColor(cr, Hex(0x141418), 0.5);
  cairo_stroke(cr);
  // A crack.
  cairo_set_line_width(cr, 0.9);
  cairo_move_to(cr, x + 9, y + 5);
  cairo_line_to(cr, x + 13, y + 12);
  cairo_line_to(cr, x + 11, y + 17);
  cairo_line_to(cr, x + 17, y + 23);
  cairo_move_to(cr, x + 13, y + 12);
  cairo_line_to(cr, x + 20, y + 13);
  SetColor(cr, Hex(0x1E1E22), 0.7);
  cairo_stroke(cr);
}

// The bomb's body is moved 1.5 left and 2 down from the cell centre, which leaves room for the
// fuse and spark up to the right.
void Bomb(cairo_t* cr, double cx, double cy, double t, int frame) {
  double bx = cx - 1.5, by = cy + 2, r = 11.8;
  // Danger halo, pulsing.
  double pulse = 0.5 + 0.5 * std::cos(t * kTau * 2);
  cairo_arc(cr, bx, by, r + 1.8, 0, kTau);
  SetColor(cr, Hex(0xFF3020), 0.35 + 0.45 * pulse);
  cairo_fill(cr);
  cairo_arc(cr, bx, by, r, 0, kTau);
  cairo_pattern_t* g = cairo_pattern_create_radial(bx - 4, by - 5, 1, bx, by, r);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.58, 0.66);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 0.2, 0.22, 0.27);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.08, 0.08, 0.1);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  Specular(cr, bx - 4.5, by - 5, 4, 2.4, 0.8);
  // Cap and fuse.
  cairo_save(cr);
  cairo_translate(cr, bx + 7.2, by - 7.2);
  cairo_rotate(cr, M_PI / 4);
  cairo_rectangle(cr, -3.2, -3, 6.4, 4.5);
  SetColor(cr, Hex(0x9AA0AC));
  cairo_fill(cr);
  cairo_restore(cr);
  // The fuse curve ends at (bx + 14.5, by - 15.5), the point where the spark is drawn.
  cairo_move_to(cr, bx + 9, by - 9.5);
  cairo_curve_to(cr, bx + 11, by - 13, bx + 14, by - 12, bx + 14.5, by - 15.5);
  cairo_set_line_width(cr, 1.6);
  SetColor(cr, Hex(0xC8A070));
  cairo_stroke(cr);
  // Spark: rays that change every frame.
  double sx = bx + 14.5, sy = by - 15.5;
  // Seven rays, each turned by up to 0.8 radians and 2.5 to 6 long, keyed on the frame number so
  // the spark changes from frame to frame. The seeds 3, 5 and 1 keep the angle, length and core
  // streams apart.
  for (int i = 0; i < 7; ++i) {
    double a = i * kTau / 7 + Noise(frame, i, 3) * 0.8;
    double len = 2.5 + 3.5 * Noise(i, frame, 5);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, sx + len * std::cos(a), sy + len * std::sin(a));
  }
  cairo_set_line_width(cr, 1.1);
  SetColor(cr, Hex(0xFFD040), 0.95);
  cairo_stroke(cr);
  cairo_arc(cr, sx, sy, 1.8 + 0.8 * Noise(frame, 9, 1), 0, kTau);
  SetColor(cr, Hex(0xFFFFF0));
  cairo_fill(cr);
}

// Four power-ups with 16 frames each fill the sheet in order. Example: group 2 at f = 9 is frame
// 41, so its cell is column 1, row 5, at (32, 160).
void PowerUps(Output& out) {
  Surface s(256, 256);
  cairo_t* cr = s.cr();
  for (int f = 0; f < 16; ++f) {
    double t = f / 16.0;
    auto cell = [&](int group) { return std::pair{((group * 16 + f) % 8) * 32.0, ((group * 16 + f) / 8) * 32.0}; };
    auto [x0, y0] = cell(0);
    Blaster(cr, x0 + 16, y0 + 16, t);
    auto [x1, y1] = cell(1);
    WildCard(cr, x1 + 16, y1 + 16, t);
    auto [x2, y2] = cell(2);
    Blocker(cr, x2, y2);
    auto [x3, y3] = cell(3);
    Bomb(cr, x3 + 16, y3 + 16, t, f);
  }
  out.Png("PowerUps.png", s, Key::A, 8, 8);
}

}  // namespace

// Three gem sheets and three shape sheets pair the colours 0-1, 2-3 and 4-5; the power-up sheet
// follows.
void PaintPieces(Output& out) {
  TileSheet(out, "Tiles_YG.png", 0, 1, false);
  TileSheet(out, "Tiles_RP.png", 2, 3, false);
  TileSheet(out, "Tiles_BB.png", 4, 5, false);
  TileSheet(out, "Tiles2_YG.png", 0, 1, true);
  TileSheet(out, "Tiles2_RP.png", 2, 3, true);
  TileSheet(out, "Tiles2_BB.png", 4, 5, true);
  PowerUps(out);
}

}  // namespace art
