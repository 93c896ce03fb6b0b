// SPDX-License-Identifier: GPL-3.0-or-later
// A small hand-editable INI file: [sections] of key=value lines, names matched without case.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace flumox {

class IniFile {
 public:
  // Keeps the path; the file need not exist.
  void Init(const std::filesystem::path& path) { path_ = path; }

  // The key's value with the blanks at both ends removed, at most 254 characters; the
  // fallback when the file, the section or the key is missing or the value is empty.
  std::string GetSetting(std::string_view section, std::string_view key, std::string_view fallback = "") const;

  // Writes the value under the key: an existing line is rewritten where it stands, a missing
  // key goes at the end of its section, a missing section at the end of the file. The file is
  // replaced whole, never left half-written. False when nothing could be written.
  bool SaveSetting(std::string_view section, std::string_view key, std::string_view value);

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// "True" or "False", as truth values are written.
std::string_view TruthText(bool value);

// Reads a truth value: "True" or "False" in any letter case, or a number (0 is false, any
// other true), blanks around it allowed. Returns false when the text is neither.
bool ParseTruth(std::string_view text, bool& out);

}  // namespace flumox
