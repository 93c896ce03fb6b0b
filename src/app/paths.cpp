// SPDX-License-Identifier: GPL-3.0-or-later
// Data files go beside the program in a build tree (media beside it) that is writable, else
// into the per-user data directory; FLUMOX_HOME overrides both.
#include "app/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace flumox {
namespace {

constexpr const char* kHomeVariable = "FLUMOX_HOME";
constexpr const char* kAppFolder = "flumox";
// Where the install puts the media, seen from the programs' directory.
#ifdef FLUMOX_INSTALLED_MEDIA
constexpr const char* kInstalledMedia = FLUMOX_INSTALLED_MEDIA;
#else
constexpr const char* kInstalledMedia = "../share/flumox";
#endif
constexpr const char* kIconInTheme = "icons/hicolor/128x128/apps/flumox.png";

// Empty when there is no home to put it under: the temporary folder would lose it at the next
// restart without a word.
std::string UserDataDir() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/share";
  } else {
    return {};
  }
  const fs::path dir = fs::path(base) / kAppFolder;
  std::error_code ec;
  fs::create_directories(dir, ec);
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
  return dir.string();
}

}  // namespace

std::string ExecutableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path().string();
  return exe.parent_path().string();
}

Paths ResolvePaths(const std::string& programDir, const std::string& mediaOverride,
                   const std::string& homeOverride) {
  Paths paths;
  std::error_code ec;
  const bool buildTree = fs::is_directory(fs::path(programDir) / "Images", ec);
  if (!mediaOverride.empty()) {
    paths.media = mediaOverride;
  } else if (buildTree) {
    paths.media = programDir;
  } else {
    paths.media = (fs::path(programDir) / kInstalledMedia).lexically_normal().string();
  }

  std::string home = homeOverride;
  if (home.empty())
    if (const char* env = std::getenv(kHomeVariable); env && *env) home = env;
  if (!home.empty()) {
    fs::create_directories(home, ec);
    paths.data = home;
  } else if (buildTree && access(programDir.c_str(), W_OK) == 0) {
    // An installed game's bin/ may be writable too (a prefix in the home directory), but
    // data files do not belong among programs.
    paths.data = programDir;
  } else {
    paths.data = UserDataDir();
  }
  return paths;
}

std::string WindowIconPath(const Paths& paths) {
  std::error_code ec;
  for (const fs::path& dir : {fs::path(paths.media), fs::path(paths.media) / ".."}) {
    const fs::path icon = (dir / kIconInTheme).lexically_normal();
    if (fs::is_regular_file(icon, ec)) return icon.string();
  }
  return {};
}

}  // namespace flumox
