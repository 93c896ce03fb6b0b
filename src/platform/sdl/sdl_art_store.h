// SPDX-License-Identifier: GPL-3.0-or-later
// The render device's art: each image read at the frame's scale (from larger art brought down
// where there is none of that scale), its copy on the renderer, and which art is let go.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_owners.h"

namespace flumox {

// The pixel format art is kept in.
inline constexpr Uint32 kArtFormat = SDL_PIXELFORMAT_ARGB8888;

int Scaled(int size, double scale);

// Area-averaged resampling of ARGB art to another size, over premultiplied colour so the
// transparent pixels around a shape lend it no dark fringe.
SurfacePtr Resample(SDL_Surface* from, int w, int h);

// An image and its copy on the renderer. The texture is itself pixels in memory that no
// reset loses, so the file is read again only when the scale changes or the art was let go.
struct ArtImage {
  int32_t id = 0;
  std::string path;
  std::optional<uint32_t> colorKey;
  int w = 0, h = 0;
  TexturePtr texture;
  bool unreadable = false;  // its art could not be read at this scale
  int64_t lastDrawn = 0;    // the present it was last set for
  // Its fully opaque pixels, a bit each, row by row: a copy of them hides what lies under.
  std::vector<uint64_t> opaque;
  int opaqueWords = 0;  // words a row
  bool allOpaque = false;
  bool OpaqueOver(int x, int y, int w, int h) const;
};

// Textures and surfaces alike are kept as images; ids are given by the device.
class ArtStore {
 public:
  enum class Shelf : uint8_t { Textures, Surfaces };
  // Failures are written to `error`, the device's.
  explicit ArtStore(std::string& error) : error_(error) {}

  // The image file drawn for `path` at `scale`: the one in the nearest folder of larger art
  // ("<S>x" beside it), else the largest there is, else the file itself; and that art's scale.
  static std::pair<std::string, double> ArtFor(const std::string& path, double scale);

  double scale() const { return scale_; }
  // Art of the old scale is read again at the new one.
  void SetScale(double scale);
  // The renderer that textures are made on (none: every texture is let go).
  void SetRenderer(SDL_Renderer* renderer);

  // At scale 1 the image is read at once; above it only checked for, and read when first
  // drawn. 0 (with the error) when it cannot be had.
  int32_t Add(Shelf shelf, int32_t id, const std::string& path, std::optional<uint32_t> colorKey);
  void Drop(Shelf shelf, int32_t id);
  ArtImage* Find(Shelf shelf, int32_t id);
  // Makes the image's texture if it has none; false when it cannot be read at this scale.
  bool Realize(ArtImage& image);
  // Drawn in the present being made: not let go for a while.
  void NoteDrawn(ArtImage& image) const { image.lastDrawn = presents_; }
  // After a device is made: every image read anew (at scale 1) or allowed to be tried again.
  bool UploadAll();
  // Counts a present; true when art was let go (what each draw hides may have changed).
  bool ForgetIdleArt();

 private:
  std::map<int32_t, ArtImage>& shelf(Shelf s) { return s == Shelf::Textures ? textures_ : surfaces_; }
  SurfacePtr LoadPixels(const std::string& path, std::optional<uint32_t> colorKey);
  bool Upload(ArtImage& image);
  bool Fail(std::string text);

  std::string& error_;
  SDL_Renderer* renderer_ = nullptr;
  double scale_ = 1;
  int64_t presents_ = 0;
  std::map<int32_t, ArtImage> textures_, surfaces_;
};

}  // namespace flumox
