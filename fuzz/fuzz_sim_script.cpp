// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the runner's script reader: any bytes as a script, read and run line by line on a
// game that never starts frames. Lines that write files (dump, shot) are left out, so an
// input cannot write where it likes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/sim/sim_script.h"
#include "flow/flow_hooks.h"
#include "platform/headless/headless_platform.h"
#include "state/game.h"
#include "ui/ui_hooks.h"

namespace {

// Memory-backed when there is one: the rewrite flushes to disk on every run.
std::filesystem::path ScratchDir() {
  std::error_code ec;
  return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
}

constexpr int kMostCalls = 2000;

bool WritesFiles(const std::string& line) {
  std::istringstream words(line.substr(0, line.find('#')));
  std::string command;
  words >> command;
  return command == "dump" || command == "shot";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace flumox;
  static const std::filesystem::path path =
      ScratchDir() / ("flumox-fuzz-script-" + std::to_string(getpid()) + ".sim");
  static const bool quiet = [] {
    std::cerr.setstate(std::ios::failbit);
    return true;
  }();
  (void)quiet;
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  SimScript script;
  std::string error;
  if (!LoadScript(script, path.string(), error)) return 0;
  for (std::string& line : script.lines)
    if (WritesFiles(line)) line.clear();

  Platform platform = CreateHeadlessPlatform();
  Game game(platform);
  InstallFlowHooks(game);
  InstallUiHooks(game);
  for (int calls = 0; calls < kMostCalls && !script.finished; ++calls) RunScriptUntilFrame(game, script);
  return 0;
}
