// Data files go beside the program when that is writable (a portable build tree), else into
// the per-user data directory; FLUMOX_HOME overrides both.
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
constexpr const char* kInstalledMedia = "../share/flumox";

std::string UserDataDir() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/share";
  } else {
    base = fs::temp_directory_path().string();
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
  if (!mediaOverride.empty()) {
    paths.media = mediaOverride;
  } else if (fs::is_directory(fs::path(programDir) / "Images", ec)) {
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
  } else if (access(programDir.c_str(), W_OK) == 0) {
    paths.data = programDir;
  } else {
    paths.data = UserDataDir();
  }
  return paths;
}

}  // namespace flumox
