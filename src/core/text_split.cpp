// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting a text into pieces at a separator.
#include "core/text_split.h"

#include <limits>
#include <stdexcept>

namespace flumox {

namespace {

// This cap keeps text positions and piece counts inside 16 bits.
constexpr size_t kMaxSplitText = std::numeric_limits<int16_t>::max();

// The search resumes after each separator, so matches never overlap. For example, "a,,b" cut at
// "," gives "a", "" and "b".
void Cut(std::string_view text, std::string_view sep, std::vector<std::string>& out) {
  if (text.size() > kMaxSplitText) throw std::overflow_error("text too long to split");
  if (sep.empty()) {
    out.emplace_back(text);
    return;
  }
  size_t start = 0;
  for (size_t at = text.find(sep); at != std::string_view::npos; at = text.find(sep, start)) {
    out.emplace_back(text.substr(start, at - start));
    start = at + sep.size();
  }
  out.emplace_back(text.substr(start));
}

}  // namespace

// Pieces are cut into a local vector, so `pieces` stays untouched when either limit throws.
int16_t SplitText(std::string_view text, std::string_view sep, std::vector<std::string>& pieces) {
  if (text.empty()) return 0;
  std::vector<std::string> found;
  Cut(text, sep, found);
  if (found.size() > kMaxSplitText) throw std::overflow_error("too many pieces");
  pieces = std::move(found);
  return static_cast<int16_t>(pieces.size());
}

// The count is checked after appending, so `pieces` has already grown when it throws.
int16_t SplitToCollection(std::string_view text, std::string_view sep, std::vector<std::string>& pieces) {
  if (!text.empty()) Cut(text, sep, pieces);
  if (pieces.size() > kMaxSplitText) throw std::overflow_error("too many pieces");
  return static_cast<int16_t>(pieces.size());
}

}  // namespace flumox
