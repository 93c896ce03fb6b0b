// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh temporary directory per test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace flumox::testing {

// Owns a unique directory that mkdtemp makes under the system temp path and removes with all its
// contents on destruction.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X's in place, which is why the string's own writable buffer is
    // passed.
    std::string pattern = (std::filesystem::temp_directory_path() / "flumox-storage-XXXXXX").string();
    // A failure is reported but construction goes on, and path_ then holds the unreplaced pattern.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // Owner permissions are restored first so remove_all can enter directories a test locked. The
    // error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  // Without copies, only one object ever removes the directory.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Names of everything in the directory, sorted.
  std::vector<std::string> List() const {
    std::vector<std::string> names;
    // Only the top level is listed, with links under their own names, and it is sorted because the
    // iteration order is unspecified.
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  // A missing file yields an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  // Any old contents are replaced, and binary mode writes "\r\n" exactly as given.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace flumox::testing
