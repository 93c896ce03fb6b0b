// SPDX-License-Identifier: GPL-3.0-or-later
// The languages po/LINGUAS lists, for the tests that draw every catalog.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace flumox {

inline std::vector<std::string> CatalogLanguages() {
  std::ifstream in(std::string(FLUMOX_SOURCE_DIR) + "/po/LINGUAS");
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') out.push_back(line);
  return out;
}

// English (the empty choice) first, then every catalog.
inline std::vector<std::string> EnglishAndCatalogLanguages() {
  std::vector<std::string> languages{""};
  for (const std::string& language : CatalogLanguages()) languages.push_back(language);
  return languages;
}

}  // namespace flumox
