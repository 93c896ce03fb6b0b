// SPDX-License-Identifier: GPL-3.0-or-later
// The application icon: four gems on the board's plate, plainer at menu sizes, and as SVG.
#include <cairo-svg.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "art.h"

namespace art {

namespace {

constexpr int kIconSizes[] = {48, 64, 128, 256, 512};
// Below 48 px the gems' facets and the glint turn to mush: these sizes get their own drawing,
// on whole pixels, with fewer and bolder parts.
constexpr int kSmallIconSizes[] = {16, 22, 24, 32};
// Drawn on a 512 grid and scaled, so every large size is the same picture.
constexpr double kGrid = 512;

void DrawIcon(cairo_t* cr) {
  // The plate, a little inside the square as desktop icons are.
  RoundedRect(cr, 28, 28, 456, 456, 92);
  cairo_pattern_t* plate = cairo_pattern_create_linear(0, 28, 0, 484);
  cairo_pattern_add_color_stop_rgb(plate, 0, 0.2, 0.24, 0.56);
  cairo_pattern_add_color_stop_rgb(plate, 1, 0.04, 0.05, 0.17);
  cairo_set_source(cr, plate);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(plate);
  cairo_set_line_width(cr, 14);
  SetColor(cr, kGold);
  cairo_stroke(cr);
  // The grid well and its cells.
  RoundedRect(cr, 76, 76, 360, 360, 40);
  SetColor(cr, Hex(0x05060E), 0.7);
  cairo_fill(cr);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 2; ++col) {
      RoundedRect(cr, 92 + col * 168, 92 + row * 168, 160, 160, 24);
      SetColor(cr, Hex((row + col) % 2 ? 0x303860 : 0x242C50), 0.55);
      cairo_fill(cr);
    }
  // Yellow, red, green and light blue: apart in lightness as well as hue.
  constexpr int kColours[2][2] = {{0, 2}, {1, 5}};
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 2; ++col)
      DrawGem(cr, 172 + col * 168, 172 + row * 168, 74, PieceColor(kColours[row][col]), 0, -1, 0,
              kColours[row][col]);
  // A glint on the first gem, as the pieces at rest twinkle.
  cairo_save(cr);
  cairo_translate(cr, 140, 136);
  StarPath(cr, 0, 0, 30, 6, 4, 0);
  SetColor(cr, Hex(0xFFFFFF), 0.9);
  cairo_fill(cr);
  cairo_restore(cr);
}


// A ball with a dark rim, a lit body and one highlight: what a gem still reads as at 5 px.
void DrawSmallGem(cairo_t* cr, double cx, double cy, double r, Rgb base) {
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  SetColor(cr, Darken(PieceShadow(base), 0.5));
  cairo_fill(cr);
  const double body = r - 1;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - 0.35 * body, cy - 0.4 * body, 0, cx, cy, body);
  const Rgb hi = Lighten(base, 0.5), lo = Mix(base, PieceShadow(base), 0.6);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.6, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_arc(cr, cx, cy, body, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_arc(cr, cx - 0.35 * body, cy - 0.38 * body, std::max(0.8, 0.28 * body), 0, 2 * M_PI);
  SetColor(cr, Hex(0xFFFFFF), 0.85);
  cairo_fill(cr);
}

// A gold launcher on each side pointing in, as the board's ring of launchers does.
void DrawSmallLaunchers(cairo_t* cr, double size, double depth, double half_width) {
  const double mid = size / 2, edge = 2;
  for (int side = 0; side < 4; ++side) {
    cairo_save(cr);
    cairo_translate(cr, mid, mid);
    cairo_rotate(cr, side * M_PI / 2);
    cairo_move_to(cr, -half_width, -mid + edge);
    cairo_line_to(cr, half_width, -mid + edge);
    cairo_line_to(cr, 0, -mid + edge + depth);
    cairo_close_path(cr);
    cairo_restore(cr);
  }
  SetColor(cr, Lighten(kGold, 0.15));
  cairo_fill(cr);
}

void DrawSmallIcon(cairo_t* cr, int size) {
  const double s = size;
  // The plate on whole pixels: its 1 px gold edge stays one crisp line.
  RoundedRect(cr, 0.5, 0.5, s - 1, s - 1, s * 0.2);
  cairo_pattern_t* plate = cairo_pattern_create_linear(0, 0, 0, s);
  cairo_pattern_add_color_stop_rgb(plate, 0, 0.22, 0.27, 0.6);
  cairo_pattern_add_color_stop_rgb(plate, 1, 0.05, 0.06, 0.2);
  cairo_set_source(cr, plate);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(plate);
  cairo_set_line_width(cr, 1);
  SetColor(cr, kGold);
  cairo_stroke(cr);
  if (size < 32) {
    // One yellow gem, as big as the plate allows; the launchers where there is room.
    if (size >= 22) DrawSmallLaunchers(cr, s, 3, 3);
    DrawSmallGem(cr, s / 2, s / 2, size >= 22 ? s * 0.3 : s * 0.34, PieceColor(0));
    return;
  }
  // Four gems of colours far apart in lightness, on cells of whole pixels.
  DrawSmallLaunchers(cr, s, 3, 3.5);
  constexpr int kColours[2][2] = {{0, 2}, {1, 5}};
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 2; ++col)
      DrawSmallGem(cr, 10.5 + col * 11, 10.5 + row * 11, 5, PieceColor(kColours[row][col]));
}

void WritePng(const Surface& s, const std::filesystem::path& path) {
  cairo_surface_flush(s.surface());
  if (cairo_surface_write_to_png(s.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path IconDir(const std::string& out_dir, const std::string& size_dir) {
  const std::filesystem::path dir = std::filesystem::path(out_dir) / "icons/hicolor" / size_dir / "apps";
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

void PaintIcons(const std::string& out_dir) {
  for (int size : kIconSizes) {
    const std::string edge = std::to_string(size);
    Surface s(size, size, 1);
    cairo_scale(s.cr(), size / kGrid, size / kGrid);
    DrawIcon(s.cr());
    WritePng(s, IconDir(out_dir, edge + "x" + edge) / "flumox.png");
  }
  for (int size : kSmallIconSizes) {
    const std::string edge = std::to_string(size);
    Surface s(size, size);
    DrawSmallIcon(s.cr(), size);
    WritePng(s, IconDir(out_dir, edge + "x" + edge) / "flumox.png");
  }
  const std::string svg = (IconDir(out_dir, "scalable") / "flumox.svg").string();
  cairo_surface_t* surface = cairo_svg_surface_create(svg.c_str(), kGrid, kGrid);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);  // icon themes measure in pixels
  cairo_t* cr = cairo_create(surface);
  DrawIcon(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + svg);
}

}  // namespace art
