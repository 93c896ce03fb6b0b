// SPDX-License-Identifier: GPL-3.0-or-later
// Menu panels, their overlays and lit buttons, the message box and the highlight frames.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art.h"

namespace art {

const Rgb kGold = Hex(0xF2C14E);

namespace {

struct Box {
  double x, y, w, h;
};

// Outer metal ring of a plate, also redrawn by the overlays so that it lies over the glow.
// band: the ring's width.
void Ring(cairo_t* cr, double x, double y, double w, double h, double r, double band = 5) {
  cairo_save(cr);
  RoundedRect(cr, x, y, w, h, r);
  RoundedRect(cr, x + band, y + band, w - 2 * band, h - 2 * band, r - band + 1);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.86, 0.9, 1.0);
  cairo_pattern_add_color_stop_rgb(p, 0.15, 0.55, 0.63, 0.86);
  cairo_pattern_add_color_stop_rgb(p, 0.85, 0.3, 0.36, 0.6);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.16, 0.2, 0.36);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_set_line_width(cr, 1);
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r);
  SetColor(cr, Hex(0x0C0E1C), 0.95);
  cairo_stroke(cr);
  RoundedRect(cr, x + band + 0.5, y + band + 0.5, w - 2 * band - 1, h - 2 * band - 1, r - band + 1);
  SetColor(cr, Hex(0x0C0E1C), 0.7);
  cairo_stroke(cr);
  // Gold inlay along the ring.
  RoundedRect(cr, x + band / 2, y + band / 2, w - band, h - band, r - 2);
  SetColor(cr, kGold, 0.55);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Title(cairo_t* cr, const std::string& text, double cx, double cy, double size) {
  TextStyle t;
  t.size = size;
  t.top = Hex(0xFFFFFF);
  t.bottom = Hex(0x9FE4FF);
  t.outline = 3.2;
  t.shadow = 2;
  t.glow = 3;
  t.glow_color = Hex(0x60A0FF);
  t.glow_alpha = 0.3;
  DrawText(cr, text, cx, cy, t, 230);
}

void Caption(cairo_t* cr, const std::string& text, double cx, double cy, double size,
             double max_width = 0) {
  TextStyle t;
  t.size = size;
  t.top = Hex(0xE8F0FF);
  t.bottom = Hex(0xB8C8EC);
  t.outline = 2.4;
  t.shadow = 1.2;
  DrawText(cr, text, cx, cy, t, max_width);
}

void Button(cairo_t* cr, Box b, const std::string& label, double size) {
  DrawRim(cr, b.x, b.y, b.w, b.h, 7);
  DrawLabel(cr, label, b.x + b.w / 2, b.y + b.h / 2, size, b.w - 10);
}

// Panel, overlay and one lit image per button of a menu panel.
struct PanelArt {
  std::string panel, overlay;
  double height;  // of the plate; panels are 256 wide
};

void SavePanel(Output& out, const PanelArt& art, const std::vector<Box>& wells,
               void (*extra_panel)(cairo_t*), void (*extra_overlay)(cairo_t*),
               const std::vector<std::pair<Box, std::string>>& buttons, double label_size) {
  Surface panel(256, 256);
  DrawPlate(panel.cr(), 0.5, 0.5, 255, art.height, 16);
  for (const Box& w : wells) DrawWell(panel.cr(), w.x, w.y, w.w, w.h, 7);
  for (const auto& [b, label] : buttons) DrawWell(panel.cr(), b.x, b.y, b.w, b.h, 7);
  if (extra_panel) extra_panel(panel.cr());
  out.Png(art.panel, panel, Key::KeepAlpha);

  Surface overlay(256, 256);
  Ring(overlay.cr(), 0.5, 0.5, 255, art.height, 16);
  for (const auto& [b, label] : buttons) Button(overlay.cr(), b, label, label_size);
  if (extra_overlay) extra_overlay(overlay.cr());
  out.Png(art.overlay, overlay, Key::KeepAlpha);
}

void Lit(Output& out, const std::string& name, Box b) {
  Surface s(256, 256);
  DrawLit(s.cr(), b.x, b.y, b.w, b.h, 7);
  out.Png(name, s, Key::A);
}

// Start-up menu: six items over the rectangles of the hit regions.
void Startup(Output& out) {
  const Box kItems[6] = {{8, 11, 240, 37}, {8, 53, 240, 35},  {8, 91, 240, 35},
                         {8, 129, 240, 35}, {8, 169, 240, 35}, {8, 207, 240, 35}};
  const char* kLabels[6] = {"Play Now", "Options", "Tutorial", "Help", "High Scores", "Exit"};
  std::vector<std::pair<Box, std::string>> buttons;
  for (int i = 0; i < 6; ++i) buttons.push_back({kItems[i], kLabels[i]});
  SavePanel(out, {"frmStartup.png", "frmOverlayStartup.png", 255}, {}, nullptr, nullptr, buttons, 21);
  const char* kLit[6] = {"hlstrplaynow.png", "hlstroptions.png", "hlstrtutorial.png",
                         "hlstrhelp.png", "hlstrhighscores.png", "hlstrexit.png"};
  for (int i = 0; i < 6; ++i) Lit(out, kLit[i], kItems[i]);
}

void OptionsPanelExtra(cairo_t* cr) {
  // Slider grooves along the two tracks, with tick marks.
  const double kTrackY[2] = {140.5, 166};
  for (double y : kTrackY) {
    RoundedRect(cr, 126, y - 3, 118, 6, 3);
    FillVertical(cr, y - 3, y + 3, Hex(0x05060E), Hex(0x2A3360));
    for (int i = 0; i <= 10; ++i) {
      double x = 128 + i * 11.3;
      cairo_move_to(cr, std::round(x) + 0.5, y + 5);
      cairo_line_to(cr, std::round(x) + 0.5, y + (i % 5 == 0 ? 10 : 7.5));
    }
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0x8FA0D0), 0.6);
    cairo_stroke(cr);
  }
}

// A caption that starts (or ends) a fixed gap from the box or track it names.
void CaptionBeside(cairo_t* cr, const std::string& text, double edge, bool after, double cy, double size,
                   double max_width = 0) {
  TextStyle t;
  t.size = size;
  double w = TextWidth(cr, text, t);
  if (max_width > 0) w = std::min(w, max_width);
  constexpr double kGap = 7;
  Caption(cr, text, after ? edge + kGap + w / 2 : edge - kGap - w / 2, cy, size, max_width);
}

void OptionsOverlayExtra(cairo_t* cr) {
  Title(cr, "Options", 128, 30, 26);
  Caption(cr, "Pieces", 128, 70, 14);
  // Each tile set's name just after its box, the other captions just before their control
  // (the boxes and tracks are the hit regions, panel pixels 57-76, 179-196, 128 and 125).
  CaptionBeside(cr, "Gems", 76, true, 97, 14);
  CaptionBeside(cr, "Shapes", 196, true, 97, 14, 46);
  CaptionBeside(cr, "Music", 120, false, 140, 15);
  CaptionBeside(cr, "Effects", 120, false, 166, 15);
  CaptionBeside(cr, "Full Screen", 125, false, 211, 14, 100);
  // Quiet and loud marks at the track ends.
  TextStyle t;
  t.face = Face::Sans;
  t.size = 9;
  t.top = t.bottom = Hex(0xA8B8E0);
  DrawText(cr, "-", 122, 126, t);
  DrawText(cr, "+", 246, 126, t);
}

void Options(Output& out) {
  const Box kContinue{62, 224, 137, 22};
  SavePanel(out, {"frmOptions.png", "frmOverlayOptions.png", 255}, {}, OptionsPanelExtra,
            OptionsOverlayExtra, {{kContinue, "Continue"}}, 16);
  Lit(out, "hloptcontinue.png", kContinue);
}

void PlayersOverlayExtra(cairo_t* cr) {
  Title(cr, "Players", 128, 23, 22);
  // The delete boxes' frames only: the game draws the cross on the rows that hold a player,
  // so an empty row's box stays an empty slot.
  const double kDeleteTops[5] = {46, 84, 122, 160, 198};
  for (double top : kDeleteTops) {
    RoundedRect(cr, 222.5, top + 0.5, 14, 13, 3);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, Hex(0x8FA6E0), 0.45);
    cairo_stroke(cr);
  }
  const double kRowTops[5] = {46, 83, 121, 159, 197};
  for (double top : kRowTops) {
    RoundedRect(cr, 23.5, top - 3.5, 187, 21, 6);
    cairo_set_line_width(cr, 1.2);
    SetColor(cr, Hex(0x8FA6E0), 0.55);
    cairo_stroke(cr);
  }
}

void PlayersPanelExtra(cairo_t* cr) {
  const double kDeleteTops[5] = {46, 84, 122, 160, 198};
  for (double top : kDeleteTops) {
    RoundedRect(cr, 222, top, 15, 14, 3);
    SetColor(cr, Hex(0x060818), 0.8);
    cairo_fill(cr);
  }
}

void Players(Output& out) {
  const double kRowTops[5] = {46, 83, 121, 159, 197};
  std::vector<Box> wells;
  for (double top : kRowTops) wells.push_back({24, top - 3, 185, 20});
  const Box kNew{13, 223, 78, 26}, kClose{98, 223, 82, 26}, kOk{185, 223, 64, 26};
  SavePanel(out, {"frmPlayers.png", "frmOverlayPlayers.png", 255}, wells, PlayersPanelExtra,
            PlayersOverlayExtra, {{kNew, "New"}, {kClose, "Close"}, {kOk, "OK"}}, 16);
  Lit(out, "hlplynew.png", kNew);
  Lit(out, "hlplyclose.png", kClose);
  Lit(out, "hlplyok.png", kOk);
}

void NewPlayerOverlayExtra(cairo_t* cr) {
  Title(cr, "New Player", 128, 14, 15);
  Caption(cr, "Type a name, then click OK", 128, 67, 11.5, 220);
}

void NewPlayer(Output& out) {
  const Box kOk{98, 93, 54, 24}, kClose{156, 93, 79, 24};
  SavePanel(out, {"frmNewPlayer.png", "frmOverlayNewPlayer.png", 126}, {{36, 24, 187, 24}},
            nullptr, NewPlayerOverlayExtra, {{kOk, "OK"}, {kClose, "Close"}}, 15);
  Lit(out, "hlnplok.png", kOk);
  Lit(out, "hlnplclose.png", kClose);
}

// The message box plate; its text area is (14, 11)-(240, 87). The tutorial uses the same
// plate as its text box, with a click marker at (196, 114).
void MessageBox(Output& out) {
  Surface s(256, 256);
  // A slimmer ring than the panels': a three-button box's Yes stands 6 pixels in from the
  // plate's left edge and needs air between them.
  DrawPlate(s.cr(), 0.5, 0.5, 255, 140, 16, 3.5);
  RoundedRect(s.cr(), 11, 8, 234, 82, 8);
  SetColor(s.cr(), Hex(0x060818), 0.45);
  cairo_fill(s.cr());
  out.Png("frmMessageBox.png", s, Key::KeepAlpha);

  // Buttons drawn in the top-left of their cells at the size of their rectangles.
  const struct {
    const char* label;
    const char* lit;
    double w;
  } kButtons[4] = {{"OK", "hlmsgok.png", 60}, {"Yes", "hlmsgyes.png", 61},
                   {"No", "hlmsgno.png", 60}, {"Delete", "hlmsgdelete.png", 99}};
  Surface overlay(256, 256);
  cairo_t* cr = overlay.cr();
  for (int i = 0; i < 4; ++i) {
    double x = (i % 2) * 128, y = (i / 2) * 128;
    // A thin, see-through face: the lit image under it must show.
    // Two pixels in from the left of the rectangle, one from its right.
    const double face = kButtons[i].w - 3;
    RoundedRect(cr, x + 2, y + 1, face, 26, 7);
    FillVertical(cr, y + 1, y + 27, Hex(0x3A4C8C), Hex(0x141C40), 0.3);
    Button(cr, {x + 2, y + 1, face, 26}, kButtons[i].label, 15);
    Surface lit(256, 256);
    DrawLit(lit.cr(), x + 2, y + 1, face, 26, 7);
    out.Png(kButtons[i].lit, lit, Key::A, 2, 2);
  }
  out.Png("frmOverlayMessageBox.png", overlay, Key::KeepAlpha, 2, 2);
}

// Frames 0 hover, 1 pressed, 2 selection bar, 3 page backdrop; all get stretched.
void Highlights(Output& out) {
  Surface s(256, 256);
  cairo_t* cr = s.cr();
  RoundedRect(cr, 2, 2, 60, 60, 10);
  SetColor(cr, Hex(0xFFF4C0), 0.3);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColor(cr, Hex(0xFFE58A), 0.85);
  cairo_stroke(cr);
  RoundedRect(cr, 66, 2, 60, 60, 10);
  SetColor(cr, Hex(0xFFD040), 0.45);
  cairo_fill_preserve(cr);
  SetColor(cr, Hex(0xFFF0A0), 0.95);
  cairo_stroke(cr);
  RoundedRect(cr, 128, 0, 64, 64, 14);
  FillVertical(cr, 0, 64, Hex(0x58C8FF), Hex(0x1E5AC0), 0.6, true);
  cairo_set_line_width(cr, 6);
  SetColor(cr, Hex(0xA8E8FF), 0.7);
  cairo_stroke(cr);
  cairo_rectangle(cr, 192, 0, 64, 64);
  SetColor(cr, Hex(0x080C20), 0.86);
  cairo_fill(cr);
  cairo_rectangle(cr, 192.5, 0.5, 63, 63);
  cairo_set_line_width(cr, 1);
  SetColor(cr, Hex(0x7080C0), 0.9);
  cairo_stroke(cr);
  out.Png("frmHighLights.png", s, Key::KeepAlpha, 4, 4);
}

// The menu bar at (0, 224): Menu, Options and Exit over their hit rectangles.
void MenuBar(Output& out) {
  const Box kButtons[3] = {{14, 155, 176, 27}, {14, 186, 176, 26}, {14, 218, 176, 27}};
  const char* kLabels[3] = {"Menu", "Options", "Exit"};
  const char* kLit[3] = {"hlmnuMenu.png", "hlmnuOptions.png", "hlmnuExit.png"};
  Surface s(256, 256);
  for (int i = 0; i < 3; ++i) Button(s.cr(), kButtons[i], kLabels[i], 17);
  out.Png("frmOverlayMain.png", s, Key::KeepAlpha);
  for (int i = 0; i < 3; ++i) Lit(out, kLit[i], kButtons[i]);
}

}  // namespace

void DrawPlate(cairo_t* cr, double x, double y, double w, double h, double r, double band) {
  RoundedRect(cr, x + band, y + band, w - 2 * band, h - 2 * band, r - band + 1);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.16, 0.2, 0.45);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.06, 0.07, 0.2);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Soft diagonal sheen.
  cairo_save(cr);
  RoundedRect(cr, x + band, y + band, w - 2 * band, h - 2 * band, r - band + 1);
  cairo_clip(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + w * 0.7, y);
  cairo_line_to(cr, x, y + h * 0.55);
  cairo_close_path(cr);
  SetColor(cr, Hex(0xFFFFFF), 0.05);
  cairo_fill(cr);
  cairo_restore(cr);
  Ring(cr, x, y, w, h, r, band);
}

void DrawWell(cairo_t* cr, double x, double y, double w, double h, double r) {
  RoundedRect(cr, x, y, w, h, r);
  FillVertical(cr, y, y + h, Hex(0x04050E), Hex(0x1A2150), 0.92);
  RoundedRect(cr, x + 0.5, y + h - 1.5, w - 1, 1.5, 1);
  SetColor(cr, Hex(0x9AAAE0), 0.25);
  cairo_fill(cr);
}

void DrawRim(cairo_t* cr, double x, double y, double w, double h, double r) {
  RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, r);
  cairo_set_line_width(cr, 3.6);
  SetColor(cr, Hex(0x0C0C18), 0.8);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.66);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.66, 0.45, 0.12);
  cairo_set_source(cr, p);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
}

void DrawLit(cairo_t* cr, double x, double y, double w, double h, double r) {
  RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, r);
  cairo_set_line_width(cr, 5);
  SetColor(cr, Hex(0xFFE8A0), 0.35);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.98, 0.88, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1.0, 0.85, 0.45, 0.92);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.6, 0.15, 0.92);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  RoundedRect(cr, x + 4, y + 3, w - 8, (h - 6) / 2, r - 2);
  SetColor(cr, Hex(0xFFFFFF), 0.3);
  cairo_fill(cr);
}

void DrawLabel(cairo_t* cr, const std::string& text, double cx, double cy, double size,
               double max_width, Rgb top, Rgb bottom) {
  TextStyle t;
  t.size = size;
  t.top = top;
  t.bottom = bottom;
  t.outline = 3;
  t.shadow = 1.5;
  DrawText(cr, text, cx, cy, t, max_width);
}

void PaintPanels(Output& out) {
  Startup(out);
  Options(out);
  Players(out);
  NewPlayer(out);
  MessageBox(out);
  Highlights(out);
  MenuBar(out);
}

}  // namespace art
