// SPDX-License-Identifier: GPL-3.0-or-later
// The replay being recorded or played: the game as it goes, and where playback stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "storage/replay_file.h"
#include "storage/safe_file.h"

namespace flumox {

struct ReplaySession {
  bool recording = false;
  bool playing = false;
  Replay replay;
  // Recording: where the steps stood before the outermost input now being handled, and the
  // score and board then, so a game left through a question ends before the input that asked
  // it, as its playback does (the board may still move while the question is up).
  size_t stepsBeforeInput = 0;
  bool inputMarked = false;
  int32_t scoreBeforeInput = 0;
  std::string boardBeforeInput;
  // Playing: the next step and the next seed; a seed asked for past the last is a mismatch.
  size_t nextStep = 0;
  size_t nextSeed = 0;
  bool ranOutOfSeeds = false;
  // Watching on the records page: asked for by the page, left by a key or a click; at its
  // end the last picture stays until then.
  bool watchRequested = false;
  bool watching = false;
  bool leaveRequested = false;
  // The player watching, given back when the watching ends: a replay's own player is only borrowed.
  std::string watcher;
  // Replay files that could not be written, each told as a failed save.
  int32_t failedWrites = 0;
  // The system calls a replay's save makes (tests watch them); the real ones when unset.
  FileCalls* files = nullptr;
};

}  // namespace flumox
