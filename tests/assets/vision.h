// SPDX-License-Identifier: GPL-3.0-or-later
// How the generated pieces look to other eyes: colour-vision simulations, CIELAB, contrast.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "media.h"

namespace vision {

enum class Sight { kNormal, kDeuteranopia, kProtanopia, kTritanopia, kGreyscale };
inline constexpr std::array kSights = {Sight::kNormal, Sight::kDeuteranopia, Sight::kProtanopia,
                                       Sight::kTritanopia, Sight::kGreyscale};
const char* Name(Sight sight);

struct Lab {
  double L = 0, a = 0, b = 0;
};
// An sRGB colour (0xRRGGBB) as seen with that sight, in CIELAB (D65).
Lab Seen(uint32_t rgb, Sight sight);
// The sRGB colour a viewer with normal sight would need to see what that sight sees.
uint32_t Simulate(uint32_t rgb, Sight sight);
double DeltaE76(Lab x, Lab y);
// WCAG relative luminance, and the contrast ratio of two luminances (at least 1).
double RelativeLuminance(uint32_t rgb);
double ContrastRatio(double luminanceA, double luminanceB);

// One 32 x 32 frame of a piece sheet laid over a plain cell colour: 0xRRGGBB per pixel, and
// whether the piece covers it at all.
struct Piece {
  std::array<uint32_t, 32 * 32> rgb{};
  std::array<uint8_t, 32 * 32> alpha{};
};
// The six default pieces (yellow, green, red, purple, dark blue, light blue) at rest, from the
// sheets in imagesDir, each over the cell colour.
std::vector<Piece> DefaultPieces(const std::string& imagesDir, uint32_t cell);
// 20 CIE76 units is some ten times a difference just noticed side by side: a player sees it
// at a glance on a small piece across the board, not only on close study.
inline constexpr double kClearDifference = 20;
// The share of the pixels either piece covers that differ by more than kClearDifference under
// that sight. lightnessPatternOnly: compare light and dark only, each piece's median lightness
// taken away, so that what is left is the mark.
double ClearlyDifferentShare(const Piece& a, const Piece& b, Sight sight, bool lightnessPatternOnly);
// The mean luminance of the piece's opaque pixels (its edge's blend with the cell left out).
double PieceLuminance(const Piece& piece);
// The average colour (in linear light) of the empty cells of a backdrop picture.
uint32_t EmptyCellColour(const media::Png& backdrop);

}  // namespace vision
