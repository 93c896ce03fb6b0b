// Whole-file reads, crash-safe replacement and putting damaged files aside.
#include "storage/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace flumox {

namespace {

constexpr size_t kReadChunk = 64 * 1024;
constexpr int kMaxAsideSuffix = 1000;
constexpr const char* kTempInfix = ".tmp-XXXXXX";
constexpr const char* kDamagedInfix = ".damaged-";

std::string Describe(const char* what, const std::filesystem::path& path, int err) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now so the error, if any, can be reported.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The rename is only durable once the directory entry itself reaches the disk.
void SyncDirectory(const std::filesystem::path& dir) {
  FileDescriptor d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (d.get() >= 0) ::fsync(d.get());
}

bool NameTaken(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

ReadOutcome ReadWholeFile(const std::filesystem::path& path, size_t maxBytes, std::string& bytes,
                          std::string& why) {
  bytes.clear();
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    const int err = errno;
    if (err == ENOENT) return ReadOutcome::roMissing;
    why = Describe("cannot open", path, err);
    return ReadOutcome::roUnreadable;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    why = "not a regular file: " + path.string();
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

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& why) {
  std::string temp = path.string() + kTempInfix;
  FileDescriptor fd(::mkstemp(temp.data()));
  if (fd.get() < 0) {
    why = Describe("cannot create a file beside", path, errno);
    return false;
  }
  // Keep the usual permissions of a data file rather than mkstemp's private 0600.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd.get(), 0666 & ~mask);

  // Each step runs only when the one before it succeeded; errno then names the failed one.
  const bool written = WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
  const bool closed = fd.Close() && written;
  if (!closed || ::rename(temp.c_str(), path.c_str()) != 0) {
    why = Describe("cannot write", path, errno);
    ::unlink(temp.c_str());
    return false;
  }
  SyncDirectory(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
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
