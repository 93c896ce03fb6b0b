// SPDX-License-Identifier: GPL-3.0-or-later
// Scratch files for the SDL backend tests: a temporary directory, test images and sounds.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace flumox::testing {

// Creates a fresh, uniquely named directory under the system temporary path and deletes it with
// everything in it on destruction; copying is deleted so only one object ever removes a given
// directory.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the trailing XXXXXX in place, which is why the pattern is a mutable
    // string passed through data(); on failure the test is marked failed but construction goes on.
    std::string pattern = (std::filesystem::temp_directory_path() / "flumox-sdl-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload reports removal errors into ec instead of throwing, so the
    // destructor never throws.
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Joins a name onto the directory; `dir / ""` gives the directory itself with a trailing
  // separator.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Writes ARGB pixels, row by row, as a PNG with alpha.
inline void WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  for (int y = 0; y < height; ++y) {
    // Rows are addressed through pitch because a surface row may be longer than width * 4 bytes;
    // argb is read row-major and must hold width * height values.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) row[x] = argb[y * width + x];
  }
  ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
}

// A PNG read back as ARGB pixels.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
      ADD_FAILURE() << IMG_GetError();
      return;
    }
    // Converting to ARGB8888 makes At return pixels in the layout WritePng writes, whatever format
    // the file decoded to.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    width_ = argb->w;
    height_ = argb->h;
    for (int y = 0; y < height_; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
      pixels_.insert(pixels_.end(), row, row + width_);
    }
    SDL_FreeSurface(argb);
  }
  int width() const { return width_; }
  int height() const { return height_; }
  // vector::at throws on an index past the end, but an x beyond the width runs into the next row
  // instead.
  uint32_t At(int x, int y) const { return pixels_.at(static_cast<size_t>(y * width_ + x)); }

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

// A mono 16-bit PCM WAV of a square wave lasting `millis`.
inline void WriteWav(const std::string& path, int millis) {
  constexpr uint32_t kRate = 22050;
  // Integer division truncates: 50 ms gives 22050 * 50 / 1000 = 1102 samples, 2204 data bytes.
  const uint32_t samples = kRate * static_cast<uint32_t>(millis) / 1000;
  const uint32_t dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size counts all bytes after its own 8-byte header: 4 for "WAVE", 24 for the fmt
  // chunk, 8 for the data header, then the samples.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  // The sign flips every 25 samples, a 50-sample period (441 Hz at 22050 Hz); -8000 is stored as
  // its two's-complement bits.
  for (uint32_t i = 0; i < samples; ++i) u16((i / 25) % 2 == 0 ? 8000 : static_cast<uint16_t>(-8000));
}

}  // namespace flumox::testing
