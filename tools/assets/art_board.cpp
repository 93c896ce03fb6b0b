// SPDX-License-Identifier: GPL-3.0-or-later
// Small board and interface sprites: launchers, effects, markers, pointer and controls.
#include <cmath>

#include "art.h"

namespace art {

namespace {

// One full turn in radians, used for whole circles and for spacing things evenly around a centre.
constexpr double kTau = 2 * M_PI;

// One launcher housing for a launcher firing up: a cradle below the piece, open at the top.
// (ox, oy) is where the piece's centre sits in the housing's own frame.
void Housing(cairo_t* cr, bool lit) {
  // Drawn around the origin = the piece centre; the cradle lies below it.
  Rgb metal_hi = lit ? Hex(0xE8F4FF) : Hex(0xB4C4DC);
  // Lit frames use a paler pair of metal tones; both pairs feed the cup and base gradients below.
  Rgb metal_lo = lit ? Hex(0x5A78A8) : Hex(0x34425E);
  // Cup hugging the lower curve of the piece.
  cairo_new_path(cr);
  // In cairo's y-down frame, angles 0.18π..0.82π run along the bottom of the circle, so the outer
  // edge at radius 17.5 sits under the piece.
  cairo_arc(cr, 0, 0, 17.5, 0.18 * M_PI, 0.82 * M_PI);
  // The inner edge at radius 14.2 runs back the other way, and cairo joins the two arc ends with
  // straight lines. This closes a crescent 3.3 units thick rather than a filled wedge.
  cairo_arc_negative(cr, 0, 0, 14.2, 0.8 * M_PI, 0.2 * M_PI);
  cairo_close_path(cr);
  // The horizontal stops put the brightest point at 0.35 of the way from -16 to 16, that is x =
  // -4.8, so the cup looks lit from the left.
  cairo_pattern_t* p = cairo_pattern_create_linear(-16, 0, 16, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, metal_lo.r, metal_lo.g, metal_lo.b);
  cairo_pattern_add_color_stop_rgb(p, 0.35, metal_hi.r, metal_hi.g, metal_hi.b);
  cairo_pattern_add_color_stop_rgb(p, 1, metal_lo.r, metal_lo.g, metal_lo.b);
  cairo_set_source(cr, p);
  // Only a preserving fill leaves the crescent path for the outline stroke. The pattern can be
  // destroyed right after because cairo_set_source holds its own reference.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 0.9);
  SetColor(cr, Hex(0x141820), 0.85);
  cairo_stroke(cr);
  // Base block with a light strip.
  RoundedRect(cr, -10.5, 15.5, 21, 11, 3);
  // The gradient runs from 15 to 27 so that it covers the base block's span of 15.5..26.5.
  cairo_pattern_t* b = cairo_pattern_create_linear(0, 15, 0, 27);
  cairo_pattern_add_color_stop_rgb(b, 0, metal_hi.r, metal_hi.g, metal_hi.b);
  cairo_pattern_add_color_stop_rgb(b, 1, metal_lo.r, metal_lo.g, metal_lo.b);
  cairo_set_source(cr, b);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(b);
  SetColor(cr, Hex(0x141820), 0.85);
  cairo_stroke(cr);
  RoundedRect(cr, -7, 19.5, 14, 3.6, 1.6);
  // When lit, the strip first gets a translucent 3 px glow stroke, then a pale fill. The fill
  // covers the inner half of that stroke, so only an outer halo shows.
  if (lit) {
    SetColor(cr, Hex(0xFFE070), 0.5);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xFFF8C0));
  } else {
    SetColor(cr, Hex(0x3CC8F0));
  }
  cairo_fill(cr);
  // Rivets.
  for (int side = -1; side <= 1; side += 2) {
    // side takes only the values -1 and +1, placing one rivet at x = -13.8 and one at x = +13.8,
    // both at y 11.2 beside the cup.
    cairo_arc(cr, side * 13.8, 11.2, 1.1, 0, kTau);
    SetColor(cr, Hex(0xE0E8F4), 0.9);
    cairo_fill(cr);
  }
}

// Helper arrow for a lane cell, drawn pointing up around the origin.
void LaneArrow(cairo_t* cr) {
  // The arrow is 18 wide (-9..9) and 19 tall (-10..9), so it fits a 32 px cell centred on the
  // origin.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -10);
  cairo_line_to(cr, 9, 0);
  cairo_line_to(cr, 4, 0);
  cairo_line_to(cr, 4, 9);
  cairo_line_to(cr, -4, 9);
  cairo_line_to(cr, -4, 0);
  cairo_line_to(cr, -9, 0);
  cairo_close_path(cr);
  // Round joins keep the wide glow stroke from spiking at the arrow's sharp corners.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 4);
  SetColor(cr, Hex(0xFFF4B0), 0.25);
  cairo_stroke_preserve(cr);
  // The wide faint stroke, then the thin dark one, then the gradient fill are drawn in that order.
  // The fill hides the inner half of both strokes, leaving a glow outside a dark rim.
  cairo_set_line_width(cr, 1.4);
  SetColor(cr, Hex(0x202438), 0.7);
  cairo_stroke_preserve(cr);
  FillVertical(cr, -10, 9, Hex(0xFFFBE0), Hex(0xF0C040), 0.8);
}

void Launcher(Output& out) {
  // The 128 px sheet holds 32 px cells, four to a row: rows 0 and 1 hold the housings, row 2 the
  // arrows.
  Surface s(128, 128);
  cairo_t* cr = s.cr();
  // Piece centre in each frame, from the housing offsets: the cradle sits under the piece
  // whichever side it stands on.
  struct Pose {
    double px, py, angle;
  };
  const Pose kPoses[4] = {
      {14, 4, 0},             // dirUp: housing at (+2, +12) from the piece
      {28, 16, M_PI / 2},     // dirRight: housing at (-12, 0)
      {15, 28, M_PI},         // dirDown: housing at (+1, -12)
      {4, 16, -M_PI / 2},     // dirLeft: housing at (+12, 0)
  };
  // The frame number puts unlit housings in row 0 and lit ones in row 1. For example, lit = 1 and
  // d = 2 gives frame 6, which is column 2, row 1, with its origin at (64, 32).
  for (int lit = 0; lit < 2; ++lit)
    for (int d = 0; d < 4; ++d) {
      int frame = lit * 4 + d;
      cairo_save(cr);
      cairo_rectangle(cr, (frame % 4) * 32, (frame / 4) * 32, 32, 32);
      // The clip keeps parts of the housing that reach past the piece's cell from spilling into
      // the neighbouring frames.
      cairo_clip(cr);
      // Pressed: the housing stands 16 px from the piece instead of 12.
      double shift = lit ? -4 : 0;
      // The transforms are applied in a set order: cell origin, then piece centre, then rotation,
      // then shift. Because the shift comes after the rotation, it moves the housing along its own
      // axis whichever side it faces.
      cairo_translate(cr, (frame % 4) * 32, (frame / 4) * 32);
      cairo_translate(cr, kPoses[d].px, kPoses[d].py);
      cairo_rotate(cr, kPoses[d].angle);
      cairo_translate(cr, 0, shift);
      Housing(cr, lit != 0);
      cairo_restore(cr);
    }
  // Frames 8..11: helper arrows up, down, left, right.
  const double kArrow[4] = {0, M_PI, -M_PI / 2, M_PI / 2};
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    // The arrows sit in row 2, centred at (i·32 + 16, 80).
    cairo_translate(cr, i * 32 + 16, 2 * 32 + 16);
    cairo_rotate(cr, kArrow[i]);
    LaneArrow(cr);
    cairo_restore(cr);
  }
  out.Png("Launcher.png", s, Key::KeepAlpha, 4, 4);
}

void Sparkle(Output& out) {
  Surface s(128, 128);
  cairo_t* cr = s.cr();
  // There are 16 frames with t = f/15, so frame 0 has t = 0 and frame 15 has t = 1.
  for (int f = 0; f < 16; ++f) {
    double t = f / 15.0;
    double cx = (f % 4) * 32 + 16, cy = (f / 4) * 32 + 16;
    cairo_save(cr);
    cairo_rectangle(cr, (f % 4) * 32, (f / 4) * 32, 32, 32);
    // cairo_paint fills the whole clip region, so this clip is what keeps each frame's halo inside
    // its own cell.
    cairo_clip(cr);
    // grow starts near 0.15 at t = 0, peaks at 1 near t = 0.5 and falls back to about 0.16 at t =
    // 1. It never reaches zero, so the first and last frames still show a small star.
    double grow = std::sin(t * M_PI * 0.9 + 0.15);
    // Soft halo.
    cairo_pattern_t* h = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 15);
    cairo_pattern_add_color_stop_rgba(h, 0, 1, 0.96, 0.7, 0.65 * grow);
    cairo_pattern_add_color_stop_rgba(h, 1, 1, 0.8, 0.3, 0);
    cairo_set_source(cr, h);
    cairo_paint(cr);
    cairo_pattern_destroy(h);
    // Two crossed four-point stars turning against each other.
    StarPath(cr, cx, cy, 6 + 9 * grow, 1.6, 4, t * M_PI / 2);
    SetColor(cr, Hex(0xFFFFFF), 0.95);
    cairo_fill(cr);
    StarPath(cr, cx, cy, 3 + 6 * grow, 1.2, 4, M_PI / 4 - t * M_PI / 3);
    SetColor(cr, Hex(0xFFE890), 0.9);
    cairo_fill(cr);
    // Orbiting specks.
    for (int i = 0; i < 5; ++i) {
      double a = i * kTau / 5 + t * 2.2;
      // The five specks sit 72° apart and drift outward from radius 4 to 13. They shrink from 1.4
      // to 0.7 and fade from 0.9 to 0.5 alpha as t goes from 0 to 1.
      double rr = 4 + 9 * t;
      cairo_arc(cr, cx + rr * std::cos(a), cy + rr * std::sin(a), 1.4 * (1 - 0.5 * t), 0, kTau);
      SetColor(cr, Hex(0xFFFFFF), 0.9 - 0.4 * t);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  out.Png("sparkle.png", s, Key::A, 4, 4);
}

void Stars(Output& out) {
  Surface s(64, 64);
  cairo_t* cr = s.cr();
  for (int f = 0; f < 16; ++f) {
    double cx = (f % 4) * 16 + 8, cy = (f / 4) * 16 + 8;
    // The radius grows from 1.6 at frame 0 to 7.0 at frame 13. Frames 13..15 clamp to the same
    // size, so the last three frames are alike.
    double r = 1.6 + 5.4 * std::min(f, 13) / 13.0;
    cairo_pattern_t* h = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r + 1.5);
    cairo_pattern_add_color_stop_rgba(h, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(h, 1, 1, 1, 1, 0);
    cairo_set_source(cr, h);
    cairo_arc(cr, cx, cy, r + 1.5, 0, kTau);
    cairo_fill(cr);
    cairo_pattern_destroy(h);
    StarPath(cr, cx, cy + 0.4, r, r * 0.45, 5, 0);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
  }
  out.Png("Star.png", s, Key::A, 4, 4);
}

void Blast(Output& out) {
  Surface s(128, 128);
  cairo_t* cr = s.cr();
  // The marker's top-left is 34 px up and left of the target cell: the 3 x 3 cells span 2..98.
  const double x0 = 2, y0 = 2, size = 96, c = 50;
  RoundedRect(cr, x0 + 1, y0 + 1, size - 2, size - 2, 6);
  // The gradient reaches radius 70, beyond the corner distance of about 68 from the centre, so the
  // fill fades across the whole square without a hard stop.
  cairo_pattern_t* fill = cairo_pattern_create_radial(c, c, 4, c, c, 70);
  cairo_pattern_add_color_stop_rgba(fill, 0, 1, 0.55, 0.2, 0.42);
  cairo_pattern_add_color_stop_rgba(fill, 1, 1, 0.15, 0.1, 0.18);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
  // Corner brackets.
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 4; ++i) {
    // i % 2 picks the right side and i / 2 picks the bottom, with dx and dy pointing inward. For
    // example, i = 3 gives corner (95, 95) with arms to (79, 95) and (95, 79).
    double sx = (i % 2) ? x0 + size - 3 : x0 + 3, sy = (i / 2) ? y0 + size - 3 : y0 + 3;
    double dx = (i % 2) ? -1 : 1, dy = (i / 2) ? -1 : 1;
    cairo_move_to(cr, sx + dx * 16, sy);
    cairo_line_to(cr, sx, sy);
    cairo_line_to(cr, sx, sy + dy * 16);
  }
  SetColor(cr, Hex(0xFFD040), 0.95);
  cairo_stroke(cr);
  // Cell grid, faint.
  cairo_set_line_width(cr, 1);
  for (int k = 1; k < 3; ++k) {
    // The lines fall at x0 + 32 and x0 + 64. The +0.5 puts each 1 px line on pixel centres so it
    // stays sharp.
    cairo_move_to(cr, x0 + k * 32 + 0.5, y0 + 6);
    cairo_line_to(cr, x0 + k * 32 + 0.5, y0 + size - 6);
    cairo_move_to(cr, x0 + 6, y0 + k * 32 + 0.5);
    cairo_line_to(cr, x0 + size - 6, y0 + k * 32 + 0.5);
  }
  SetColor(cr, Hex(0xFFE0A0), 0.35);
  cairo_stroke(cr);
  // Crosshair over the centre cell.
  cairo_arc(cr, c, c, 13, 0, kTau);
  cairo_set_line_width(cr, 2.4);
  SetColor(cr, Hex(0xFF4020), 0.95);
  cairo_stroke(cr);
  // The four ticks run from radius 8 to 19, crossing the radius-13 ring at 0°, 90°, 180° and 270°.
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2;
    cairo_move_to(cr, c + 8 * std::cos(a), c + 8 * std::sin(a));
    cairo_line_to(cr, c + 19 * std::cos(a), c + 19 * std::sin(a));
  }
  cairo_set_line_width(cr, 2);
  SetColor(cr, Hex(0xFFF0D0), 0.95);
  cairo_stroke(cr);
  out.Png("Blast.png", s, Key::A);
}

void AddInGlow(Output& out) {
  Surface s(256, 256);
  cairo_t* cr = s.cr();
  for (int f = 0; f < 8; ++f) {
    double cx = (f % 4) * 64 + 32, cy = (f / 4) * 64 + 32;
    // Worked values: f = 0 and f = 7 give k = 0, while f = 3 and f = 4 give about 0.95.
    double k = 0.5 - 0.5 * std::cos(f / 7.0 * kTau);  // dark, bright, dark across the cycle
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 2, cx, cy, 31);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.4, 0.35 + 0.6 * k);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.25, 0.1, 0.25 + 0.5 * k);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.9, 0.05, 0.05, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, 31, 0, kTau);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Light rays.
    for (int i = 0; i < 8; ++i) {
      // The rays turn 0.1 rad per frame and stretch from 18 to 28 units as k rises, so the frames
      // show both pulse and spin.
      double a = i * kTau / 8 + f * 0.1;
      cairo_move_to(cr, cx + 9 * std::cos(a), cy + 9 * std::sin(a));
      cairo_line_to(cr, cx + (18 + 10 * k) * std::cos(a), cy + (18 + 10 * k) * std::sin(a));
    }
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0xFFE0B0), 0.15 + 0.45 * k);
    cairo_stroke(cr);
  }
  out.Png("AddInGlow.png", s, Key::A, 4, 4);
}

// The block is light grey: the game tints it red, yellow or green.
void Progress(Output& out) {
  Surface s(64, 64);
  cairo_t* cr = s.cr();
  // 15 px wide with its outline, so blocks 17 px apart keep a gap.
  RoundedRect(cr, 1.5, 2.5, 14, 19, 3);
  FillVertical(cr, 2, 22, Hex(0xFFFFFF), Hex(0x9A9A9A), 1.0, true);
  cairo_set_line_width(cr, 1);
  SetColor(cr, Hex(0x383838), 0.9);
  cairo_stroke(cr);
  // A translucent white patch at the top of the block gives it a gloss.
  RoundedRect(cr, 3.5, 4, 10, 6, 2);
  SetColor(cr, Hex(0xFFFFFF), 0.6);
  cairo_fill(cr);
  out.Png("Progress.png", s, Key::A, 2, 2);
}

// The status bar frame: blocks show through its window at y 445, x 292..530.
void ProgBack(Output& out) {
  Surface s(256, 256);
  cairo_t* cr = s.cr();
  const double x = 6, y = 223, w = 248, h = 32;
  RoundedRect(cr, x, y, w, h, 8);
  RoundedRect(cr, x + 4, y + 4, w - 8, h - 8, 5);
  // Under even-odd, the inner rectangle cuts a hole in the outer one, so only the 4 px frame band
  // is filled and the window stays transparent.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.85, 0.9, 1.0);
  cairo_pattern_add_color_stop_rgb(p, 0.5, 0.42, 0.5, 0.7);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.24, 0.38);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // The fill rule stays in cairo's state, so it is set back before the later paths are drawn.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // The frame spans x 6..254 and y 223..255 along the bottom of the sheet. The half-pixel insets
  // keep both 1 px outlines sharp.
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 8);
  cairo_set_line_width(cr, 1);
  SetColor(cr, Hex(0x101422), 0.9);
  cairo_stroke(cr);
  RoundedRect(cr, x + 4.5, y + 4.5, w - 9, h - 9, 5);
  SetColor(cr, Hex(0x101422), 0.7);
  cairo_stroke(cr);
  // Gloss over the glass.
  RoundedRect(cr, x + 5, y + 5, w - 10, 8, 4);
  SetColor(cr, Hex(0xFFFFFF), 0.12);
  cairo_fill(cr);
  out.Png("progback.png", s, Key::A);
}

void Pointer(Output& out) {
  Surface s(32, 32);
  cairo_t* cr = s.cr();
  // The same outline is traced at an offset so the shadow and the pointer share one shape. Its tip
  // sits at (1, 1) plus the offset.
  auto path = [&](double dx, double dy) {
    cairo_new_path(cr);
    cairo_move_to(cr, 1 + dx, 1 + dy);
    cairo_line_to(cr, 1 + dx, 21 + dy);
    cairo_line_to(cr, 6 + dx, 16.5 + dy);
    cairo_line_to(cr, 9.5 + dx, 24 + dy);
    cairo_line_to(cr, 13 + dx, 22.5 + dy);
    cairo_line_to(cr, 9.5 + dx, 15.2 + dy);
    cairo_line_to(cr, 16 + dx, 15 + dy);
    cairo_close_path(cr);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The shadow is drawn first, 1.5 px down and right at 35% alpha, so the pointer painted next
  // covers all of it except its lower-right edge.
  path(1.5, 1.5);
  SetColor(cr, Hex(0x080810), 0.35);
  cairo_fill(cr);
  path(0, 0);
  FillVertical(cr, 1, 24, Hex(0xFFFFFF), Hex(0xFFD860), 1.0, true);
  cairo_set_line_width(cr, 1.3);
  SetColor(cr, Hex(0x141420));
  cairo_stroke(cr);
  out.Png("Pointer.png", s, Key::A);
}

void Slider(Output& out) {
  Surface s(32, 32);
  cairo_t* cr = s.cr();
  // The knob spans 9.5..22.5 by 4.5..27.5. The 3 px translucent stroke becomes a soft shadow once
  // the fill covers its inner half.
  RoundedRect(cr, 9.5, 4.5, 13, 23, 5);
  SetColor(cr, Hex(0x080810), 0.3);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(9, 0, 23, 0);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.78, 0.3);
  cairo_pattern_add_color_stop_rgb(p, 0.4, 1.0, 0.97, 0.8);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.62, 0.42, 0.1);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1);
  SetColor(cr, Hex(0x2A1C08));
  cairo_stroke(cr);
  // i = -1, 0 and 1 give three grip lines at y 12.5, 16.5 and 20.5.
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, 12.5, 16 + i * 4 + 0.5);
    cairo_line_to(cr, 19.5, 16 + i * 4 + 0.5);
  }
  SetColor(cr, Hex(0x6A4A10), 0.8);
  cairo_stroke(cr);
  out.Png("Slider.png", s, Key::KeepAlpha);
}

void Checks(Output& out) {
  Surface s(64, 64);
  cairo_t* cr = s.cr();
  // The box sits 8 px in from the sprite's corner, over a 19 x 17 hit box.
  for (int f = 0; f < 2; ++f) {
    // The top row holds two boxes, at x 0 and x 32. Only the second gets the tick, giving an
    // unchecked and a checked frame.
    double x = f * 32;
    RoundedRect(cr, x + 8.5, 8.5, 18, 16, 3);
    FillVertical(cr, 8, 25, Hex(0x0E1230), Hex(0x263070), 1.0, true);
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, Hex(0xE8C868));
    cairo_stroke(cr);
  }
  // Tick.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  auto tick = [&]() {
    cairo_new_path(cr);
    cairo_move_to(cr, 32 + 11, 16);
    cairo_line_to(cr, 32 + 16, 22);
    cairo_line_to(cr, 32 + 28, 5);
  };
  // The tick is stroked twice along the same path: first 5 px dark as an outline, then 3 px green
  // on top.
  tick();
  cairo_set_line_width(cr, 5);
  SetColor(cr, Hex(0x0A1A0A), 0.85);
  cairo_stroke(cr);
  tick();
  cairo_set_line_width(cr, 3);
  SetColor(cr, Hex(0x7CF060));
  cairo_stroke(cr);
  // Page arrows, left and right, around (17, 14).
  for (int i = 0; i < 2; ++i) {
    // dir is -1 for the left arrow and +1 for the right one. For example, i = 0 puts the tip at
    // (9, 46) and the base at x = 23.
    double cx = i * 32 + 17, cy = 32 + 14, dir = i ? 1 : -1;
    cairo_new_path(cr);
    cairo_move_to(cr, cx + dir * 8, cy);
    cairo_line_to(cr, cx - dir * 6, cy - 8);
    cairo_line_to(cr, cx - dir * 6, cy + 8);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 1.4);
    SetColor(cr, Hex(0x201408));
    // The outline is stroked before the fill, so the fill covers its inner half.
    cairo_stroke_preserve(cr);
    FillVertical(cr, cy - 8, cy + 8, Hex(0xFFF2B0), Hex(0xF0A020));
  }
  out.Png("checks.png", s, Key::A, 2, 2);
}

void TutorialArrows(Output& out) {
  Surface s(128, 128);
  cairo_t* cr = s.cr();
  // Tip at the frame's edge: top centre (up), bottom centre (down), left/right middle.
  const double kAngle[4] = {0, M_PI, -M_PI / 2, M_PI / 2};
  for (int f = 0; f < 4; ++f) {
    cairo_save(cr);
    cairo_translate(cr, (f % 2) * 64 + 32, (f / 2) * 64 + 32);
    cairo_rotate(cr, kAngle[f]);
    cairo_new_path(cr);
    // The arrow spans -30.5..28 along its axis and ±20 across. Once placed in a 64 px cell, its
    // tip lands 1.5 px from the cell's edge.
    cairo_move_to(cr, 0, -30.5);
    cairo_line_to(cr, 20, -8);
    cairo_line_to(cr, 8, -8);
    cairo_line_to(cr, 8, 28);
    cairo_line_to(cr, -8, 28);
    cairo_line_to(cr, -8, -8);
    cairo_line_to(cr, -20, -8);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.2);
    SetColor(cr, Hex(0x201408));
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(-20, 0, 20, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.62, 0.1);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 1.0, 0.95, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.5, 0.05);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
  out.Png("arrows.png", s, Key::KeepAlpha, 2, 2);
}

}  // namespace

// Each helper builds its own Surface and hands its finished image to out, so no drawing state
// passes from one call to the next.
void PaintBoardSprites(Output& out) {
  Launcher(out);
  Sparkle(out);
  Stars(out);
  Blast(out);
  AddInGlow(out);
  Progress(out);
  ProgBack(out);
  Pointer(out);
  Slider(out);
  Checks(out);
  TutorialArrows(out);
}

}  // namespace art
