// SPDX-License-Identifier: GPL-3.0-or-later
// A recorded game: its seeds, its options and, in order, each frame's time scale and every
// input that reached the game; and the small file it is kept in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/data_file.h"
#include "storage/safe_file.h"

namespace flumox {

enum class ReplayItem : uint8_t {
  Frame = 1,      // a frame drawn at `scale`
  MouseMove = 2,  // a = x, b = y
  MouseDown = 3,  // a = button: 1 left, 2 right, 3 middle, 4 the fourth
  MouseUp = 4,
  KeyDown = 5,  // a = key, b = shift state
  Char = 6,     // a = character
  Pad = 7,      // a = controller button
  LevelTick = 8,
  AddinTick = 9,
  FocusLost = 10,
  BoxReturned = 11,  // a message box's loop gave way to the code that asked it
};

struct ReplayStep {
  ReplayItem item = ReplayItem::Frame;
  int32_t a = 0, b = 0;
  float scale = 1;
  bool operator==(const ReplayStep&) const = default;
};

struct Replay {
  std::string build;  // the build that recorded it: another build plays it differently
  std::string player;
  int16_t mode = 0, difficulty = 1, tileSet = 0;
  int32_t pointerX = 0, pointerY = 0;
  int32_t score = 0;   // the recorded game's final score
  std::string board;   // and its resting pieces, as a layout string in cell order
  // A game taken up from a save starts there: the saved game's keys as they were stored, and
  // the random numbers (the generator's text form) as loading it found them and as it left
  // them. All empty for a new game.
  std::vector<Entry> savedGame;
  std::string randomState, randomStateAfterLoad;
  std::vector<uint32_t> seeds;  // every seed the game drew from the clock, in order
  std::vector<ReplayStep> steps;
  bool operator==(const Replay&) const = default;
};

// A real hour of play is some 350,000 steps (a frame each 61st of a second and the inputs
// between) and 1-2 MB of file; a replay holds at most about three such hours, so the largest
// file accepted costs a few times what a long game does. Recording stops there.
inline constexpr size_t kMaxReplaySteps = size_t{1} << 20;
// Room for that many steps of the largest kind (9 bytes), the seeds and a saved game.
inline constexpr size_t kMaxReplayFileBytes = size_t{12} << 20;
inline constexpr size_t kMaxReplaySeeds = 65536;

// The bytes of a replay file.
std::string EncodeReplay(const Replay& replay);
// Reads bytes from outside: false, with a reason a player can read, for anything that is not
// a whole replay of this format (sizes, counts, items and ranges are all checked). The reason
// is English and in the catalog: where it is shown, it goes through the words.
bool DecodeReplay(const std::string& bytes, Replay& replay, std::string& why);

// The file, written the crash-safe way; false with the reason when it could not be. A
// symbolic link in its place is replaced, never written through.
bool WriteReplayFile(const std::filesystem::path& path, const Replay& replay, std::string& why,
                     FileCalls& calls = SystemFileCalls());
bool ReadReplayFile(const std::filesystem::path& path, Replay& replay, std::string& why);

}  // namespace flumox
