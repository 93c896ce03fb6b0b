// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the finished pictures to Images/ and lays out the contact sheet.
#include "output.h"

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace art {

namespace {

// Opaque pure black vanishes under key A, so such pixels are lifted to a near-black.
void LiftPureBlack(cairo_surface_t* s) {
  // Flush before touching the raw pixels, and mark them dirty afterwards so cairo sees the change.
  // In native-endian ARGB32, 0xFF000000 is exactly opaque black. Only that value becomes
  // 0xFF101010; translucent black is left alone.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x)
      if (row[x] == 0xFF000000u) row[x] = 0xFF101010u;
  }
  cairo_surface_mark_dirty(s);
}

}  // namespace

// Output owns the pixel copies kept by Remember and releases them together.
Output::~Output() {
  for (auto& w : written_) cairo_surface_destroy(w.image);
}

// The copy lets the caller reuse or drop its Surface while the sheet still has the picture. Rows
// are copied one at a time with width*4 bytes, so stride padding on either side does not matter. A
// scaled picture is kept at its full output size.
void Output::Remember(const std::string& name, Surface& s, int cols, int rows) {
  // Pixel for pixel, whatever the picture's scale.
  cairo_surface_flush(s.surface());
  cairo_surface_t* copy =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.width(), s.height());
  const int from_stride = cairo_image_surface_get_stride(s.surface());
  const int to_stride = cairo_image_surface_get_stride(copy);
  const unsigned char* from = cairo_image_surface_get_data(s.surface());
  unsigned char* to = cairo_image_surface_get_data(copy);
  for (int y = 0; y < s.height(); ++y)
    std::memcpy(to + y * to_stride, from + y * from_stride, static_cast<size_t>(s.width()) * 4);
  cairo_surface_mark_dirty(copy);
  written_.push_back({name, cols, rows, copy});
}

void Output::Png(const std::string& name, Surface& s, Key key, int cols, int rows) {
  cairo_surface_flush(s.surface());
  // The lift changes the caller's Surface itself. The PNG and the remembered copy both get the
  // lifted pixels.
  if (key == Key::A) LiftPureBlack(s.surface());
  std::string path = dir_ + "/" + name;
  if (cairo_surface_write_to_png(s.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path);
  Remember(name, s, cols, rows);
}

void Output::Jpeg(const std::string& name, Surface& s, int quality) {
  std::string path = dir_ + "/" + name;
  WriteJpeg(s.surface(), path, quality);
  // A JPEG is recorded as a single frame, and no key lift is applied to it.
  Remember(name, s, 1, 1);
}

void WriteJpeg(cairo_surface_t* surface, const std::string& path, int quality) {
  cairo_surface_flush(surface);
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);

  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  cinfo.dct_method = JDCT_ISLOW;  // the exact integer transform: same bytes everywhere
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    // Each cairo pixel is read as a uint32 and split by shifts into R, G, B, so byte order does
    // not matter. Alpha is dropped, and the colour bytes are taken as stored, premultiplied.
    const auto* src = reinterpret_cast<const uint32_t*>(data + cinfo.next_scanline * stride);
    for (int x = 0; x < w; ++x) {
      row[x * 3 + 0] = (src[x] >> 16) & 0xFF;
      row[x * 3 + 1] = (src[x] >> 8) & 0xFF;
      row[x * 3 + 2] = src[x] & 0xFF;
    }
    JSAMPROW rows[1] = {row.data()};
    // Each call writes one row and advances next_scanline, which ends the loop after the last row.
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // A failed close can mean buffered bytes never reached the file, so it is reported like a failed
  // open.
  if (std::fclose(f) != 0) throw std::runtime_error("cannot write " + path);
}

void WriteContactSheet(const std::vector<Written>& images, const std::string& path) {
  constexpr int kSheetWidth = 2200, kPad = 14, kLabel = 18;
  // Shelf packing in the order written: readable, and stable from run to run.
  struct Place { int x, y; };
  std::vector<Place> places;
  // Shelf packing example: a 300-wide image at x=14 fits because 14+300+14 ≤ 2200, and the next
  // one starts at 328. Narrow images still take 150 columns so their label has room. Each shelf is
  // as tall as its tallest image plus the 18-pixel label strip.
  int x = kPad, y = kPad, shelf = 0;
  for (const auto& img : images) {
    int w = cairo_image_surface_get_width(img.image), h = cairo_image_surface_get_height(img.image);
    if (x + w + kPad > kSheetWidth) {
      x = kPad;
      y += shelf + kPad;
      shelf = 0;
    }
    places.push_back({x, y});
    x += std::max(w, 150) + kPad;
    shelf = std::max(shelf, h + kLabel);
  }
  // The sheet ends at the bottom of the last shelf plus padding.
  int height = y + shelf + kPad;

  Surface sheet(kSheetWidth, height, 1);
  cairo_t* cr = sheet.cr();
  SetColor(cr, Hex(0x30343C));
  cairo_paint(cr);
  for (size_t i = 0; i < images.size(); ++i) {
    const auto& img = images[i];
    int w = cairo_image_surface_get_width(img.image), h = cairo_image_surface_get_height(img.image);
    int px = places[i].x, py = places[i].y + kLabel;
    TextStyle label;
    label.face = Face::Sans;
    label.size = 12;
    label.bottom = Hex(0xFFFFFF);
    double tw = TextWidth(cr, img.name, label);
    // Centring at px + tw/2 makes the label start at the image's left edge, within the strip above
    // it.
    DrawText(cr, img.name, px + tw / 2, places[i].y + 8, label);
    // Checkerboard so that transparent parts show as such.
    for (int cy = 0; cy < h; cy += 8)
      for (int cx = 0; cx < w; cx += 8) {
        // The 8-pixel squares alternate by the parity of their column plus row. The min() calls
        // cut the last squares to the image edge.
        SetColor(cr, ((cx / 8 + cy / 8) % 2) ? Hex(0x9A9A9A) : Hex(0x6A6A6A));
        cairo_rectangle(cr, px + cx, py + cy, std::min(8, w - cx), std::min(8, h - cy));
        cairo_fill(cr);
      }
    cairo_set_source_surface(cr, img.image, px, py);
    cairo_paint(cr);
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0xFF40C0), 0.8);
    // The frame grid for a 256-wide image with 4 columns gets lines at 0.5, 64.5, 128.5, 192.5 and
    // 255.5. The half pixel keeps each line on one pixel, and the last line is pulled in by one so
    // it stays inside the image.
    double fw = static_cast<double>(w) / img.cols, fh = static_cast<double>(h) / img.rows;
    for (int c = 0; c <= img.cols; ++c) {
      cairo_move_to(cr, px + c * fw + 0.5 - (c == img.cols ? 1 : 0), py);
      cairo_rel_line_to(cr, 0, h);
    }
    for (int r = 0; r <= img.rows; ++r) {
      cairo_move_to(cr, px, py + r * fh + 0.5 - (r == img.rows ? 1 : 0));
      cairo_rel_line_to(cr, w, 0);
    }
    cairo_stroke(cr);
  }
  // The flush makes all drawing land in the pixels before the PNG is written.
  cairo_surface_flush(sheet.surface());
  if (cairo_surface_write_to_png(sheet.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path);
}

}  // namespace art
