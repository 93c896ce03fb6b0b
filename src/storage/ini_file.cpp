// SPDX-License-Identifier: GPL-3.0-or-later
// A small hand-editable INI file: [sections] of key=value lines, names matched without case.
#include "storage/ini_file.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "storage/safe_file.h"
#include "storage/text_case.h"

namespace flumox {

namespace {

constexpr size_t kMaxValueChars = 254;
// A settings file edited by hand is a few lines; refuse to treat anything huge as one.
constexpr size_t kMaxIniBytes = 1024 * 1024;
constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

struct Lines {
  std::vector<std::string> text;  // without line ends
  std::string eol = "\n";
};

Lines SplitLines(std::string_view bytes) {
  Lines lines;
  if (bytes.find("\r\n") != std::string_view::npos) lines.eol = "\r\n";
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.text.emplace_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

// The section name of a "[name]" line, if it is one.
std::optional<std::string_view> SectionName(std::string_view line) {
  const std::string_view t = Trim(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  const size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

// Splits a "key = value" line; nothing for lines without an equals sign.
std::optional<std::pair<std::string_view, std::string_view>> KeyLine(std::string_view line) {
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return std::make_pair(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
}

}  // namespace

std::string IniFile::GetSetting(std::string_view section, std::string_view key, std::string_view fallback) const {
  std::string bytes;
  std::string why;
  std::string value;
  if (ReadWholeFile(path_, kMaxIniBytes, bytes, why) == ReadOutcome::roRead) {
    bool inSection = false;
    for (const std::string& line : SplitLines(bytes).text) {
      if (const auto name = SectionName(line)) {
        inSection = SameName(*name, section);
      } else if (inSection) {
        const auto kv = KeyLine(line);
        if (kv && SameName(kv->first, key)) {
          value = std::string(Trim(kv->second.substr(0, kMaxValueChars)));
          break;
        }
      }
    }
  }
  return value.empty() ? std::string(fallback) : value;
}

bool IniFile::SaveSetting(std::string_view section, std::string_view key, std::string_view value) {
  // A line break in a value would turn into a line of its own.
  if (value.find_first_of("\r\n") != std::string_view::npos) return false;
  if (path_.empty()) return false;

  std::string bytes;
  std::string why;
  const ReadOutcome outcome = ReadWholeFile(path_, kMaxIniBytes, bytes, why);
  if (outcome == ReadOutcome::roUnreadable) return false;  // never overwrite what we cannot read
  Lines lines = SplitLines(bytes);
  std::vector<std::string>& text = lines.text;

  std::optional<size_t> sectionAt;
  for (size_t i = 0; i < text.size() && !sectionAt; ++i) {
    const auto name = SectionName(text[i]);
    if (name && SameName(*name, section)) sectionAt = i;
  }

  if (!sectionAt) {
    text.push_back("[" + std::string(section) + "]");
    text.push_back(std::string(key) + "=" + std::string(value));
  } else {
    size_t insertAt = *sectionAt + 1;  // after the section's last non-blank line
    bool replaced = false;
    for (size_t i = *sectionAt + 1; i < text.size() && !SectionName(text[i]); ++i) {
      const auto kv = KeyLine(text[i]);
      if (kv && SameName(kv->first, key)) {
        text[i] = std::string(kv->first) + "=" + std::string(value);
        replaced = true;
        break;
      }
      if (!Trim(text[i]).empty()) insertAt = i + 1;
    }
    if (!replaced) {
      text.insert(text.begin() + static_cast<std::ptrdiff_t>(insertAt), std::string(key) + "=" + std::string(value));
    }
  }

  std::string out;
  for (const std::string& line : text) out += line + lines.eol;
  return ReplaceFile(path_, out, why);
}

std::string_view TruthText(bool value) { return value ? "True" : "False"; }

bool ParseTruth(std::string_view text, bool& out) {
  text = Trim(text);
  if (SameName(text, "True")) {
    out = true;
    return true;
  }
  if (SameName(text, "False")) {
    out = false;
    return true;
  }
  if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
  // Plain decimal numbers only: no "nan" or "inf".
  const std::string_view digits = (!text.empty() && text.front() == '-') ? text.substr(1) : text;
  if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.')) {
    return false;
  }
  double number = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || err != std::errc() || end != text.data() + text.size()) return false;
  out = number != 0;
  return true;
}

}  // namespace flumox
