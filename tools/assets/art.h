// SPDX-License-Identifier: GPL-3.0-or-later
// The picture groups of the asset generator and the few drawing pieces they share.
#pragma once

#include "canvas.h"
#include "output.h"

namespace art {

// The six piece colours, index 0..5 = yellow, green, red, purple, dark blue, light blue.
Rgb PieceColor(int colour);
// The hue-keeping shadow tone of a piece colour.
Rgb PieceShadow(Rgb base);

// A faceted gem ball of tile set 0; spin in radians, shimmer 0..1 (negative: none),
// twinkle 0..1 the strength of the glint. mark: the colour (0..5) whose mark is cut into the
// gem, so that pieces are told apart without colour vision; -1 for a plain gem.
void DrawGem(cairo_t* cr, double cx, double cy, double radius, Rgb base, double spin,
             double shimmer, double twinkle, int mark = -1);
// The tile set 1 shape of a colour (Squares, Octagons, Stars, Pentagons, Crosses, Rings).
void DrawShape(cairo_t* cr, int colour, double cx, double cy, double radius, double spin,
               double shimmer);

// UI kit: the panel plate, a recessed well, a button rim with its label, the lit fill.
extern const Rgb kGold;
void DrawPlate(cairo_t* cr, double x, double y, double w, double h, double radius, double band = 5);
void DrawWell(cairo_t* cr, double x, double y, double w, double h, double radius);
void DrawRim(cairo_t* cr, double x, double y, double w, double h, double radius);
void DrawLit(cairo_t* cr, double x, double y, double w, double h, double radius);
void DrawLabel(cairo_t* cr, const std::string& text, double cx, double cy, double size,
               double max_width, Rgb top = Hex(0xFFFBEA), Rgb bottom = Hex(0xF4D27A));

// Every image the game loads, drawn `scale` times larger than its size in the game's frame.
void PaintImages(Output& out, double scale);
// The folder below Images/ holding the images of a scale above 1: "2x", "2.25x".
std::string ScaleFolder(double scale);

void PaintPieces(Output& out);
void PaintBoardSprites(Output& out);
void PaintFonts(Output& out);
void PaintPanels(Output& out);
void PaintScreens(Output& out);
// Writes out_dir/icons/hicolor/<size>x<size>/apps/flumox.png and scalable/apps/flumox.svg for
// the desktop's icon theme.
void PaintIcons(const std::string& out_dir);

}  // namespace art
