// SPDX-License-Identifier: GPL-3.0-or-later
// flumox-assets: writes the game's Images/, Sounds/ and icons and, on request, a contact sheet.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "art.h"
#include "core/words.h"
#include "sounds.h"

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu";

int Usage() {
  std::fprintf(stderr,
               "usage: flumox-assets [--out DIR] [--scale S]... [--contact-sheet FILE] [--locale DIR --languages A,B]\n"
               "  --out DIR            write DIR/Images, DIR/Sounds and DIR/icons\n"
               "  --scale S            also draw every image S times larger, into DIR/Images/<S>x\n"
               "  --locale DIR         where the catalogs are (DIR/<language>/LC_MESSAGES/flumox.mo)\n"
               "  --languages A,B      also draw the pictures with words in each language, at every\n"
               "                       scale, into DIR/Images/<language>/ and its <S>x folders (only\n"
               "                       those that differ from English)\n"
               "  --contact-sheet FILE write one PNG showing every image with its frame grid\n");
  return 2;
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Draws the pictures with words in one language beside the English ones, at scale 1 and at
// every larger scale, and keeps only those the language changes, so the game falls back to
// Images/ (or Images/<S>x) for the rest. The language's larger art sits in its own <S>x
// folders, where the game looks for a larger drawing of a picture beside the picture itself.
void PaintLanguage(const std::filesystem::path& images, const std::string& locale, const std::string& language,
                   const std::vector<double>& scales) {
  namespace fs = std::filesystem;
  const fs::path dir = images / language;
  fs::remove_all(dir);
  flumox::SetUpWords(locale, language);
  std::vector<double> all{1};
  all.insert(all.end(), scales.begin(), scales.end());
  for (double scale : all) {
    const std::string folder = scale == 1 ? "" : art::ScaleFolder(scale);
    const fs::path own = folder.empty() ? dir : dir / folder;
    const fs::path english = folder.empty() ? images : images / folder;
    fs::create_directories(own);
    {
      art::Output output(own.string());
      art::PaintWordPictures(output, scale);
    }
    for (const fs::directory_entry& e : fs::directory_iterator(own))
      if (e.is_regular_file() && Contents(e.path()) == Contents(english / e.path().filename())) fs::remove(e.path());
    if (fs::is_empty(own)) fs::remove(own);
  }
  flumox::SetUpWords(locale, "");
}

}  // namespace

int main(int argc, char** argv) {
  std::string out_dir, sheet, locale;
  std::vector<std::string> languages;
  std::vector<double> scales;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc)
      out_dir = argv[++i];
    else if (arg == "--scale" && i + 1 < argc) {
      char* end = nullptr;
      const double scale = std::strtod(argv[++i], &end);
      if (end == argv[i] || *end != '\0' || !(scale > 1 && scale <= 8)) return Usage();
      scales.push_back(scale);
    }
    else if (arg == "--contact-sheet" && i + 1 < argc)
      sheet = argv[++i];
    else if (arg == "--locale" && i + 1 < argc)
      locale = argv[++i];
    else if (arg == "--languages" && i + 1 < argc) {
      std::stringstream list(argv[++i]);
      for (std::string code; std::getline(list, code, ',');)
        if (!code.empty()) languages.push_back(code);
    }
    else
      return Usage();
  }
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
    flumox::SetUpWords(locale, "");
    art::Output output(images.string());
    art::PaintImages(output, 1);
    if (!sheet.empty()) art::WriteContactSheet(output.written(), sheet);
    for (double scale : scales) {
      const fs::path dir = images / art::ScaleFolder(scale);
      fs::create_directories(dir);
      art::Output larger(dir.string());
      art::PaintImages(larger, scale);
    }
    if (out_dir.empty()) {
      fs::remove_all(images);
      return 0;
    }

    if (!locale.empty())
      for (const std::string& language : languages) PaintLanguage(images, locale, language, scales);

    fs::path sounds = fs::path(out_dir) / "Sounds";
    fs::create_directories(sounds);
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
