// SPDX-License-Identifier: GPL-3.0-or-later
// Readers for the generated media: PNG pixels, JPEG size, WAV samples.
#include "media.h"

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace media {

// Joins FLUMOX_MEDIA_DIR with the Images folder and the given name; nothing checks that the file
// exists, so a missing name only shows later as an unreadable picture.
std::string ImagePath(const std::string& name) { return std::string(FLUMOX_MEDIA_DIR) + "/Images/" + name; }
std::string SoundPath(const std::string& name) { return std::string(FLUMOX_MEDIA_DIR) + "/Sounds/" + name; }

// On a failed load the early return leaves width_ and height_ at 0, which is how callers tell
// failure (width() == 0); surface_ still holds cairo's error surface, so the destructor must still
// destroy it.
Png::Png(const std::string& path) {
  surface_ = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return;
  // Work in one known format whatever the file held.
  int w = cairo_image_surface_get_width(surface_), h = cairo_image_surface_get_height(surface_);
  // Redrawing onto a fresh ARGB32 surface means Argb can always read four bytes per pixel with
  // alpha in the top byte, whatever format the PNG decoded to.
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(argb);
  cairo_set_source_surface(cr, surface_, 0, 0);
  // SOURCE replaces the blank destination instead of blending over it, so each pixel's alpha is
  // copied unchanged.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface_);
  surface_ = argb;
  // Flushed so that direct reads of the pixel data in Argb see everything cairo drew.
  cairo_surface_flush(surface_);
  width_ = w;
  height_ = h;
}

Png::~Png() { cairo_surface_destroy(surface_); }

// In cairo's native-endian ARGB32 word, alpha is bits 24 to 31.
uint8_t Png::Alpha(int x, int y) const { return Argb(x, y) >> 24; }

uint32_t Png::Argb(int x, int y) const {
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  // There is no bounds check: callers keep 0 <= x < width() and 0 <= y < height(). The word is
  // cairo's premultiplied ARGB32, which equals the straight colour only where alpha is 255.
  return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
}

// The rectangle is clipped to the image first. For example, r = {-5, -5, 2, 2} scans x and y in
// 0..1, which is four pixels; an empty image yields 0.
int Png::Ink(Rect r) const {
  int n = 0;
  for (int y = std::max(0, r.y0); y < std::min(height_, r.y1); ++y)
    for (int x = std::max(0, r.x0); x < std::min(width_, r.x1); ++x) n += Alpha(x, y) != 0;
  return n;
}

Rect Png::InkBox(Rect r) const {
  // The box starts inside out (x0 at r.x1, x1 at r.x0), so the first inked pixel sets all four
  // sides. A single ink pixel at (3, 4) gives {3, 4, 4, 5}.
  Rect box{r.x1, r.y1, r.x0, r.y0};
  for (int y = std::max(0, r.y0); y < std::min(height_, r.y1); ++y)
    for (int x = std::max(0, r.x0); x < std::min(width_, r.x1); ++x)
      if (Alpha(x, y)) {
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x + 1);
        box.y1 = std::max(box.y1, y + 1);
      }
  // With no ink x1 is still <= x0, and the result collapses to a zero-size box at r's top-left
  // corner.
  if (box.x1 <= box.x0) return {r.x0, r.y0, r.x0, r.y0};
  return box;
}

namespace {
// mgr comes first so that the jpeg_error_mgr pointer libjpeg hands back in cinfo->err can be cast
// to the whole struct to reach jump.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};
// Takes the place of libjpeg's error_exit, which would not return. It longjmps to the setjmp in
// ReadJpeg instead.
void OnJpegError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }
}  // namespace

Jpeg ReadJpeg(const std::string& path) {
  Jpeg out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnJpegError;
  // setjmp returns nonzero only when OnJpegError jumps back here; the decoder and file are then
  // released and a Jpeg with ok false is returned.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return Jpeg{};
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  // A single row buffer of width × components bytes. Every scanline is decoded into it and thrown
  // away, because only the size is reported; decoding the whole image is what surfaces a corrupt
  // body as an error.
  std::vector<unsigned char> row(cinfo.output_width * cinfo.output_components);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
  }
  // Filled only after the last scanline, so any error while decoding still returns ok false.
  out = {true, static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
         cinfo.output_components};
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return out;
}

Wav ReadWav(const std::string& path) {
  Wav wav;
  std::ifstream f(path, std::ios::binary);
  // Reads the whole file; a missing file gives an empty buffer, which the size check below
  // rejects.
  std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // memcpy reads in host byte order. WAV fields are little-endian, so the values come out right on
  // little-endian hosts.
  auto u32 = [&](size_t at) { uint32_t v; std::memcpy(&v, b.data() + at, 4); return v; };
  auto u16 = [&](size_t at) { uint16_t v; std::memcpy(&v, b.data() + at, 2); return v; };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
    wav.error = "not a RIFF WAVE file";
    return wav;
  }
  // The RIFF size counts every byte after the 8-byte header: a 1000-byte file must say 992, so
  // trailing or missing bytes fail.
  if (u32(4) != b.size() - 8) {
    wav.error = "RIFF size does not match the file";
    return wav;
  }
  bool have_fmt = false;
  // Walks the chunks (4-byte id, 4-byte size, then the body) and stops when fewer than 8 bytes
  // remain for a header.
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = u32(at + 4);
    size_t body = at + 8;
    if (body + size > b.size()) {
      wav.error = "chunk runs past the end";
      return wav;
    }
    // At least 16 bytes are needed for the fields read here: format at 0, channels at 2, rate at
    // 4, bits at 14. Any extension bytes are skipped with the chunk.
    if (!std::memcmp(b.data() + at, "fmt ", 4) && size >= 16) {
      wav.format = u16(body);
      wav.channels = u16(body + 2);
      wav.rate = static_cast<int>(u32(body + 4));
      wav.bits = u16(body + 14);
      have_fmt = true;
    } else if (!std::memcmp(b.data() + at, "data", 4)) {
      if (!have_fmt) {
        wav.error = "data before fmt";
        return wav;
      }
      // Always decodes 16-bit signed pairs, whatever bits says; an odd trailing byte is dropped.
      // The first data chunk ends the walk, so later chunks are never read.
      for (size_t i = body; i + 1 < body + size; i += 2) wav.samples.push_back(static_cast<int16_t>(u16(i)));
      wav.ok = true;
      return wav;
    }
    // Chunk bodies are padded to an even length: a size of 3 advances 12 bytes from the header.
    at = body + size + (size & 1);
  }
  wav.error = "no data chunk";
  return wav;
}

}  // namespace media
