// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting a text into pieces at a separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace flumox {

// Cuts `text` at every occurrence of `sep` (compared exactly) and makes `pieces` exactly the
// pieces found, in order; returns their number. A leading, trailing or doubled separator gives
// an empty piece. An empty text returns 0 and leaves `pieces` alone; an empty separator gives
// the whole text as one piece. Text positions are 16-bit: a text longer than 32767 characters
// throws std::overflow_error.
int16_t SplitText(std::string_view text, std::string_view sep, std::vector<std::string>& pieces);

// The same cut, appending the pieces to `pieces`; returns its size afterwards.
int16_t SplitToCollection(std::string_view text, std::string_view sep, std::vector<std::string>& pieces);

}  // namespace flumox
