// SPDX-License-Identifier: GPL-3.0-or-later
// Prepares a home for the benchmark's runs of the game: windowed or full screen.
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "storage/data_file.h"
#include "storage/value.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::string_view(argv[2]) != "windowed" && std::string_view(argv[2]) != "full")) {
    std::fprintf(stderr, "usage: flumox-bench-home DIR windowed|full\n");
    return 2;
  }
  flumox::DataFile data;
  data.Init(std::filesystem::path(argv[1]) / "Game.dat");
  data.SaveSetting("Options", "Windowed", flumox::Value::Boolean(std::string_view(argv[2]) == "windowed"));
  return data.LastSaveOk() ? 0 : 1;
}
