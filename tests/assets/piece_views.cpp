// SPDX-License-Identifier: GPL-3.0-or-later
// piece-views: pictures of two sets of default pieces side by side as other eyes see them, and
// how far apart each pair is, for reviewing a change to the pieces; or any picture (a
// screenshot of the board) as other eyes see it.
#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

#include "media.h"
#include "vision.h"

namespace {

// Every piece pixel is drawn as a kZoom × kZoom square. A piece is kCell pixels on a side, and
// kLabelWidth pixels on the left are kept for the row label.
constexpr int kZoom = 4;
constexpr int kCell = 32;
constexpr int kLabelWidth = 64;

// Draws the pieces side by side in one row starting at top, each pixel passed through the sight
// simulation. Piece p = 2 at x = 5 starts at 64 + (64 + 5) × 4 = 340.
void Paint(cairo_t* cr, const std::vector<vision::Piece>& pieces, vision::Sight sight, int top,
           uint32_t cell) {
  for (int p = 0; p < static_cast<int>(pieces.size()); ++p)
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        // Piece colours are already blended over the cell colour by DefaultPieces, so they can be
        // simulated directly.
        const uint32_t rgb = vision::Simulate(pieces[p].rgb[y * kCell + x], sight);
        cairo_set_source_rgb(cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
        cairo_rectangle(cr, kLabelWidth + (p * kCell + x) * kZoom, top + y * kZoom, kZoom, kZoom);
        cairo_fill(cr);
      }
  // The cell edges, as the board shows them.
  const uint32_t edge = vision::Simulate(cell, sight);
  // Dividing by 400 instead of 255 draws the edges at about 64 % of the simulated cell colour, a
  // little darker than the cell.
  cairo_set_source_rgb(cr, (edge >> 16 & 0xFF) / 400.0, (edge >> 8 & 0xFF) / 400.0, (edge & 0xFF) / 400.0);
  cairo_set_line_width(cr, 2);
  // pieces.size() + 1 lines mark both outer edges and every border between pieces; they are
  // stroked together at the end.
  for (int p = 0; p <= static_cast<int>(pieces.size()); ++p) {
    cairo_move_to(cr, kLabelWidth + p * kCell * kZoom, top);
    cairo_line_to(cr, kLabelWidth + p * kCell * kZoom, top + kCell * kZoom);
  }
  cairo_stroke(cr);
}

void Label(cairo_t* cr, const char* text, int top) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 16);
  // The baseline sits at the row's vertical middle (64 pixels down) plus 6, which roughly centres
  // 16-pixel text.
  cairo_move_to(cr, 8, top + kCell * kZoom / 2 + 6);
  cairo_show_text(cr, text);
}

}  // namespace

// Writes PREFIX_<sight>.png for each sight other than normal.
int SimulatePicture(const std::string& in, const std::string& prefix) {
  // A failed load still returns a surface in an error state, and that surface must be destroyed as
  // well.
  cairo_surface_t* s = cairo_image_surface_create_from_png(in.c_str());
  // Screenshots are opaque, so premultiplied or not, the colour is the pixel's low bytes.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "piece-views: cannot read %s\n", in.c_str());
    cairo_surface_destroy(s);
    return 1;
  }
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  for (vision::Sight sight : vision::kSights) {
    if (sight == vision::Sight::kNormal) continue;
    // RGB24 ignores the top byte. Simulate returns 0xRRGGBB, and the input's alpha byte is masked
    // off before the call.
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    // The flush makes cairo's pixel data current before the raw reads; mark_dirty after the raw
    // writes makes cairo take them into account before writing the PNG.
    cairo_surface_flush(s);
    for (int y = 0; y < h; ++y) {
      const auto* from = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                           y * cairo_image_surface_get_stride(s));
      auto* to = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(out) + y * cairo_image_surface_get_stride(out));
      for (int x = 0; x < w; ++x) to[x] = vision::Simulate(from[x] & 0xFFFFFF, sight);
    }
    cairo_surface_mark_dirty(out);
    // Normal sight is skipped, and the other names contain no spaces, so unlike main this path
    // needs no underscore replacement.
    std::string name = vision::Name(sight);
    const std::string path = prefix + "_" + name + ".png";
    cairo_surface_write_to_png(out, path.c_str());
    cairo_surface_destroy(out);
    std::printf("%s\n", path.c_str());
  }
  cairo_surface_destroy(s);
  return 0;
}

int main(int argc, char** argv) {
  // Checked before the argument count because --simulate also comes with four arguments; any other
  // four arguments are taken as three folders.
  if (argc == 4 && std::string(argv[1]) == "--simulate") return SimulatePicture(argv[2], argv[3]);
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: piece-views OLD_IMAGES_DIR NEW_IMAGES_DIR OUT_DIR\n"
                 "       piece-views --simulate PICTURE.png OUT_PREFIX\n");
    return 2;
  }
  const std::string oldDir = argv[1], newDir = argv[2], outDir = argv[3];
  // The cell colour of the new set's back1.png is used for both sets, so old and new pieces are
  // blended over the same ground.
  const media::Png backdrop(newDir + "/back1.png");
  if (backdrop.width() == 0) {
    std::fprintf(stderr, "piece-views: no back1.png in %s\n", newDir.c_str());
    return 1;
  }
  const uint32_t cell = vision::EmptyCellColour(backdrop);
  const auto before = vision::DefaultPieces(oldDir, cell);
  const auto after = vision::DefaultPieces(newDir, cell);
  for (vision::Sight sight : vision::kSights) {
    // Six pieces per row. Width is 64 + 6 × 128 = 832; height is two 128-pixel rows plus a
    // 24-pixel gap = 280.
    const int width = kLabelWidth + 6 * kCell * kZoom, height = 2 * kCell * kZoom + 24;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    cairo_paint(cr);
    Paint(cr, before, sight, 0, cell);
    Label(cr, "old", 0);
    Paint(cr, after, sight, kCell * kZoom + 24, cell);
    Label(cr, "new", kCell * kZoom + 24);
    cairo_destroy(cr);
    std::string name = vision::Name(sight);
    // Turns "normal sight" into pieces_normal_sight.png; names without spaces pass through
    // unchanged.
    for (char& c : name)
      if (c == ' ') c = '_';
    const std::string path = outDir + "/pieces_" + name + ".png";
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    std::printf("%s\n", path.c_str());
  }
  // How far apart each pair is: the share of the gem clearly different, old -> new.
  const char* kNames[6] = {"yellow", "green", "red", "purple", "dark blue", "light blue"};
  // Pass 0 compares full colour under every sight. Pass 1 runs only greyscale, with each piece's
  // median lightness removed, so only the marks' light-dark pattern is compared.
  for (int pass = 0; pass < 2; ++pass)
    for (vision::Sight sight : vision::kSights) {
      if (pass == 1 && sight != vision::Sight::kGreyscale) continue;
      std::printf("%s%s:\n", vision::Name(sight), pass ? ", lightness pattern only (the marks)" : "");
      // Each of the 15 pairs i < j once. The indices follow DefaultPieces' order, which is the
      // order of kNames.
      for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j)
          std::printf("  %-10s %-10s %5.1f %% -> %5.1f %%\n", kNames[i], kNames[j],
                      100 * vision::ClearlyDifferentShare(before[i], before[j], sight, pass == 1),
                      100 * vision::ClearlyDifferentShare(after[i], after[j], sight, pass == 1));
    }
  // Mean luminance of the piece's fully opaque pixels against the cell's luminance. The ratio is
  // at least 1, whichever of the two is lighter.
  auto contrast = [&](const vision::Piece& piece) {
    return vision::ContrastRatio(vision::PieceLuminance(piece), vision::RelativeLuminance(cell));
  };
  for (int i = 0; i < 6; ++i)
    std::printf("contrast of %-10s on an empty cell of back1: %.2f -> %.2f\n", kNames[i], contrast(before[i]),
                contrast(after[i]));
  return 0;
}
