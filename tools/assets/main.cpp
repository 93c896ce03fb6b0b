// flumox-assets: writes the game's Images/, Sounds/ and icons and, on request, a contact sheet.
#include <cstdio>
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
               "usage: flumox-assets [--out DIR] [--contact-sheet FILE] [--locale DIR --languages A,B]\n"
               "  --out DIR            write DIR/Images, DIR/Sounds and DIR/icons\n"
               "  --locale DIR         where the catalogs are (DIR/<language>/LC_MESSAGES/flumox.mo)\n"
               "  --languages A,B      also draw the pictures with words in each language, into\n"
               "                       DIR/Images/<language>/ (only those that differ from English)\n"
               "  --contact-sheet FILE write one PNG showing every image with its frame grid\n");
  return 2;
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every picture that may carry words, drawn in the language the words are set to.
void PaintWordPictures(art::Output& output) {
  art::PaintPanels(output);
  art::PaintScreens(output);
}

// Draws the pictures with words in one language beside the English ones and keeps only those
// the language changes, so the game falls back to Images/ for the rest.
void PaintLanguage(const std::filesystem::path& images, const std::string& locale, const std::string& language) {
  namespace fs = std::filesystem;
  const fs::path dir = images / language;
  fs::remove_all(dir);
  fs::create_directories(dir);
  flumox::SetUpWords(locale, language);
  {
    art::Output output(dir.string());
    PaintWordPictures(output);
  }
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    if (Contents(e.path()) == Contents(images / e.path().filename())) fs::remove(e.path());
  flumox::SetUpWords(locale, "");
}

}  // namespace

int main(int argc, char** argv) {
  std::string out_dir, sheet, locale;
  std::vector<std::string> languages;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc)
      out_dir = argv[++i];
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
    art::PaintPieces(output);
    art::PaintBoardSprites(output);
    art::PaintFonts(output);
    PaintWordPictures(output);
    if (!sheet.empty()) art::WriteContactSheet(output.written(), sheet);
    if (out_dir.empty()) {
      fs::remove_all(images);
      return 0;
    }

    if (!locale.empty())
      for (const std::string& language : languages) PaintLanguage(images, locale, language);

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
