// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fuzz target over its seed files and over fixed mutations of each: every whole number
// field pushed to its limits and every cut-off length, so that limits a reader mishandles are met
// without a fuzzer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Little-endian patterns laid over the bytes at each offset: 32- and 16-bit limits and -1.
const std::vector<std::string> kLimits = {
    std::string("\xFF\xFF\xFF\x7F", 4), std::string("\x00\x00\x00\x80", 4), std::string("\xFF\xFF\xFF\xFF", 4),
    std::string("\xFF\x7F", 2),         std::string("\x00\x80", 2),         std::string("\xFF\xFF", 2),
};

void Run(const std::string& bytes) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> seeds;
  for (int i = 1; i < argc; ++i) {
    if (std::filesystem::is_directory(argv[i])) {
      for (const auto& entry : std::filesystem::directory_iterator(argv[i])) seeds.push_back(entry.path());
    } else {
      seeds.emplace_back(argv[i]);
    }
  }
  if (seeds.empty()) {
    std::cerr << "usage: SEED_REPLAY SEED_FILE_OR_FOLDER...\n";
    return 2;
  }
  size_t runs = 0;
  for (const auto& seed : seeds) {
    std::ifstream file(seed, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Run(bytes);
    ++runs;
    for (size_t at = 0; at < bytes.size(); ++at) {
      for (const std::string& limit : kLimits) {
        if (at + limit.size() > bytes.size()) continue;
        std::string mutated = bytes;
        mutated.replace(at, limit.size(), limit);
        Run(mutated);
        ++runs;
      }
      Run(bytes.substr(0, at));
      ++runs;
    }
  }
  std::cout << "seeds " << seeds.size() << ", runs " << runs << "\n";
  return 0;
}
