// SPDX-License-Identifier: GPL-3.0-or-later
// The debug log: nothing when off, one line for a repeated line or error, the line number rule.
#include "core/debug_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/guard.h"
#include "support/headless_game.h"
#include "support/unprivileged.h"

namespace flumox {
namespace {

// Reads in binary mode so the CRLF endings the log writes are compared as written; a file that
// cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every test gets its own temporary folder and a log that is switched on and points at
// DebugLog.txt inside it. The destructor removes the folder with everything the test wrote.
struct LogTest : ::testing::Test {
  std::filesystem::path dir = testing::MakeTempDir();
  DebugLog log = MakeLog(dir);
  static DebugLog MakeLog(const std::filesystem::path& d) {
    DebugLog l;
    l.LoggingEnabled = true;
    l.path = (d / "DebugLog.txt").string();
    return l;
  }
  ~LogTest() override { std::filesystem::remove_all(dir); }
};

// Switched off, neither the writers nor CloseFile may even create the file.
TEST_F(LogTest, OffWritesNothing) {
  log.LoggingEnabled = false;
  WriteToLog(log, "In InitApp");
  WriteError(log, "MainLoop", 9, "Subscript out of range");
  CloseFile(log);
  EXPECT_FALSE(std::filesystem::exists(log.path));
}

// A line equal to the one last written is dropped. Two "In InitApp" calls give one line, and the
// same error on three frames gives one line. Once a different line has been written, "In InitApp"
// appears again. A passed line number adds " at Line n".
TEST_F(LogTest, RepeatsAreWrittenOnce) {
  WriteToLog(log, "In InitApp");
  WriteToLog(log, "In InitApp");
  for (int frame = 0; frame < 3; ++frame) WriteError(log, "UpdateTiles", 9, "Subscript out of range", 12);
  WriteToLog(log, "In InitApp");
  EXPECT_EQ(ReadAll(log.path),
            "In InitApp\r\n"
            "Error in UpdateTiles Err: 9 = Subscript out of range at Line 12\r\n"
            "In InitApp\r\n");
}

TEST_F(LogTest, ErrorReportShapes) {
  log.deviceErrorText = [](int32_t n) { return n == 5 ? std::string("D3DERR_INVALIDCALL") : std::string(); };
  WriteError(log, "RenderScene", 5, "Invalid procedure call or argument");
  WriteError(log, "InitApp", -2005530516, "Device lost", 0);
  CloseFile(log);
  EXPECT_EQ(ReadAll(log.path),
            "Error in RenderScene Err: 5 = Invalid procedure call or argument\r\n"
            "DXErr = D3DERR_INVALIDCALL\r\n"
            "Error in InitApp Err: -2005530516 = Device lost at Line 0\r\n"
            "===========================================\r\n"
            "   \r\n");
}

// Guard returns false and logs once per raise, and the caller carries on, so after reaches 2. The
// second identical report is dropped as a repeat. A raised kErrDivisionByZero is reported as 11, a
// std::out_of_range as 9, and a routine that returns normally gives true and writes nothing.
TEST_F(LogTest, GuardReportsOnceAndCarriesOn) {
  int after = 0;
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(Guard(log, "frmMain.Game_Reset", [] { Raise(kErrDivisionByZero); }));
    ++after;
  }
  EXPECT_TRUE(Guard(log, "X", [] {}));
  EXPECT_FALSE(Guard(log, "Lookup", [] { throw std::out_of_range("k"); }));
  EXPECT_EQ(after, 2);
  EXPECT_EQ(ReadAll(log.path),
            "Error in frmMain.Game_Reset Err: 11 = Division by zero\r\n"
            "Error in Lookup Err: 9 = Subscript out of range\r\n");
}

// For each way DebugLog.txt cannot be written, every writer must return without throwing. Exactly
// one line naming the file must reach stderr across all four writes.
TEST_F(LogTest, AnUnwritableLogSaysSoOnceAndPlaysOn) {
  struct Case {
    const char* what;
    const char* folder;  // under the test's directory, where DebugLog.txt should go
    std::function<void(const std::filesystem::path&)> make;
  } cases[] = {
      {"a folder of that name", "", [](const auto& p) { std::filesystem::create_directory(p); }},
      {"a read-only file", "", [](const auto& p) {
         std::ofstream(p) << "old\r\n";
         // Replaces all permissions with read-only bits, so opening the file for writing fails.
         std::filesystem::permissions(p, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
       }},
      {"a missing folder", "missing", [](const auto&) {}},
  };
  for (const Case& c : cases) {
    // A fresh folder per case keeps one case's leftovers from changing the next.
    const std::filesystem::path where = testing::MakeTempDir();
    log = MakeLog(where / c.folder);
    c.make(log.path);
    const bool held = testing::AsUnprivileged(where, [&] {
      ::testing::internal::CaptureStderr();
      bool playedOn = true;
      try {
        WriteToLog(log, "In InitApp");
        WriteError(log, "RenderScene", kErrOverflow, "Overflow");
        Guard(log, "X", [] { Raise(kErrOverflow); });
        WriteToLog(log, "Starting Main Loop");
      } catch (...) {
        playedOn = false;
      }
      const std::string said = ::testing::internal::GetCapturedStderr();
      // The text holds exactly one line: it names the file and its first newline is its last
      // character.
      const bool once = said.find("DebugLog.txt") != std::string::npos && said.find('\n') == said.size() - 1;
      // Prints what was said only on failure, to show which case broke.
      if (!playedOn || !once) std::printf("%s: said \"%s\"\n", c.what, said.c_str());
      return playedOn && once;
    });
    EXPECT_TRUE(held) << c.what;
    std::filesystem::remove_all(where);
  }
}

}  // namespace
}  // namespace flumox
