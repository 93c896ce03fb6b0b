// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-screen pictures: frame, side panel, title, backdrops, splash, cards and labels.
#include <cmath>
#include <string>

#include "art.h"
#include "gfx/select_card.h"

namespace art {

namespace {

constexpr double kTau = 2 * M_PI;

double Hash(int a, int b) {
  uint32_t h = static_cast<uint32_t>(a) * 2654435761u ^ (static_cast<uint32_t>(b) + 0x9E3779B9u) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

// The game's name, each letter in a piece colour.
void Logo(cairo_t* cr, double cx, double cy, double size) {
  const std::string kText = "Flumox";
  const int kColours[6] = {0, 1, 5, 2, 3, 0};
  TextStyle base;
  base.size = size;
  double widths[6], total = 0;
  for (int i = 0; i < 6; ++i) {
    widths[i] = TextWidth(cr, kText.substr(i, 1), base);
    total += widths[i];
  }
  double spacing = size * 0.02;
  total += spacing * 5;
  // Halo under the whole word first, so no letter's glow covers its neighbour.
  double x = cx - total / 2;
  for (int pass = 0; pass < 2; ++pass) {
    x = cx - total / 2;
    for (int i = 0; i < 6; ++i) {
      TextStyle t = base;
      Rgb c = PieceColor(kColours[i]);
      if (kColours[i] == 3) c = Lighten(c, 0.3);
      if (pass == 0) {
        t.glow = size * 0.1;
        t.glow_color = Hex(0x80C8FF);
        t.glow_alpha = 0.35;
        t.outline = size * 0.16;
        t.outline_color = Hex(0x0C1030);
        t.outline_alpha = 1.0;
        t.shadow = size * 0.06;
        t.top = t.bottom = Hex(0x0C1030);
      } else {
        t.top = Lighten(c, 0.6);
        t.bottom = Mix(c, PieceShadow(c), 0.25);
        t.outline = size * 0.04;
        t.outline_color = Darken(PieceShadow(c), 0.3);
      }
      DrawText(cr, kText.substr(i, 1), x + widths[i] / 2, cy, t);
      x += widths[i] + spacing;
    }
  }
  // A gloss stroke over the upper half of the letters.
  x = cx - total / 2;
  cairo_save(cr);
  cairo_rectangle(cr, x - 10, cy - size * 0.4, total + 20, size * 0.33);
  cairo_clip(cr);
  for (int i = 0; i < 6; ++i) {
    TextStyle t = base;
    t.top = Hex(0xFFFFFF);
    t.bottom = Hex(0xFFFFFF);
    cairo_push_group(cr);
    DrawText(cr, kText.substr(i, 1), x + widths[i] / 2, cy, t);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.28);
    x += widths[i] + spacing;
  }
  cairo_restore(cr);
}

void MainTitle(Output& out) {
  Surface s(256, 256);
  Logo(s.cr(), 97, 50, 42);
  TextStyle t;
  t.face = Face::Sans;
  t.size = 11;
  t.top = t.bottom = Hex(0xB8D4FF);
  t.outline = 2;
  t.tracking = 1.5;
  DrawText(s.cr(), _("LAUNCH  PUSH  MATCH"), 96, 94, t, 180);
  out.Png("MainTitle.png", s, Key::KeepAlpha);
}

void Label(cairo_t* cr, const std::string& text, double cx, double cy) {
  TextStyle t;
  t.face = Face::CondensedBold;
  t.size = 12;
  t.top = Hex(0xCFE8FF);
  t.bottom = Hex(0x8FB4E8);
  t.outline = 2.2;
  t.tracking = 1.2;
  DrawText(cr, text, cx, cy, t, 170);
}

void Display(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x - 2, y - 2, w + 4, h + 4, 8);
  FillVertical(cr, y - 2, y + h + 2, Hex(0xA8B8E0), Hex(0x303C68));
  RoundedRect(cr, x, y, w, h, 6);
  FillVertical(cr, y, y + h, Hex(0x02030A), Hex(0x141A3C));
  RoundedRect(cr, x + 3, y + 2, w - 6, h * 0.35, 4);
  SetColor(cr, Hex(0xFFFFFF), 0.06);
  cairo_fill(cr);
}

// The left panel at (1, 115): score, mode name, next piece and counter, as laid out by the
// rectangles the game draws its numbers into.
void MainOverlay(Output& out, const std::string& name, const std::string& counter_label) {
  Surface s(256, 256);
  cairo_t* cr = s.cr();
  DrawPlate(cr, 3, 1, 190, 254, 16);
  Label(cr, _("SCORE"), 98.5, 15);
  Display(cr, 11, 27, 175, 34);
  Label(cr, _("GAME"), 99, 78);
  Display(cr, 11, 91, 176, 33);
  Label(cr, _("NEXT"), 101, 141);
  Display(cr, 59, 153, 84, 33);
  Label(cr, counter_label, 101.5, 207);
  Display(cr, 59, 219, 85, 34);
  out.Png(name, s, Key::KeepAlpha);
}

void Background(Output& out) {
  Surface s(640, 480);
  cairo_t* cr = s.cr();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 480);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.1, 0.13, 0.32);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.04, 0.05, 0.14);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // A quiet diamond lattice.
  cairo_set_line_width(cr, 1);
  for (int k = -480; k < 640; k += 24) {
    cairo_move_to(cr, k, 0);
    cairo_line_to(cr, k + 480, 480);
    cairo_move_to(cr, k + 480, 0);
    cairo_line_to(cr, k, 480);
  }
  SetColor(cr, Hex(0x8090FF), 0.045);
  cairo_stroke(cr);
  // Glow behind the side panel.
  cairo_pattern_t* glow = cairo_pattern_create_radial(96, 240, 10, 96, 240, 260);
  cairo_pattern_add_color_stop_rgba(glow, 0, 0.35, 0.45, 1, 0.22);
  cairo_pattern_add_color_stop_rgba(glow, 1, 0.35, 0.45, 1, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  // The board's frame.
  RoundedRect(cr, 189, 4, 443, 445, 14);
  cairo_pattern_t* m = cairo_pattern_create_linear(189, 4, 632, 449);
  cairo_pattern_add_color_stop_rgb(m, 0, 0.85, 0.9, 1.0);
  cairo_pattern_add_color_stop_rgb(m, 0.5, 0.42, 0.5, 0.74);
  cairo_pattern_add_color_stop_rgb(m, 1, 0.18, 0.22, 0.4);
  cairo_set_source(cr, m);
  cairo_fill(cr);
  cairo_pattern_destroy(m);
  RoundedRect(cr, 189.5, 4.5, 442, 444, 14);
  SetColor(cr, Hex(0x0A0C18));
  cairo_stroke(cr);
  RoundedRect(cr, 192.5, 7.5, 436, 438, 12);
  SetColor(cr, kGold, 0.6);
  cairo_stroke(cr);
  cairo_rectangle(cr, 198.5, 13.5, 424, 425);
  cairo_set_line_width(cr, 2);
  SetColor(cr, Hex(0x0A0C18), 0.9);
  cairo_stroke(cr);
  // Groove under the status bar frame and wells under the menu bar buttons.
  RoundedRect(cr, 289, 442, 245, 30, 6);
  SetColor(cr, Hex(0x04050C), 0.95);
  cairo_fill(cr);
  DrawWell(cr, 14, 379, 176, 27, 7);
  DrawWell(cr, 14, 410, 176, 26, 7);
  DrawWell(cr, 14, 442, 176, 27, 7);
  // The board window is left fully transparent.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, 200, 15, 421, 422);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  out.Png("Background.png", s, Key::KeepAlpha);
}

// Board backdrops: drawn in board coordinates (423 x 422) and stored at 512 x 512.
void Backdrop(Output& out, int index) {
  Surface s(512, 512);
  cairo_t* cr = s.cr();
  cairo_scale(cr, 512.0 / 423.0, 512.0 / 422.0);
  struct Theme {
    uint32_t top, bottom, accent;
  };
  const Theme kThemes[5] = {{0x0E4A6E, 0x061A34, 0x5FD0FF},   // lagoon
                            {0x1E5A3A, 0x08221A, 0x9CE878},   // meadow
                            {0x5A1E6A, 0x1A0A30, 0xFF8AD8},   // dusk
                            {0x141C4A, 0x04060F, 0xFFFFFF},   // night
                            {0x6A2A14, 0x220808, 0xFFB050}};  // ember
  const Theme& th = kThemes[index];
  Rgb accent = Hex(th.accent);
  cairo_pattern_t* g = cairo_pattern_create_radial(211, 150, 20, 211, 211, 330);
  Rgb top = Hex(th.top), bottom = Hex(th.bottom);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, 423, 422);
  cairo_fill(cr);
  cairo_pattern_destroy(g);

  switch (index) {
    case 0:  // rising bubbles
      for (int i = 0; i < 60; ++i) {
        double x = Hash(i, 1) * 423, y = Hash(i, 2) * 422, r = 3 + Hash(i, 3) * 16;
        cairo_arc(cr, x, y, r, 0, kTau);
        cairo_set_line_width(cr, 1.2);
        SetColor(cr, accent, 0.1 + 0.12 * Hash(i, 4));
        cairo_stroke(cr);
        cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.2, 0, kTau);
        SetColor(cr, accent, 0.15);
        cairo_fill(cr);
      }
      break;
    case 1:  // rolling hills of light
      for (int k = 0; k < 9; ++k) {
        double base = 40 + k * 48;
        cairo_move_to(cr, 0, base);
        for (int x = 0; x <= 423; x += 8)
          cairo_line_to(cr, x, base + 14 * std::sin(x / 50.0 + k * 1.3));
        cairo_line_to(cr, 423, base + 40);
        cairo_line_to(cr, 0, base + 40);
        cairo_close_path(cr);
        SetColor(cr, accent, 0.035 + 0.01 * (k % 3));
        cairo_fill(cr);
      }
      break;
    case 2:  // a low sun and bands
      for (int k = 0; k < 14; ++k) {
        cairo_rectangle(cr, 0, 230 + k * 14, 423, 5);
        SetColor(cr, accent, 0.05);
        cairo_fill(cr);
      }
      {
        cairo_pattern_t* sun = cairo_pattern_create_radial(211, 230, 10, 211, 230, 200);
        cairo_pattern_add_color_stop_rgba(sun, 0, accent.r, accent.g, accent.b, 0.35);
        cairo_pattern_add_color_stop_rgba(sun, 1, accent.r, accent.g, accent.b, 0);
        cairo_set_source(cr, sun);
        cairo_paint(cr);
        cairo_pattern_destroy(sun);
      }
      break;
    case 3:  // stars
      for (int i = 0; i < 160; ++i) {
        double x = Hash(i, 11) * 423, y = Hash(i, 12) * 422, b = Hash(i, 13);
        if (b > 0.93) {
          StarPath(cr, x, y, 3.5, 0.8, 4, 0);
          SetColor(cr, accent, 0.6);
        } else {
          cairo_arc(cr, x, y, 0.6 + b, 0, kTau);
          SetColor(cr, accent, 0.15 + 0.4 * b);
        }
        cairo_fill(cr);
      }
      break;
    default:  // a honeycomb of embers
      for (int row = 0; row < 20; ++row)
        for (int col = 0; col < 16; ++col) {
          double x = col * 30 + (row % 2) * 15, y = row * 26;
          PolygonPath(cr, x, y, 15, 6, 0);
          cairo_set_line_width(cr, 1.2);
          SetColor(cr, accent, 0.06 + 0.1 * Hash(row, col));
          cairo_stroke(cr);
        }
      break;
  }

  // The launcher deck around the grid. Its rim runs below the corner labels and the level
  // number (whose foot is at y 431 on screen), not through them.
  RoundedRect(cr, 8, 6, 407, 414, 18);
  RoundedRect(cr, 60, 63, 303, 302, 10);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColor(cr, Hex(0x02030A), 0.28);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  RoundedRect(cr, 8.5, 6.5, 406, 413, 18);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, accent, 0.25);
  cairo_stroke(cr);
  // The grid well: dark and even, so every piece colour reads on it.
  RoundedRect(cr, 62, 65, 298, 298, 8);
  SetColor(cr, Hex(0x05060E), 0.62);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, accent, 0.45);
  cairo_stroke(cr);
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      RoundedRect(cr, 67 + c * 32 + 1, 70 + r * 32 + 1, 30, 30, 4);
      SetColor(cr, ((r + c) % 2) ? Hex(0x303860) : Hex(0x242C50), 0.32);
      cairo_fill(cr);
    }
  out.Png("back" + std::to_string(index + 1) + ".png", s, Key::A);
}

void Splash(Output& out) {
  Surface s(640, 480);
  cairo_t* cr = s.cr();
  cairo_pattern_t* g = cairo_pattern_create_radial(320, 170, 30, 320, 240, 480);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.22, 0.28, 0.62);
  cairo_pattern_add_color_stop_rgb(g, 0.55, 0.09, 0.1, 0.3);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.03, 0.03, 0.1);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // Light rays from behind the title.
  for (int i = 0; i < 18; ++i) {
    double a = i * kTau / 18;
    cairo_move_to(cr, 320, 170);
    cairo_arc(cr, 320, 170, 700, a, a + kTau / 36);
    cairo_close_path(cr);
  }
  SetColor(cr, Hex(0xA0C0FF), 0.05);
  cairo_fill(cr);
  // Pieces drifting around the edges.
  const struct {
    double x, y, r;
    int c;
  } kGems[] = {{70, 80, 34, 0},   {560, 70, 28, 5},  {120, 330, 26, 2}, {530, 300, 36, 1},
               {250, 395, 20, 3}, {600, 200, 18, 4}, {40, 210, 20, 5},  {420, 400, 22, 0},
               {180, 60, 16, 1},  {450, 40, 16, 2}};
  for (const auto& gm : kGems)
    DrawGem(cr, gm.x, gm.y, gm.r, PieceColor(gm.c), gm.x * 0.01, -1, 0.8);
  Logo(cr, 320, 175, 104);
  TextStyle t;
  t.size = 22;
  t.top = Hex(0xFFFFFF);
  t.bottom = Hex(0xBFD8FF);
  t.outline = 3;
  t.shadow = 2;
  t.tracking = 3;
  DrawText(cr, _("Launch.  Push.  Match!"), 320, 262, t, 600);
  // The loading bar's groove; the game lays its blocks at y 438 from x 382.
  TextStyle small = t;
  small.size = 15;
  small.tracking = 1;
  DrawText(cr, _("Loading..."), 500, 420, small, 200);
  RoundedRect(cr, 376, 433, 250, 32, 8);
  FillVertical(cr, 433, 465, Hex(0xC8D4F0), Hex(0x3A4670));
  RoundedRect(cr, 379.5, 436.5, 243, 25, 5);
  SetColor(cr, Hex(0x05060E));
  cairo_fill(cr);
  out.Jpeg("SplashScreen.jpg", s, 92);
}

// Shown over the message box asking to play again: lettering above its buttons only.
void GameOver(Output& out) {
  Surface s(256, 256);
  cairo_t* cr = s.cr();
  TextStyle t;
  t.size = 36;
  t.top = Hex(0xFFE070);
  t.bottom = Hex(0xFF4020);
  t.outline = 4;
  t.outline_color = Hex(0x200808);
  t.shadow = 2.5;
  t.glow = 4;
  t.glow_color = Hex(0xFF8040);
  t.glow_alpha = 0.35;
  DrawText(cr, _("GAME OVER"), 128, 24, t, 224);
  TextStyle q;
  q.size = 14;
  q.outline = 2.5;
  q.top = Hex(0xFFFFFF);
  q.bottom = Hex(0xD8E4FF);
  DrawText(cr, _("Play again?"), 128, 55, q, 224);
  out.Png("GameOver.png", s, Key::KeepAlpha);
}

// The level card: one picture, cut into the halves drawn at x 205 and x 459.
void GetReady(Output& out) {
  Surface card(512, 256);
  cairo_t* cr = card.cr();
  DrawPlate(cr, 10, 3, 398, 188, 20);
  RoundedRect(cr, 24, 14, 370, 44, 10);
  FillVertical(cr, 14, 58, Hex(0x3A58B0), Hex(0x1A2458), 0.55);
  for (int i = 0; i < 4; ++i) {
    double x = (i % 2) ? 380 : 38, y = (i / 2) ? 168 : 26;
    DrawGem(cr, x, y, 7, PieceColor(i + 1), 0, -1, 0);
  }
  Surface left(256, 256), right(256, 256);
  cairo_set_source_surface(left.cr(), card.surface(), 0, 0);
  cairo_paint(left.cr());
  cairo_set_source_surface(right.cr(), card.surface(), -254, 0);
  cairo_paint(right.cr());
  out.Png("getreadyleft.png", left, Key::KeepAlpha);
  out.Png("getreadyright.png", right, Key::KeepAlpha);
}

// Difficulty cells: 1 Easy, 2 Medium, 3 Hard; the card is the hit area, so it keeps to the
// box the game tests the pointer against.
void Difficulty(Output& out, bool lit) {
  Surface s(256, 256);
  cairo_t* cr = s.cr();
  const char* kNames[3] = {_("Easy"), _("Medium"), _("Hard")};
  const uint32_t kColours[3] = {0x58D850, 0xFFC840, 0xFF5838};
  for (int d = 0; d < 3; ++d) {
    int frame = d + 1;
    // The outline's path runs half its 2-pixel stroke inside the box.
    double x = (frame % 2) * 128 + flumox::kSelectCardLeft + 1, y = (frame / 2) * 128 + flumox::kSelectCardTop + 1;
    const double w = flumox::kSelectCardWidth - 2, h = flumox::kSelectCardHeight - 2;
    Rgb c = Hex(kColours[d]);
    if (lit) {
      RoundedRect(cr, x - 3, y - 3, w + 6, h + 6, 14);
      SetColor(cr, c, 0.35);
      cairo_fill(cr);
    }
    RoundedRect(cr, x, y, w, h, 12);
    FillVertical(cr, y, y + h, lit ? Lighten(Hex(0x2A3680), 0.15) : Hex(0x1E2658),
                 lit ? Hex(0x1A2250) : Hex(0x0C1030), 0.95, true);
    cairo_set_line_width(cr, lit ? 3 : 2);
    SetColor(cr, lit ? Lighten(c, 0.4) : c, 0.95);
    cairo_stroke(cr);
    // One, two or three pips.
    for (int i = 0; i <= d; ++i) {
      double px = x + 37 + (i - d / 2.0) * 20;
      StarPath(cr, px, y + 34, 10, 4.2, 5, 0);
      cairo_set_line_width(cr, 1.4);
      SetColor(cr, Hex(0x101018), 0.9);
      cairo_stroke_preserve(cr);
      FillVertical(cr, y + 24, y + 44, Lighten(c, lit ? 0.7 : 0.45), Mix(c, PieceShadow(c), 0.2));
    }
    DrawLabel(cr, kNames[d], x + 37, y + 68, 15, 66, lit ? Hex(0xFFFFFF) : Hex(0xF4F4F4),
              lit ? Lighten(c, 0.5) : Lighten(c, 0.2));
  }
  out.Png(lit ? "difficultyhl.png" : "difficulty.png", s, Key::KeepAlpha, 2, 2);
}

// Mode titles, centred near the top of their cells to line up with their rows.
void Titles(Output& out) {
  Surface s(256, 256);
  const char* kNames[3] = {_("Puzzle"), _("Frantic"), _("Arcade")};
  const uint32_t kColours[3] = {0xFFE060, 0xFF6A40, 0x70E860};
  for (int i = 0; i < 3; ++i) {
    TextStyle t;
    t.size = 28;
    t.top = Lighten(Hex(kColours[i]), 0.6);
    t.bottom = Hex(kColours[i]);
    t.outline = 3.6;
    t.shadow = 2;
    DrawText(s.cr(), kNames[i], (i % 2) * 128 + 64, (i / 2) * 128 + 30, t, 120);
  }
  out.Png("Titles.png", s, Key::KeepAlpha, 2, 2);
}

void Ribbon(cairo_t* cr, double x, double y, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w, y);
  cairo_line_to(cr, x + w - h * 0.35, y + h / 2);
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_line_to(cr, x + h * 0.35, y + h / 2);
  cairo_close_path(cr);
}

// A blue ribbon edged in gold across the top of a sheet, lettered in its middle.
void TitleRibbon(Output& out, const std::string& name, const std::string& text, double x, double y,
                 double w, double h, double maxTextWidth) {
  Surface s(256, 256);
  cairo_t* cr = s.cr();
  Ribbon(cr, x, y, w, h);
  FillVertical(cr, y, y + h, Hex(0x4A64C8), Hex(0x1C2660), 0.95, true);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, kGold, 0.9);
  cairo_stroke(cr);
  if (!text.empty()) DrawLabel(cr, text, 128, y + h / 2, 17, maxTextWidth);
  out.Png(name, s, Key::KeepAlpha);
}

void SelectGame(Output& out) { TitleRibbon(out, "SelectGame.png", _("Choose Your Game"), 6, 2, 244, 28, 200); }

// A light pennant behind a row's title; the game tints it green, yellow or red.
void Flag(Output& out) {
  Surface s(256, 256);
  cairo_t* cr = s.cr();
  const double y0 = 38, h = 52;
  cairo_new_path(cr);
  cairo_move_to(cr, 0, y0);
  cairo_curve_to(cr, 50, y0 - 4, 100, y0 + 4, 150, y0);
  cairo_line_to(cr, 136, y0 + h / 2);
  cairo_line_to(cr, 150, y0 + h);
  cairo_curve_to(cr, 100, y0 + h + 4, 50, y0 + h - 4, 0, y0 + h);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y0 + h);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 0.8, 0.8, 0.8, 0.85);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.55, 0.55, 0.55, 0.9);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, Hex(0x202020), 0.7);
  cairo_stroke(cr);
  // Folds.
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, i * 36, y0 + 3);
    cairo_line_to(cr, i * 36 + 4, y0 + h - 3);
  }
  cairo_set_line_width(cr, 3);
  SetColor(cr, Hex(0xFFFFFF), 0.25);
  cairo_stroke(cr);
  out.Png("Flag.png", s, Key::KeepAlpha);
}

void PageHeader(Output& out, const std::string& name, const std::string& text) {
  TitleRibbon(out, name, text, 20, 1, 216, 26, 170);
}

void SmallButton(cairo_t* cr, double x, double y, double w, double h, const std::string& text,
                 bool hovered) {
  if (hovered) {
    DrawLit(cr, x, y, w, h, 6);
    DrawRim(cr, x, y, w, h, 6);
    DrawLabel(cr, text, x + w / 2, y + h / 2, 12.5, w - 8, Hex(0xFFFFFF), Hex(0xFFF4D0));
  } else {
    RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, 6);
    FillVertical(cr, y, y + h, Hex(0x30407C), Hex(0x121838), 0.92);
    DrawRim(cr, x, y, w, h, 6);
    DrawLabel(cr, text, x + w / 2, y + h / 2, 12.5, w - 8);
  }
}

void GameText(Output& out) {
  Surface s(256, 256);
  cairo_t* cr = s.cr();
  const char* kNames[3] = {_("Easy"), _("Medium"), _("Hard")};
  const uint32_t kColours[3] = {0x70E860, 0xFFD850, 0xFF6048};
  const double kMax[3] = {48, 56, 48};
  for (int i = 0; i < 3; ++i) {
    TextStyle t;
    t.face = Face::CondensedBold;
    t.size = 15;
    t.top = Lighten(Hex(kColours[i]), 0.5);
    t.bottom = Hex(kColours[i]);
    t.outline = 2.6;
    t.shadow = 1.2;
    double w = std::min(TextWidth(cr, kNames[i], t), kMax[i]);
    DrawText(cr, kNames[i], i * 64 + 2 + w / 2, 9, t, kMax[i]);
  }
  // Level caption, centred over the number the game writes at x + 15.
  TextStyle cap;
  cap.face = Face::CondensedBold;
  cap.size = 11;
  cap.top = Hex(0xE0F0FF);
  cap.bottom = Hex(0x9CC0F0);
  cap.outline = 2.2;
  DrawText(cr, _("LEVEL"), 192 + 15, 7, cap, 30);
  // Buttons: pause (64 x 21), credits and reset (64 x 32); plain in row 1, hovered in row 2.
  // Each is kept to its own cell: a lit rim spilling over the edge shows as a line along the
  // foot of the frame above when that one is drawn.
  struct Button {
    double x, h;
    const char* text;
  };
  const Button kButtons[3] = {{0, 21, N_("Pause")}, {64, 32, N_("Credits")}, {128, 32, N_("Reset")}};
  for (int hovered = 0; hovered < 2; ++hovered) {
    double y = 64 + hovered * 64;
    for (const Button& b : kButtons) {
      cairo_save(cr);
      cairo_rectangle(cr, b.x, y, 64, 64);
      cairo_clip(cr);
      SmallButton(cr, b.x, y, 64, b.h, _(b.text), hovered);
      cairo_restore(cr);
    }
    // Frames 12 and 13: the help page's controls button; 14 and 15: the high-score page's
    // records button.
    const Button kRowThree[2] = {{hovered * 64.0, 32, N_("Controls")}, {128 + hovered * 64.0, 32, N_("Records")}};
    for (const Button& b : kRowThree) {
      cairo_save(cr);
      cairo_rectangle(cr, b.x, 192, 64, 64);
      cairo_clip(cr);
      SmallButton(cr, b.x, 192, 64, b.h, _(b.text), hovered);
      cairo_restore(cr);
    }
  }
  // Frame 7: the tutorial's click marker, a small mouse with its left button lit.
  double mx = 192, my = 64;
  RoundedRect(cr, mx + 3, my + 1, 13, 19, 6);
  FillVertical(cr, my + 1, my + 20, Hex(0xFFFFFF), Hex(0xB8C0D0), 1.0, true);
  cairo_set_line_width(cr, 1.2);
  SetColor(cr, Hex(0x141420));
  cairo_stroke(cr);
  cairo_rectangle(cr, mx + 4, my + 2, 5, 7);
  SetColor(cr, Hex(0xFFC020));
  cairo_fill(cr);
  TextStyle click;
  click.face = Face::CondensedBold;
  click.size = 13;
  click.top = Hex(0xFFFFFF);
  click.bottom = Hex(0xFFE070);
  click.outline = 2.4;
  DrawText(cr, _("Click"), mx + 38, my + 11, click, 40);
  out.Png("gametext.png", s, Key::KeepAlpha, 4, 4);
}


// The records page's watch buttons, 96 x 20 at the top left of 128 x 32 cells: the last game's
// and the best game's side by side, in rows plain, lit, pressed, and with no game to watch.
void WatchButtons(Output& out) {
  Surface s(256, 128);
  cairo_t* cr = s.cr();
  const char* kLabels[2] = {N_("Watch last"), N_("Watch best")};
  constexpr double kW = 96, kH = 20, kRadius = 6;
  enum Look { kPlain, kLit, kPressed, kNone };
  for (int look = kPlain; look <= kNone; ++look)
    for (int b = 0; b < 2; ++b) {
      const double x = b * 128, y = look * 32;
      const double sink = look == kPressed ? 1 : 0;  // a pressed button's face sits a pixel lower
      cairo_save(cr);
      cairo_rectangle(cr, x, y, 128, 32);
      cairo_clip(cr);
      if (look == kLit) {
        DrawLit(cr, x, y, kW, kH, kRadius);
      } else {
        RoundedRect(cr, x + 1, y + 1, kW - 2, kH - 2, kRadius);
        if (look == kPressed) {
          FillVertical(cr, y, y + kH, Hex(0x0C1230), Hex(0x26346A), 0.95);
        } else if (look == kNone) {
          FillVertical(cr, y, y + kH, Hex(0x3A3C46), Hex(0x1C1D24), 0.85);
        } else {
          FillVertical(cr, y, y + kH, Hex(0x30407C), Hex(0x121838), 0.92);
        }
      }
      DrawRim(cr, x, y, kW, kH, kRadius);
      if (look == kNone) {  // the rim dulled with the face: nothing to press
        RoundedRect(cr, x, y, kW, kH, kRadius);
        SetColor(cr, Hex(0x202028), 0.55);
        cairo_fill(cr);
      }
      // A play mark before the words.
      const double mx = x + 8 + sink, my = y + kH / 2 + sink;
      cairo_move_to(cr, mx, my - 5);
      cairo_line_to(cr, mx + 8, my);
      cairo_line_to(cr, mx, my + 5);
      cairo_close_path(cr);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_width(cr, 2);
      SetColor(cr, Hex(0x101018), 0.9);
      cairo_stroke_preserve(cr);
      SetColor(cr, look == kNone ? Hex(0x8A8A90) : look == kLit ? Hex(0x7A2A00) : Hex(0x78E060));
      cairo_fill(cr);
      TextStyle t;
      t.face = Face::CondensedBold;
      t.size = 12.5;
      t.outline = 2.6;
      t.shadow = 1.2;
      if (look == kNone) {
        t.top = Hex(0xB0B0B4);
        t.bottom = Hex(0x808088);
      } else {
        t.top = Hex(0xFFFBEA);
        t.bottom = look == kLit ? Hex(0xFFF4D0) : Hex(0xF4D27A);
      }
      const double left = 19, right = 5;  // the mark's room, and the rim's
      DrawText(cr, _(kLabels[b]), x + (left + kW - right) / 2 + sink, y + kH / 2 + sink, t, kW - left - right);
      cairo_restore(cr);
    }
  out.Png("WatchButtons.png", s, Key::KeepAlpha, 2, 4);
}

}  // namespace

void PaintScreens(Output& out) {
  MainTitle(out);
  MainOverlay(out, "MainOverlay.png", _("COUNTDOWN"));
  MainOverlay(out, "MainOverlay2.png", _("TIME LEFT"));
  Background(out);
  for (int i = 0; i < 5; ++i) Backdrop(out, i);
  Splash(out);
  GameOver(out);
  GetReady(out);
  Difficulty(out, false);
  Difficulty(out, true);
  Titles(out);
  SelectGame(out);
  Flag(out);
  PageHeader(out, "HighScoreOverlay.png", _("High Scores"));
  // Blank: the help screen's two pages write their own names in the ribbon.
  PageHeader(out, "HelpOverlay.png", "");
  GameText(out);
  WatchButtons(out);
}

}  // namespace art
