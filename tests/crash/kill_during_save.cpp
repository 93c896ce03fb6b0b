// SPDX-License-Identifier: GPL-3.0-or-later
// flumox-kill-saves: kills the headless player with SIGKILL while it saves, over and over, and
// checks after each kill that Game.dat, HighScores.dat, Records.dat and the replays in Replays/
// hold what the player had saved.
//
// A save is a flush of a few milliseconds in seconds of play, so random moments alone would
// almost never land in one. Half the runs have the player kill itself at one step of its n-th
// save (each step in turn: a write, half a write, the file's sync, just before the rename, just
// after it, the folder's sync; every step of any save, then every step of a replay's); of the rest most watch the data folder and strike a moment
// after the n-th temporary file of a save appears, and some strike at a random moment. All runs
// share one home, so the files grow and every start tidies what the last kill left.
//   flumox-kill-saves FLUMOX_SOAK RUNS [SEED]
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kMostWaitMs = 4000;  // a run that sees no save by then is killed anyway

constexpr const char* kKillPoints[] = {"write", "half-write", "sync", "rename", "after-rename", "folder-sync"};
constexpr int kKillPointCount = static_cast<int>(std::size(kKillPoints));

// dieAt: "" to be killed from outside, else where the player kills itself.
pid_t StartPlayer(const std::string& soak, const fs::path& home, int run, const std::string& dieAt) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const std::string seed = std::to_string(run);
  // Every game is left through Menu and saved after two shots: saves come often.
  if (dieAt.empty())
    execl(soak.c_str(), soak.c_str(), "--home", home.c_str(), "--games", "100000", "--seed", seed.c_str(),
          "--max-shots", "2", "--trace", "0", static_cast<char*>(nullptr));
  else
    execl(soak.c_str(), soak.c_str(), "--home", home.c_str(), "--games", "100000", "--seed", seed.c_str(),
          "--max-shots", "2", "--trace", "0", "--die-at", dieAt.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// Waits for the player to end by itself, at most the time given.
bool EndedWithin(pid_t pid, int ms) {
  for (int waited = 0; waited < ms; waited += 10) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool TempFileThere(const fs::path& home) {
  std::error_code ec;
  for (const fs::path& folder : {home, home / "Replays"})
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
  return false;
}

// Waits until the n-th file is created in the folder (or the time is up).
void WaitForCreations(int watch, int n) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMostWaitMs);
  alignas(inotify_event) char buffer[4096];
  while (n > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return;
    pollfd p{.fd = watch, .events = POLLIN, .revents = 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) return;
    const ssize_t got = read(watch, buffer, sizeof buffer);
    for (ssize_t at = 0; at < got;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
      if (e->len > 0 && std::string(e->name).find(".tmp-") != std::string::npos) --n;
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: flumox-kill-saves FLUMOX_SOAK RUNS [SEED]\n";
    return 2;
  }
  const std::string soak = argv[1];
  const int runs = std::atoi(argv[2]);
  std::mt19937 random(argc > 3 ? static_cast<uint32_t>(std::atoll(argv[3])) : 1u);
  std::string pattern = (fs::path(soak).parent_path() / "crash-home-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 2;
  const fs::path home = pattern;

  int midSave = 0, atAStep = 0;
  for (int run = 1; run <= runs; ++run) {
    const int watch = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(watch, home.c_str(), IN_CREATE);
    std::string dieAt;
    if (run % 2 == 1) {
      const int turn = run / 2;
      dieAt = std::string(kKillPoints[turn % kKillPointCount]) + ":" +
              std::to_string(std::uniform_int_distribution<int>(1, 8)(random)) +
              (turn / kKillPointCount % 2 == 1 ? ":replays" : "");
    }
    const pid_t player = StartPlayer(soak, home, run, dieAt);
    bool ended = false;
    if (!dieAt.empty()) {
      ended = EndedWithin(player, kMostWaitMs);
      atAStep += ended;
    } else if (std::uniform_int_distribution<int>(1, 4)(random) == 1) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 2500)(random)));
    } else {
      WaitForCreations(watch, std::uniform_int_distribution<int>(1, 12)(random));
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
    }
    if (!ended) {
      kill(player, SIGKILL);
      waitpid(player, nullptr, 0);
    }
    close(watch);
    midSave += TempFileThere(home);

    const std::string check = "'" + soak + "' --check-home '" + home.string() + "'";
    if (std::system(check.c_str()) != 0) {
      std::cerr << "run " << run << (dieAt.empty() ? "" : " (killed at " + dieAt + ")")
                << ": the data files do not hold what was saved, in " << home << "\n";
      return 1;
    }
  }
  fs::remove_all(home);
  std::cout << "kill runs " << runs << ", killed at a step of a save " << atAStep << ", killed with a save's temporary file there "
            << midSave << ", data files as saved after every one\n";
  return 0;
}
