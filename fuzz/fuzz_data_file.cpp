// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the data file reader: any bytes as Game.dat or HighScores.dat, and what it keeps
// must write out and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "storage/archive.h"
#include "storage/data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace flumox;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Element tree;
  ReadElement(bytes, tree);
  DataFile store;
  store.DeSerialize(tree);

  // Whatever was kept is a store like any other: it saves and loads as itself.
  std::string once, twice;
  if (!WriteElement(store.Serialize(), once)) std::abort();
  Element again;
  DataFile reread;
  if (!ReadElement(once, again) || !reread.DeSerialize(again)) std::abort();
  if (!WriteElement(reread.Serialize(), twice) || once != twice) std::abort();
  return 0;
}
