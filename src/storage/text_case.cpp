// SPDX-License-Identifier: GPL-3.0-or-later
// Case-insensitive name matching for the stores (ASCII and Latin-1 letters).
#include "storage/text_case.h"

namespace flumox {

namespace {
// Latin-1 upper-case letters run from 0xC0 to 0xDE; 0xD7 is the multiplication sign.
constexpr unsigned char kLatinUpperFirst = 0xC0;
constexpr unsigned char kLatinUpperLast = 0xDE;
constexpr unsigned char kLatinTimesSign = 0xD7;
constexpr unsigned char kCaseOffset = 0x20;
}  // namespace

char FoldCase(char c) {
  const auto u = static_cast<unsigned char>(c);
  const bool asciiUpper = u >= 'A' && u <= 'Z';
  const bool latinUpper = u >= kLatinUpperFirst && u <= kLatinUpperLast && u != kLatinTimesSign;
  return (asciiUpper || latinUpper) ? static_cast<char>(u + kCaseOffset) : c;
}

std::string FoldName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = FoldCase(c);
  return folded;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

}  // namespace flumox
