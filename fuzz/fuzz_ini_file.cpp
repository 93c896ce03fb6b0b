// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the INI reader with any debug.dat, and the rewrite of one key in it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "storage/ini_file.h"

namespace {

// Memory-backed when there is one: the rewrite flushes to disk on every run.
std::filesystem::path ScratchDir() {
  std::error_code ec;
  return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
}

std::filesystem::path ScratchFile() {
  static const std::filesystem::path path =
      ScratchDir() / ("flumox-fuzz-ini-" + std::to_string(getpid()) + ".dat");
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace flumox;
  const std::filesystem::path path = ScratchFile();
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  IniFile ini;
  ini.Init(path);
  for (const char* key : {"Logging", "FrameRate", "Debug"}) {
    bool truth = false;
    ParseTruth(ini.GetSetting("Options", key, "False"), truth);
  }
  // Whatever surrounds it, a key just written reads back as written.
  if (ini.SaveSetting("Options", "Debug", "True") && ini.GetSetting("Options", "Debug") != "True") std::abort();
  return 0;
}
