// SPDX-License-Identifier: GPL-3.0-or-later
// Case-insensitive name matching for the stores (ASCII and Latin-1 letters).
#pragma once

#include <string>
#include <string_view>

namespace flumox {

// Folds one byte to lower case; the game's text is ASCII or Latin-1.
char FoldCase(char c);

// The name with every letter folded, for use as a lookup key.
std::string FoldName(std::string_view name);

// True when the two names differ at most in letter case.
bool SameName(std::string_view a, std::string_view b);

}  // namespace flumox
