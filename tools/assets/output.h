// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the finished pictures to Images/ and remembers them for the contact sheet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "canvas.h"

namespace art {

// How the game loads a file: key A drops opaque pure black, the others keep the alpha.
enum class Key { A, KeepAlpha };

struct Written {
  std::string name;
  int cols = 1, rows = 1;  // frame grid
  cairo_surface_t* image = nullptr;  // a copy, owned by the Output
};

class Output {
 public:
  explicit Output(std::string images_dir) : dir_(std::move(images_dir)) {}
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Saves a PNG; throws std::runtime_error when writing fails.
  void Png(const std::string& name, Surface& s, Key key, int cols = 1, int rows = 1);
  void Jpeg(const std::string& name, Surface& s, int quality);

  const std::vector<Written>& written() const { return written_; }

 private:
  void Remember(const std::string& name, Surface& s, int cols, int rows);
  std::string dir_;
  std::vector<Written> written_;
};

// One PNG with every written picture on a checkerboard, labelled, frame grids drawn.
void WriteContactSheet(const std::vector<Written>& images, const std::string& path);

// Baseline JPEG of an ARGB surface (alpha ignored); throws on failure.
void WriteJpeg(cairo_surface_t* surface, const std::string& path, int quality);

}  // namespace art
