// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reads, crash-safe replacement and putting damaged files aside.
#include "storage/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace flumox {

namespace {

constexpr size_t kReadChunk = 64 * 1024;
constexpr int kMaxAsideSuffix = 1000;
constexpr const char* kTempPrefix = ".tmp-";
constexpr const char* kTempPattern = "XXXXXX";  // mkstemp fills in six characters
constexpr size_t kTempSuffixLength = 6;
constexpr int kMaxLinkHops = 40;  // as the kernel allows before it calls it a loop
constexpr const char* kDamagedInfix = ".damaged-";

std::string Describe(const char* what, const std::filesystem::path& path, int err) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd, FileCalls& calls = SystemFileCalls()) : fd_(fd), calls_(calls) {}
  ~FileDescriptor() {
    if (fd_ >= 0) calls_.Close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now so the error, if any, can be reported.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return calls_.Close(fd) == 0;
  }

 private:
  int fd_;
  FileCalls& calls_;
};

bool WriteAll(FileCalls& calls, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = calls.Write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The rename is only durable once the directory entry itself reaches the disk.
void SyncDirectory(FileCalls& calls, const std::filesystem::path& dir) {
  FileDescriptor d(calls.OpenFolder(dir.c_str()), calls);
  if (d.get() >= 0) calls.Sync(d.get());
}

bool NameTaken(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

// Removes the regular files of the folder whose names `isTemp` picks (never a link's target).
template <typename Pick>
void RemoveTempsWhere(const std::filesystem::path& dir, Pick isTemp) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!isTemp(entry.path().filename().string())) continue;
    std::error_code typeError;
    if (entry.symlink_status(typeError).type() != std::filesystem::file_type::regular) continue;
    std::filesystem::remove(entry.path(), typeError);
  }
}

}  // namespace

int FileCalls::MakeTemp(char* pattern) { return ::mkstemp(pattern); }
ssize_t FileCalls::Write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int FileCalls::Sync(int fd) { return ::fsync(fd); }
int FileCalls::Close(int fd) { return ::close(fd); }
int FileCalls::Rename(const char* from, const char* to) { return ::rename(from, to); }
int FileCalls::Unlink(const char* path) { return ::unlink(path); }
int FileCalls::OpenFolder(const char* path) { return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

FileCalls& SystemFileCalls() {
  static FileCalls calls;  // no state: the real system calls
  return calls;
}

ReadOutcome ReadWholeFile(const std::filesystem::path& path, size_t maxBytes, std::string& bytes,
                          std::string& why) {
  bytes.clear();
  // The type first: opening a FIFO for reading waits for a writer that never comes, and
  // opening a device may do things. Non-blocking, in case it changes in between.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) return ReadOutcome::roMissing;
    why = Describe("cannot open", path, err);
    return ReadOutcome::roUnreadable;
  }
  if (!S_ISREG(info.st_mode)) {
    why = "not a regular file: " + path.string();
    return ReadOutcome::roUnreadable;
  }
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) return ReadOutcome::roMissing;
    why = Describe("cannot open", path, err);
    return ReadOutcome::roUnreadable;
  }
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    why = "not a regular file: " + path.string();
    return ReadOutcome::roUnreadable;
  }
  // Refused unread: reading and taking apart a huge file costs seconds and memory for nothing.
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    why = "file too large: " + path.string() + " (" + std::to_string(info.st_size) + " bytes)";
    return ReadOutcome::roUnreadable;
  }
  char chunk[kReadChunk];
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      why = Describe("cannot read", path, errno);
      return ReadOutcome::roUnreadable;
    }
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      why = "file too large: " + path.string();
      bytes.clear();
      return ReadOutcome::roUnreadable;
    }
    bytes.append(chunk, static_cast<size_t>(n));
  }
  return ReadOutcome::roRead;
}

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
  std::filesystem::path p = path;
  for (int hops = 0; hops < kMaxLinkHops; ++hops) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(p, ec))) break;
    const std::filesystem::path target = std::filesystem::read_symlink(p, ec);
    if (ec) break;
    p = (target.is_absolute() ? target : p.parent_path() / target).lexically_normal();
  }
  return p;
}

void RemoveLeftoverTemps(const std::filesystem::path& path) {
  // Beside the link too: saves once put their temporary files there.
  for (const std::filesystem::path& file : {path, FollowLinks(path)}) {
    const std::string prefix = file.filename().string() + kTempPrefix;
    RemoveTempsWhere(file.has_parent_path() ? file.parent_path() : ".", [&](std::string_view name) {
      return name.size() == prefix.size() + kTempSuffixLength && name.starts_with(prefix);
    });
  }
}

void RemoveLeftoverTempsIn(const std::filesystem::path& folder, std::string_view extension) {
  const std::string infix = std::string(extension) + kTempPrefix;
  RemoveTempsWhere(folder, [&](std::string_view name) {
    return name.size() > infix.size() + kTempSuffixLength &&
           name.substr(name.size() - kTempSuffixLength - infix.size(), infix.size()) == infix;
  });
}

bool ReplaceFile(const std::filesystem::path& linkOrFile, std::string_view bytes, std::string& why) {
  return ReplaceFile(linkOrFile, bytes, why, SystemFileCalls());
}

bool ReplaceFile(const std::filesystem::path& linkOrFile, std::string_view bytes, std::string& why, FileCalls& calls,
                 AtLink atLink) {
  // Followed, through a link to its target: renaming over the link itself would cut it off,
  // leaving the target with the old data. Replaced, the rename puts the file in the link's place.
  const std::filesystem::path path = atLink == AtLink::kFollow ? FollowLinks(linkOrFile) : linkOrFile;
  std::string temp = path.string() + kTempPrefix + kTempPattern;
  FileDescriptor fd(calls.MakeTemp(temp.data()), calls);
  if (fd.get() < 0) {
    why = Describe("cannot create a file beside", path, errno);
    return false;
  }
  // Keep the usual permissions of a data file rather than mkstemp's private 0600.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd.get(), 0666 & ~mask);

  // Each step runs only when the one before it succeeded; errno then names the failed one.
  const bool written = WriteAll(calls, fd.get(), bytes) && calls.Sync(fd.get()) == 0;
  const int writeError = errno;
  const bool closed = fd.Close() && written;
  if (!closed || calls.Rename(temp.c_str(), path.c_str()) != 0) {
    why = Describe("cannot write", path, written ? errno : writeError);
    calls.Unlink(temp.c_str());
    return false;
  }
  SyncDirectory(calls, path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
  return true;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string& why) {
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  char stamp[32] = "unknown-time";
  if (::localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

  const std::string base = path.string() + kDamagedInfix + stamp;
  std::filesystem::path aside = base;
  for (int n = 2; NameTaken(aside); ++n) {
    if (n > kMaxAsideSuffix) {
      why = "no free name to keep " + path.string() + " aside";
      return std::nullopt;
    }
    aside = base + "-" + std::to_string(n);
  }
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    why = Describe("cannot put aside", path, errno);
    return std::nullopt;
  }
  return aside;
}

}  // namespace flumox
