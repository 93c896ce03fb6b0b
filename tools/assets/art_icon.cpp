// The application icon in the hicolor theme's sizes: four gems on the board's dark plate.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "art.h"

namespace art {

namespace {

constexpr int kIconSizes[] = {48, 64, 128, 256, 512};
// Drawn on a 512 grid and scaled, so every size is the same picture.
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

}  // namespace

void PaintIcons(const std::string& out_dir) {
  namespace fs = std::filesystem;
  for (int size : kIconSizes) {
    const std::string edge = std::to_string(size);
    const fs::path dir = fs::path(out_dir) / "icons/hicolor" / (edge + "x" + edge) / "apps";
    fs::create_directories(dir);
    Surface s(size, size, 1);
    cairo_scale(s.cr(), size / kGrid, size / kGrid);
    DrawIcon(s.cr());
    const std::string path = (dir / "flumox.png").string();
    cairo_surface_flush(s.surface());
    if (cairo_surface_write_to_png(s.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace art
