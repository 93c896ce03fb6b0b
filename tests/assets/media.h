// SPDX-License-Identifier: GPL-3.0-or-later
// Readers for the generated media: PNG pixels, JPEG size, WAV samples.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace media {

std::string ImagePath(const std::string& name);
std::string SoundPath(const std::string& name);

struct Rect {
  int x0, y0, x1, y1;  // [x0, x1) x [y0, y1)
};

// A decoded PNG; empty (width 0) when the file is missing or unreadable.
class Png {
 public:
  explicit Png(const std::string& path);
  ~Png();
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  uint8_t Alpha(int x, int y) const;
  // Straight RGB of an opaque pixel.
  uint32_t Argb(int x, int y) const;
  // Number of pixels with any alpha inside r.
  int Ink(Rect r) const;
  // Bounding box of the ink inside r; x1 == x0 when there is none.
  Rect InkBox(Rect r) const;

 private:
  cairo_surface_t* surface_ = nullptr;
  int width_ = 0, height_ = 0;
};

struct Jpeg {
  bool ok = false;
  int width = 0, height = 0, components = 0;
};
Jpeg ReadJpeg(const std::string& path);

struct Wav {
  bool ok = false;
  std::string error;
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
  double Seconds() const { return rate ? static_cast<double>(samples.size()) / channels / rate : 0; }
};
Wav ReadWav(const std::string& path);

}  // namespace media
