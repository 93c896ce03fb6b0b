// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes layout strings: a string the checker accepts reads without fault, every piece on the grid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/guard.h"
#include "flow/board_filling.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace flumox;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool accepted = IsLayoutString(text);
  try {
    for (const LayoutEntry& e : ReadLayout(text))
      if (accepted && (e.cell < 1 || e.cell > 81)) std::abort();
  } catch (const std::exception&) {
    if (accepted) std::abort();
  }
  return 0;
}
