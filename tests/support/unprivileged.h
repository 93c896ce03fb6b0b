// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a check as an ordinary user, so file permissions hold even when the tests run as root.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace flumox::testing {

inline constexpr uid_t kNobody = 65534;

// Root reads and writes through any permission bits, so a root run hands `dir` (and all in
// it) to the nobody account and runs `check` in a child process that has become nobody.
// Returns what `check` returned; anyone else runs it in place.
inline bool AsUnprivileged(const std::filesystem::path& dir, const std::function<bool()>& check) {
  if (geteuid() != 0) return check();
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    bool handed = lchown(dir.c_str(), kNobody, kNobody) == 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
      handed = handed && lchown(entry.path().c_str(), kNobody, kNobody) == 0;
    if (!handed || setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace flumox::testing
