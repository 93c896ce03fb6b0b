// SPDX-License-Identifier: GPL-3.0-or-later
// The render device's art: read at the frame's scale, made into textures when first drawn
// above scale 1, and let go when not drawn for a while.
#include "platform/sdl/sdl_art_store.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace flumox {

namespace {

// Larger art is let go once it has not been drawn for this many frames (checked now and then).
constexpr int64_t kIdleFrames = 3 * 61;
constexpr int64_t kIdleCheckEvery = 61;

// A bit for each fully opaque pixel of ARGB art, row by row.
std::vector<uint64_t> OpaqueBits(SDL_Surface* surface, int& words) {
  words = (surface->w + 63) / 64;
  std::vector<uint64_t> bits(static_cast<size_t>(words) * static_cast<size_t>(surface->h));
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    uint64_t* line = bits.data() + static_cast<size_t>(y) * static_cast<size_t>(words);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] >> 24) == SDL_ALPHA_OPAQUE) line[x / 64] |= uint64_t{1} << (x % 64);
  }
  SDL_UnlockSurface(surface);
  return bits;
}

void MakeKeyTransparent(SDL_Surface* surface, uint32_t colorKey) {
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    std::replace(row, row + surface->w, colorKey, uint32_t{0});
  }
  SDL_UnlockSurface(surface);
}

}  // namespace

int Scaled(int size, double scale) { return static_cast<int>(std::lround(size * scale)); }

// Each output pixel takes the source pixels it covers, weighted by how much of each it covers.
SurfacePtr Resample(SDL_Surface* from, int w, int h) {
  SurfacePtr made(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kArtFormat));
  SDL_Surface* to = made.get();
  if (to == nullptr) return made;
  const double sx = static_cast<double>(from->w) / w, sy = static_cast<double>(from->h) / h;
  struct Span {
    int first = 0;
    std::vector<double> weights;
  };
  auto spans = [](int outSize, int inSize, double step) {
    std::vector<Span> out(static_cast<size_t>(outSize));
    for (int o = 0; o < outSize; ++o) {
      const double a = o * step, b = std::min<double>(inSize, (o + 1) * step);
      Span& span = out[static_cast<size_t>(o)];
      span.first = static_cast<int>(std::floor(a));
      for (int i = span.first; i < b; ++i) span.weights.push_back(std::min<double>(i + 1, b) - std::max<double>(i, a));
    }
    return out;
  };
  const std::vector<Span> cols = spans(w, from->w, sx), rows = spans(h, from->h, sy);
  SDL_LockSurface(from);
  SDL_LockSurface(to);
  std::vector<double> line(static_cast<size_t>(from->w) * 4);
  for (int y = 0; y < h; ++y) {
    const Span& row = rows[static_cast<size_t>(y)];
    std::fill(line.begin(), line.end(), 0.0);
    for (size_t k = 0; k < row.weights.size(); ++k) {
      const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                         (row.first + static_cast<int>(k)) * from->pitch);
      for (int x = 0; x < from->w; ++x) {
        const uint32_t p = in[x];
        const double a = (p >> 24) / 255.0, wt = row.weights[k];
        double* acc = &line[static_cast<size_t>(x) * 4];
        acc[0] += wt * (p >> 24);
        acc[1] += wt * a * ((p >> 16) & 0xFF);
        acc[2] += wt * a * ((p >> 8) & 0xFF);
        acc[3] += wt * a * (p & 0xFF);
      }
    }
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + y * to->pitch);
    for (int x = 0; x < w; ++x) {
      const Span& col = cols[static_cast<size_t>(x)];
      double acc[4] = {0, 0, 0, 0}, total = 0;
      for (size_t k = 0; k < col.weights.size(); ++k) {
        const double* in = &line[static_cast<size_t>(col.first + static_cast<int>(k)) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += col.weights[k] * in[c];
        total += col.weights[k];
      }
      const double area = total * [&] {
        double t = 0;
        for (double v : row.weights) t += v;
        return t;
      }();
      const double alpha = acc[0] / area;
      auto channel = [&](double v) {
        return alpha <= 0 ? 0u : static_cast<uint32_t>(std::clamp(std::lround(v / area / (alpha / 255.0)), 0L, 255L));
      };
      out[x] = static_cast<uint32_t>(std::clamp(std::lround(alpha), 0L, 255L)) << 24 | channel(acc[1]) << 16 |
               channel(acc[2]) << 8 | channel(acc[3]);
    }
  }
  SDL_UnlockSurface(to);
  SDL_UnlockSurface(from);
  return made;
}

bool ArtImage::OpaqueOver(int x, int y, int width, int height) const {
  if (opaque.empty() || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > w || y + height > h) return false;
  if (allOpaque) return true;
  for (int row = y; row < y + height; ++row) {
    const uint64_t* line = opaque.data() + static_cast<size_t>(row) * static_cast<size_t>(opaqueWords);
    for (int from = x, end = x + width; from < end;) {
      const int bit = from % 64, n = std::min(64 - bit, end - from);
      const uint64_t mask = (n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1) << bit;
      if ((line[from / 64] & mask) != mask) return false;
      from += n;
    }
  }
  return true;
}

std::pair<std::string, double> ArtStore::ArtFor(const std::string& path, double scale) {
  if (scale == 1) return {path, 1};
  namespace fs = std::filesystem;
  const fs::path file(path);
  std::error_code ec;
  double best = 1, largest = 1;
  for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 2 || name.back() != 'x' || !entry.is_directory(ec)) continue;
    char* end = nullptr;
    const double art = std::strtod(name.c_str(), &end);
    if (end != name.c_str() + name.size() - 1 || !(art > 1) || !fs::exists(entry.path() / file.filename(), ec)) continue;
    largest = std::max(largest, art);
    if (art >= scale - 1e-9 && (best < scale - 1e-9 || art < best)) best = art;
  }
  if (best < scale - 1e-9) best = largest;
  if (best == 1) return {path, 1};
  char folder[32];
  std::snprintf(folder, sizeof folder, "%gx", best);
  return {(file.parent_path() / folder / file.filename()).string(), best};
}

bool ArtStore::Fail(std::string text) {
  error_ = std::move(text);
  return false;
}

void ArtStore::SetScale(double scale) { scale_ = scale; }

void ArtStore::SetRenderer(SDL_Renderer* renderer) {
  if (renderer == nullptr)
    for (auto* images : {&textures_, &surfaces_})
      for (auto& [id, image] : *images) image.texture.reset();
  renderer_ = renderer;
}

// The art drawn for the store's scale: the colour key applies to the art as drawn, before
// art of another scale is brought to this one.
SurfacePtr ArtStore::LoadPixels(const std::string& path, std::optional<uint32_t> colorKey) {
  const auto [file, artScale] = ArtFor(path, scale_);
  const SurfacePtr loaded(IMG_Load(file.c_str()));
  if (loaded == nullptr) {
    Fail(path + ": " + IMG_GetError());
    return nullptr;
  }
  SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), kArtFormat, 0));
  if (converted == nullptr) {
    Fail(path + ": " + SDL_GetError());
    return nullptr;
  }
  if (colorKey) MakeKeyTransparent(converted.get(), *colorKey);
  if (artScale == scale_) return converted;
  const int w = Scaled(static_cast<int>(std::lround(converted->w / artScale)), scale_);
  const int h = Scaled(static_cast<int>(std::lround(converted->h / artScale)), scale_);
  SurfacePtr resampled = Resample(converted.get(), std::max(1, w), std::max(1, h));
  if (resampled == nullptr) Fail(path + ": " + SDL_GetError());
  return resampled;
}

// The pixels are read, measured for what they hide, made into a texture and let go: the
// software renderer's texture is itself pixels in memory.
bool ArtStore::Upload(ArtImage& image) {
  const SurfacePtr pixels = LoadPixels(image.path, image.colorKey);
  if (pixels == nullptr) return false;
  image.w = pixels->w;
  image.h = pixels->h;
  image.opaque = OpaqueBits(pixels.get(), image.opaqueWords);
  image.allOpaque = false;
  image.allOpaque = image.OpaqueOver(0, 0, image.w, image.h);
  image.texture.reset(SDL_CreateTextureFromSurface(renderer_, pixels.get()));
  if (image.texture == nullptr) return Fail(SDL_GetError());
  SDL_SetTextureBlendMode(image.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(image.texture.get(), SDL_ScaleModeNearest);
  return true;
}

// Larger art is read when it is first drawn: at scale 3 every picture holds nine times the
// pixels, and most of them (other screens, other modes, the lit buttons) are not shown at
// once, or at all in a whole game.
bool ArtStore::Realize(ArtImage& image) {
  if (image.texture != nullptr) return true;
  if (image.unreadable || renderer_ == nullptr) return false;
  if (Upload(image)) return true;
  image.unreadable = true;  // not read again every frame
  return false;
}

bool ArtStore::UploadAll() {
  if (scale_ != 1) {
    for (auto* images : {&textures_, &surfaces_})
      for (auto& [id, image] : *images) image.unreadable = false;
    return true;
  }
  bool ok = true;
  for (auto& [id, image] : textures_) ok = Upload(image) && ok;
  for (auto& [id, image] : surfaces_) ok = Upload(image) && ok;
  return ok;
}

int32_t ArtStore::Add(Shelf s, int32_t id, const std::string& path, std::optional<uint32_t> colorKey) {
  if (renderer_ == nullptr) {
    Fail("no device");
    return 0;
  }
  ArtImage image;
  image.path = path;
  image.colorKey = colorKey;
  if (scale_ != 1) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ArtFor(path, scale_).first, ec)) {
      Fail(path + ": no such file");
      return 0;
    }
  } else if (!Upload(image)) {
    return 0;
  }
  image.id = id;
  shelf(s)[id] = std::move(image);
  return id;
}

void ArtStore::Drop(Shelf s, int32_t id) { shelf(s).erase(id); }

ArtImage* ArtStore::Find(Shelf s, int32_t id) {
  const auto it = shelf(s).find(id);
  return it == shelf(s).end() ? nullptr : &it->second;
}

// Larger art not drawn for a while is let go, and read again when it is next drawn: the
// pictures of the screens left behind would otherwise add up to several times the frame.
bool ArtStore::ForgetIdleArt() {
  if (scale_ == 1 || ++presents_ % kIdleCheckEvery != 0) return false;
  bool forgot = false;
  for (auto* images : {&textures_, &surfaces_})
    for (auto& [id, image] : *images) {
      if (image.texture == nullptr || presents_ - image.lastDrawn < kIdleFrames) continue;
      image.texture.reset();
      image.opaque = {};
      forgot = true;
    }
  return forgot;
}

}  // namespace flumox
