// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes replay files: any bytes are refused with a reason or read whole, and what is read writes back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "flow/replays.h"
#include "storage/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace flumox;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Replay replay;
  std::string why;
  if (!DecodeReplay(bytes, replay, why)) {
    if (why.empty()) std::abort();
    return 0;
  }
  // A resumed game's start: hostile keys and random numbers go through the saved game's reader.
  why.clear();
  if (!ReplayStartReadable(replay, why) && why.empty()) std::abort();
  Replay again;
  if (!DecodeReplay(EncodeReplay(replay), again, why) || !(again == replay)) std::abort();
  return 0;
}
