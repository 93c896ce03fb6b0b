// SPDX-License-Identifier: GPL-3.0-or-later
// Every image of the game drawn at one scale: the one call a scale (or a language) goes through.
#include <cmath>
#include <cstdio>
#include <string>

#include "art.h"

namespace art {

void PaintImages(Output& out, double scale) {
  const double before = DrawingScale();
  SetDrawingScale(scale);
  PaintPieces(out);
  PaintBoardSprites(out);
  PaintFonts(out);
  PaintPanels(out);
  PaintScreens(out);
  SetDrawingScale(before);
}

std::string ScaleFolder(double scale) {
  char text[32];
  std::snprintf(text, sizeof text, "%gx", scale);
  return text;
}

}  // namespace art
