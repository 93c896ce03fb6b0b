// SPDX-License-Identifier: GPL-3.0-or-later
// The data files' element encoding: nested arrays of typed scalars, little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "storage/value.h"

namespace flumox {

inline constexpr int32_t kArrayTypeCode = 8204;  // 0x200C
inline constexpr int kMaxElementDepth = 20;
inline constexpr size_t kMaxTextBytes = 65535;  // the length field is 16-bit

struct Element {
  bool isArray = false;
  Value scalar;                // when !isArray
  std::vector<Element> items;  // when isArray: items 1..U of the file, at 0..U-1

  static Element Array(std::vector<Element> items = {});
  static Element Scalar(Value v);
};

// Appends the encoding of `element` to `out`. Fails (with `out` partly extended) for a tree
// deeper than kMaxElementDepth or a text longer than kMaxTextBytes.
bool WriteElement(const Element& element, std::string& out);

// Reads one element from the front of `bytes`; bytes after it are ignored. On failure `out`
// holds what came before the fault: each array keeps the items read whole, followed by the
// array item that was being read when it failed (itself cut short the same way); a scalar
// that failed is not kept. Memory stays proportional to `bytes`: declared counts are never
// trusted for allocation.
bool ReadElement(std::string_view bytes, Element& out);

}  // namespace flumox
