// SPDX-License-Identifier: GPL-3.0-or-later
// How the generated pieces look to other eyes: colour-vision simulations, CIELAB, contrast.
#include "vision.h"

#include <algorithm>
#include <cmath>

namespace vision {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), full severity, applied to linear RGB.
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
// Each row gives one output channel as a weighted sum of the linear input R, G and B. SeenLinear
// applies the rows and clamps the results to [0, 1].
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia{{{1.255528, -0.076749, -0.178779},
                              {-0.078411, 0.930809, 0.147602},
                              {0.004733, 0.691367, 0.303900}}};

// sRGB decode: 128 → 0.502 → ((0.502 + 0.055) / 1.055)^2.4 ≈ 0.216 in linear light.
double ToLinear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The inverse of ToLinear, clamped first so out-of-range simulation results still give a byte in
// 0..255; 0.216 maps back to about 128.
int ToByte(double linear) {
  const double l = std::clamp(linear, 0.0, 1.0);
  const double c = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
  return static_cast<int>(std::lround(c * 255));
}

// Reads the low 24 bits as 0xRRGGBB; any top byte is ignored.
std::array<double, 3> Linear(uint32_t rgb) {
  return {ToLinear((rgb >> 16) & 0xFF), ToLinear((rgb >> 8) & 0xFF), ToLinear(rgb & 0xFF)};
}

uint32_t Pack(const std::array<double, 3>& linear) {
  return static_cast<uint32_t>(ToByte(linear[0]) << 16 | ToByte(linear[1]) << 8 | ToByte(linear[2]));
}

// Weights for linear sRGB; linear white (1, 1, 1) gives 1.
double Luminance(const std::array<double, 3>& l) { return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2]; }

std::array<double, 3> SeenLinear(uint32_t rgb, Sight sight) {
  const std::array<double, 3> l = Linear(rgb);
  const Matrix* m = nullptr;
  switch (sight) {
    case Sight::kNormal: return l;
    case Sight::kGreyscale: {
      const double y = Luminance(l);
      return {y, y, y};
    }
    case Sight::kDeuteranopia: m = &kDeuteranopia; break;
    case Sight::kProtanopia: m = &kProtanopia; break;
    case Sight::kTritanopia: m = &kTritanopia; break;
  }
  std::array<double, 3> out{};
  for (int i = 0; i < 3; ++i)
    out[i] = std::clamp((*m)[i][0] * l[0] + (*m)[i][1] * l[1] + (*m)[i][2] * l[2], 0.0, 1.0);
  return out;
}

// The cube root above the threshold and a straight line below it meet at the threshold, so very
// dark colours still get a finite slope.
double LabF(double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; }

}  // namespace

// Any value outside the five enumerators falls through to "?".
const char* Name(Sight sight) {
  switch (sight) {
    case Sight::kNormal: return "normal sight";
    case Sight::kDeuteranopia: return "deuteranopia";
    case Sight::kProtanopia: return "protanopia";
    case Sight::kTritanopia: return "tritanopia";
    case Sight::kGreyscale: return "greyscale";
  }
  return "?";
}

// Linear RGB goes to XYZ, and X and Z are divided by the white point's values (Y is already 1 for
// white), so white comes out as L = 100, a = b = 0.
Lab Seen(uint32_t rgb, Sight sight) {
  const auto [r, g, b] = SeenLinear(rgb, sight);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  return {116 * LabF(y) - 16, 500 * (LabF(x) - LabF(y)), 200 * (LabF(y) - LabF(z))};
}

uint32_t Simulate(uint32_t rgb, Sight sight) { return Pack(SeenLinear(rgb, sight)); }

// Plain Euclidean distance in Lab.
double DeltaE76(Lab x, Lab y) { return std::hypot(x.L - y.L, x.a - y.a, x.b - y.b); }

double RelativeLuminance(uint32_t rgb) { return Luminance(Linear(rgb)); }

// Order of the arguments does not matter. For luminances in [0, 1] the result runs from 1 to 21:
// white against black gives 1.05 / 0.05 = 21.
double ContrastRatio(double luminanceA, double luminanceB) {
  const double hi = std::max(luminanceA, luminanceB), lo = std::min(luminanceA, luminanceB);
  return (hi + 0.05) / (lo + 0.05);
}

// Returns six pieces, two rows from each sheet in sheet order. A missing sheet still yields its
// two pieces, with alpha 0 everywhere and the plain cell colour.
std::vector<Piece> DefaultPieces(const std::string& imagesDir, uint32_t cell) {
  // Two colours a sheet; the first resting frame of each (16 and 48) has no glint.
  const char* kSheets[3] = {"Tiles_YG.png", "Tiles_RP.png", "Tiles_BB.png"};
  // Row numbers in 32-pixel units, so the pieces are read at y offsets 64 and 192.
  const int kRestingRows[2] = {2, 6};
  std::vector<Piece> pieces;
  for (const char* sheet : kSheets) {
    const media::Png png(imagesDir + "/" + sheet);
    for (int row : kRestingRows) {
      Piece piece;
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          const uint32_t argb = png.width() ? png.Argb(x, row * 32 + y) : 0;
          const uint32_t alpha = argb >> 24;
          // Stored premultiplied, so the piece's share is already scaled; the renderer blends
          // in sRGB, and so does this.
          uint32_t rgb = 0;
          for (int shift : {16, 8, 0}) {
            // Premultiplied colour plus the cell's uncovered share, rounded: alpha 128, stored
            // channel 100 and cell 200 give 100 + (127 × 200 + 127) / 255 = 100 + 100 = 200. The
            // min below caps any sum at 255.
            const uint32_t over = ((argb >> shift) & 0xFF) + ((255 - alpha) * ((cell >> shift) & 0xFF) + 127) / 255;
            rgb |= std::min<uint32_t>(over, 255) << shift;
          }
          piece.rgb[y * 32 + x] = rgb;
          piece.alpha[y * 32 + x] = static_cast<uint8_t>(alpha);
        }
      pieces.push_back(piece);
    }
  }
  return pieces;
}

// The result is the share of pixels covered by either piece whose seen colours differ by more than
// kClearDifference.
double ClearlyDifferentShare(const Piece& a, const Piece& b, Sight sight, bool lightnessPatternOnly) {
  // Seen as a pattern of light and dark: each piece's own median lightness taken away.
  auto median = [&](const Piece& p) {
    std::vector<double> l;
    for (size_t i = 0; i < p.rgb.size(); ++i)
      if (p.alpha[i] == 255) l.push_back(Seen(p.rgb[i], sight).L);
    // The median is taken over fully opaque pixels only; for an even count l.size() / 2 picks the
    // upper middle value.
    std::nth_element(l.begin(), l.begin() + l.size() / 2, l.end());
    return l.empty() ? 0.0 : l[l.size() / 2];
  };
  const double shiftA = lightnessPatternOnly ? median(a) : 0, shiftB = lightnessPatternOnly ? median(b) : 0;
  int covered = 0, different = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) {
    // Pixels clear in both pieces are skipped. Where only one piece covers a pixel, it is compared
    // against the other piece's bare cell colour.
    if (a.alpha[i] == 0 && b.alpha[i] == 0) continue;
    ++covered;
    Lab x = Seen(a.rgb[i], sight), y = Seen(b.rgb[i], sight);
    if (lightnessPatternOnly) {
      // a and b are zeroed, so only lightness measured from each piece's own median counts.
      x = {x.L - shiftA, 0, 0};
      y = {y.L - shiftB, 0, 0};
    }
    different += DeltaE76(x, y) > kClearDifference;
  }
  // The result is 0 when neither piece covers any pixel.
  return covered ? static_cast<double>(different) / covered : 0;
}

// Averages linear luminance over fully opaque pixels only, so partly covered edge pixels do not
// pull the value towards the cell colour; the result is 0 if none are opaque.
double PieceLuminance(const Piece& piece) {
  double sum = 0;
  int n = 0;
  for (size_t i = 0; i < piece.rgb.size(); ++i)
    if (piece.alpha[i] == 255) {
      sum += RelativeLuminance(piece.rgb[i]);
      ++n;
    }
  return n ? sum / n : 0;
}

uint32_t EmptyCellColour(const media::Png& backdrop) {
  // Cells sit at 67 + 32 c, 70 + 32 r in board units; the picture is the board drawn at 512.
  const double sx = backdrop.width() / 423.0, sy = backdrop.height() / 422.0;
  std::array<double, 3> sum{};
  int n = 0;
  // For each of the 81 cells, only the inner 16 × 16 (offsets 8 to 23) is sampled, clear of the
  // cell edges: 20736 samples, averaged in linear light and then encoded back to sRGB.
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x) {
          const uint32_t argb = backdrop.Argb(static_cast<int>((67 + c * 32 + x) * sx),
                                              static_cast<int>((70 + r * 32 + y) * sy));
          const auto l = Linear(argb & 0xFFFFFF);
          for (int i = 0; i < 3; ++i) sum[i] += l[i];
          ++n;
        }
  for (double& s : sum) s /= n;
  return Pack(sum);
}

}  // namespace vision
