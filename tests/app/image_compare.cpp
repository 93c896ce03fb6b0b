// SPDX-License-Identifier: GPL-3.0-or-later
// Compares pictures for the tests that look at the real game's screen: the peak signal-to-noise
// ratio of two equal areas of two PNG files, and how many colours an area holds.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string_view>

namespace {

using Picture = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Converts to RGB888 so every pixel reads as one 32-bit word. A file that cannot be loaded gives
// an empty pointer, as does a failed conversion.
Picture Load(const char* path) {
  Picture loaded(IMG_Load(path), &SDL_FreeSurface);
  if (!loaded) return Picture(nullptr, &SDL_FreeSurface);
  return Picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0), &SDL_FreeSurface);
}

// Steps to the row by the surface's pitch, not its width, and keeps the low 24 bits holding the
// three colour bytes.
uint32_t At(const SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

// Holds only for an area of positive size lying wholly inside the surface.
bool Inside(const SDL_Surface* s, int x, int y, int w, int h) {
  return x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= s->w && y + h <= s->h;
}

int Usage() {
  std::fprintf(stderr,
               "usage: flumox-image-compare psnr A.png AX AY B.png BX BY W H   (dB; 99 when equal)\n"
               "       flumox-image-compare colours A.png X Y W H\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  // atoi reads anything that is not a number as 0, which the area check then usually rejects
  // through a zero size.
  auto number = [&](int i) { return std::atoi(argv[i]); };
  // psnr needs nine arguments: each file with the area's origin in it, then one shared width and
  // height.
  if (mode == "psnr" && argc == 10) {
    const Picture a = Load(argv[2]), b = Load(argv[5]);
    const int ax = number(3), ay = number(4), bx = number(6), by = number(7), w = number(8), h = number(9);
    if (!a || !b) return std::fprintf(stderr, "cannot read a picture: %s\n", IMG_GetError()), 1;
    if (!Inside(a.get(), ax, ay, w, h) || !Inside(b.get(), bx, by, w, h))
      return std::fprintf(stderr, "the area is not inside both pictures\n"), 1;
    // Sums squared differences of the three colour bytes over every pixel pair.
    double sum = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t p = At(a.get(), ax + x, ay + y), q = At(b.get(), bx + x, by + y);
        for (int shift : {0, 8, 16}) {
          const double d = static_cast<double>((p >> shift) & 0xFF) - static_cast<double>((q >> shift) & 0xFF);
          sum += d * d;
        }
      }
    // Averages over three samples per pixel; an error of 1 gives 10·log10(65025), about 48.13 dB.
    // Equal areas would divide by zero, so 99 is printed instead.
    const double mse = sum / (3.0 * w * h);
    std::printf("%.2f\n", mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse));
    return 0;
  }
  if (mode == "colours" && argc == 7) {
    const Picture a = Load(argv[2]);
    const int x0 = number(3), y0 = number(4), w = number(5), h = number(6);
    if (!a) return std::fprintf(stderr, "cannot read the picture: %s\n", IMG_GetError()), 1;
    if (!Inside(a.get(), x0, y0, w, h)) return std::fprintf(stderr, "the area is not inside the picture\n"), 1;
    // Counts distinct 24-bit colours in the area.
    std::set<uint32_t> colours;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) colours.insert(At(a.get(), x, y));
    std::printf("%zu\n", colours.size());
    return 0;
  }
  return Usage();
}
