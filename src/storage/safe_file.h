// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reads, crash-safe replacement and putting damaged files aside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace flumox {

// The system calls that replacing a file makes, gathered so that tests can watch their order
// and make any of them fail. The base class makes the real calls.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int MakeTemp(char* pattern);  // mkstemp
  virtual ssize_t Write(int fd, const void* data, size_t size);
  virtual int Sync(int fd);  // fsync
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
  virtual int Unlink(const char* path);
  virtual int OpenFolder(const char* path);  // for its fsync
};

// The real calls.
FileCalls& SystemFileCalls();

enum class ReadOutcome { roRead, roMissing, roUnreadable };

// Reads the whole file into `bytes`. roMissing when nothing exists under the name;
// roUnreadable when it exists but cannot be opened or read (no permission, not a regular
// file such as a FIFO or a folder, an I/O error), or is larger than `maxBytes`. Never waits
// on a FIFO or a device.
ReadOutcome ReadWholeFile(const std::filesystem::path& path, size_t maxBytes, std::string& bytes,
                          std::string& why);

// What a save does when a symbolic link stands under the file's name.
enum class AtLink : uint8_t {
  kFollow,   // the file it leads to is replaced, and the link stays
  kReplace,  // the link itself is replaced by the file; what it led to is never touched
};

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`, so a reader sees either the old file or the new one, never a mix. On failure the
// old file is untouched and the temporary file removed. A symbolic link at `path` is
// followed or replaced as `atLink` says.
// The temporary file reaches the disk (fsync) before the rename, and the folder is synced after
// it, so that a power cut leaves the old file or the new one.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& why);
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& why, FileCalls& calls,
                 AtLink atLink = AtLink::kFollow);

// The file a chain of symbolic links at `path` ends at (which need not exist); `path`
// itself when it is no link.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

// Removes the temporary files that a ReplaceFile of `path` cut short by a crash or a kill
// left behind. Only for a path that no other process is saving at the same time.
void RemoveLeftoverTemps(const std::filesystem::path& path);
// The same for every file of the folder whose name ends in `extension` (".replay"), for files
// whose names are not all known.
void RemoveLeftoverTempsIn(const std::filesystem::path& folder, std::string_view extension);

// Renames `path` to "<path>.damaged-YYYYMMDD-HHMMSS" (local time), adding "-2", "-3"... when
// that name is taken. Returns the new name, or nothing when the rename failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string& why);

}  // namespace flumox
