// SPDX-License-Identifier: GPL-3.0-or-later
// flumox-assets: writes the game's Images/, Sounds/ and icons and, on request, a contact sheet.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "art.h"
#include "sounds.h"

namespace {

// Folder the DejaVu fonts are loaded from; if a face file is missing there, main prints the
// loader's message and exits with 1 before anything is drawn.
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu";

// Any unknown argument, flag without a value or bad scale ends the run here, and main returns its
// 2 as the exit status.
int Usage() {
  std::fprintf(stderr,
               "usage: flumox-assets [--out DIR] [--scale S]... [--contact-sheet FILE]\n"
               "  --out DIR            write DIR/Images, DIR/Sounds and DIR/icons\n"
               "  --scale S            also draw every image S times larger, into DIR/Images/<S>x\n"
               "  --contact-sheet FILE write one PNG showing every image with its frame grid\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out_dir, sheet;
  std::vector<double> scales;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc)
      out_dir = argv[++i];
    else if (arg == "--scale" && i + 1 < argc) {
      char* end = nullptr;
      const double scale = std::strtod(argv[++i], &end);
      // The whole argument must parse and lie in (1, 8]. For example, "2" and "1.5" pass, while
      // "1", "2x" (end stops at 'x') and an empty string fail. NaN fails because every comparison
      // with it is false.
      if (end == argv[i] || *end != '\0' || !(scale > 1 && scale <= 8)) return Usage();
      scales.push_back(scale);
    }
    else if (arg == "--contact-sheet" && i + 1 < argc)
      sheet = argv[++i];
    else
      return Usage();
  }
  // At least one of --out or --contact-sheet is needed, or there is nothing to produce.
  if (out_dir.empty() && sheet.empty()) return Usage();

  try {
    namespace fs = std::filesystem;
    std::string error;
    if (!art::LoadFonts(kFontDir, &error)) {
      std::fprintf(stderr, "flumox-assets: %s\n", error.c_str());
      return 1;
    }
    // Pictures go to a scratch folder when only the contact sheet is wanted.
    fs::path images = out_dir.empty() ? fs::temp_directory_path() / "flumox-assets-sheet"
                                      : fs::path(out_dir) / "Images";
    fs::create_directories(images);
    art::Output output(images.string());
    art::PaintImages(output, 1);
    // The sheet only uses pictures recorded by this first, scale-1 pass. The scaled passes below
    // write to their own Output, so they never appear on it.
    if (!sheet.empty()) art::WriteContactSheet(output.written(), sheet);
    for (double scale : scales) {
      const fs::path dir = images / art::ScaleFolder(scale);
      fs::create_directories(dir);
      art::Output larger(dir.string());
      art::PaintImages(larger, scale);
    }
    // In a sheet-only run, the scratch folder is removed along with any scaled subfolders in it,
    // and sounds and icons are skipped.
    if (out_dir.empty()) {
      fs::remove_all(images);
      return 0;
    }

    fs::path sounds = fs::path(out_dir) / "Sounds";
    fs::create_directories(sounds);
    // A speech failure stops the run with 1 before effects, music and icons are made.
    if (!snd::MakeSpeech(sounds.string(), &error)) {
      std::fprintf(stderr, "flumox-assets: %s\n", error.c_str());
      return 1;
    }
    snd::MakeEffects(sounds.string());
    snd::MakeMusic(sounds.string());
    art::PaintIcons(out_dir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "flumox-assets: %s\n", e.what());
    return 1;
  }
  return 0;
}
