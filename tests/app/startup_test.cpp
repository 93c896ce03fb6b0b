// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up as a whole: the data files it leaves, its failure messages, its end.
#include "app/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "audio/sound_slots.h"
#include "support/headless_game.h"
#include "support/unprivileged.h"

namespace flumox {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte, so stored files can be compared exactly.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes the bytes as given, replacing any earlier file.
void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs the whole start-up and `frames` frames of the main loop, then ends it as the menu would.
int RunFor(testing::HeadlessGame& h, int frames) {
  // Counts idle calls only once loading has ended. When the count passes frames, the main loop is
  // told to stop and Form_Load returns; with frames 5 that happens on the sixth idle call after
  // loading.
  int seen = 0;
  h.clock().onIdle = [&] {
    if (!h.game->app.LoadingResources && ++seen > frames) h.game->app.MainLoopRunning = false;
  };
  return Form_Load(*h.game);
}

// A first start must write Game.dat exactly as these bytes, so any change to the store's encoding
// shows here. With logging off, no log or debug.dat appears. Loading ends at step 70 on the
// start-up screen, and no message box is shown.
TEST(Startup, FirstStartWritesTheTestKeyExactly) {
  testing::HeadlessGame h;
  EXPECT_EQ(RunFor(h, 5), 0);
  const unsigned char expected[] = {
      0x0C, 0x20, 0, 0, 2, 0, 0, 0,                                     // file array, U = 2
      2, 0, 0, 0, 2, 0, 1, 0,                                           // S = 1
      0x0C, 0x20, 0, 0, 3, 0, 0, 0,                                     // section array, U = 3
      8, 0, 0, 0, 8, 0, 7, 0, 'O', 'p', 't', 'i', 'o', 'n', 's',        // "Options"
      3, 0, 0, 0, 3, 0, 1, 0, 0, 0,                                     // K = 1
      0x0C, 0x20, 0, 0, 2, 0, 0, 0,                                     // key array, U = 2
      8, 0, 0, 0, 8, 0, 4, 0, 'T', 'e', 's', 't',                       // "Test"
      2, 0, 0, 0, 2, 0, 1, 0};                                          // 1
  EXPECT_EQ(ReadAll(h.dir / "Game.dat"), std::string(std::begin(expected), std::end(expected)));
  EXPECT_FALSE(fs::exists(h.dir / "DebugLog.txt"));
  EXPECT_FALSE(fs::exists(h.dir / "debug.dat"));
  EXPECT_EQ(h.game->screen.ActiveInterface, ifStartup);
  EXPECT_EQ(h.game->app.LoadingStep, 70);
  EXPECT_TRUE(h.window().messages.empty());
}

TEST(Startup, DamagedGameDatIsKeptAsideAndTheGameStarts) {
  testing::HeadlessGame h;
  // The length 16 keeps the embedded zero bytes. These 16 bytes cannot be read as data.
  WriteAll(h.dir / "Game.dat", std::string("\x0C\x20\0\0\xFF\xFF\xFF\x7F garbage", 16));
  EXPECT_EQ(RunFor(h, 3), 0);
  std::vector<fs::path> aside;
  // The damaged file must be renamed once under a "Game.dat.damaged-" prefix and kept whole, while
  // a fresh Game.dat gets its Test key.
  for (const auto& e : fs::directory_iterator(h.dir))
    if (e.path().filename().string().rfind("Game.dat.damaged-", 0) == 0) aside.push_back(e.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadAll(aside[0]).size(), 16u);
  EXPECT_EQ(h.game->stores.GameData.GetSetting("Options", "Test", ""), "1");
  EXPECT_EQ(h.game->screen.ActiveInterface, ifStartup);
}

TEST(Startup, UnwritableDataFilesEndBeforeAnyWindow) {
  testing::HeadlessGame h;
  WriteAll(h.dir / "blocker", "x");
  // A regular file blocks the folder the data path needs, so the data files cannot be made.
  // Start-up must fail with one fixed message before the window is shown.
  h.game->paths.data = (h.dir / "blocker" / "data").string();  // a file stands where a folder must
  EXPECT_NE(Form_Load(*h.game), 0);
  ASSERT_EQ(h.window().messages.size(), 1u);
  EXPECT_EQ(h.window().messages[0],
            "Flumox: Can not access datafiles.\r\nPlease make sure the disk is not full and you have "
            "read/write access to the game directory.\r\nAccess is Denied.");
  EXPECT_FALSE(h.window().shown);
}

// No folder for the data (no home to put it under): said plainly, nothing kept in a place a
// restart wipes.
TEST(Startup, NoDataFolderEndsWithAMessage) {
  testing::HeadlessGame h;
  // An empty data path stands for no home to put data under; start-up must refuse with a message
  // naming HOME.
  h.game->paths.data.clear();
  EXPECT_NE(Form_Load(*h.game), 0);
  ASSERT_EQ(h.window().messages.size(), 1u);
  EXPECT_NE(h.window().messages[0].find("HOME is not set"), std::string::npos) << h.window().messages[0];
  EXPECT_FALSE(h.window().shown);
}

TEST(Startup, NoDisplayIsSaidInPlainWordsAndStoresNothing) {
  testing::HeadlessGame h;
  // A failed display open ends start-up with one message, and no Windowed choice is stored.
  h.window().openSucceeds = false;
  EXPECT_NE(Form_Load(*h.game), 0);
  ASSERT_EQ(h.window().messages.size(), 1u);
  EXPECT_EQ(h.window().messages[0],
            "Flumox: There was a problem loading Flumox.\r\nNo display could be opened.\r\n"
            "Flumox needs a graphical desktop and will now shut down.");
  EXPECT_EQ(h.game->stores.GameData.GetSetting("Options", "Windowed", "unset"), "unset");
}

// A data file that cannot be opened stays as it is, and the player hears of it; a FIFO under
// the name must not hold start-up up.
TEST(Startup, UnreadableDataFilesAreLeftAloneAndThePlayerIsTold) {
  // An unreadable Game.dat stops start-up, while an unreadable HighScores.dat lets it go on.
  // Either way the file is left untouched and one message says why.
  const struct {
    const char* file;
    bool fifo;
    bool starts;
    const char* said;
  } cases[] = {
      {"Game.dat", false, false, "Game.dat could not be read, so it was left as it is (cannot open "},
      {"Game.dat", true, false, "Game.dat could not be read, so it was left as it is (not a regular file"},
      {"HighScores.dat", false, true, "HighScores.dat could not be read, so it was left as it is (cannot open "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.fifo ? " as a FIFO" : " without read permission"));
    testing::HeadlessGame h;
    const fs::path file = h.dir / c.file;
    if (c.fifo) {
      ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    } else {
      WriteAll(file, "the player's own");
      // Replaces all permissions with owner-write only, so the file cannot be opened for reading.
      fs::permissions(file, fs::perms::owner_write);
    }
    const bool held = testing::AsUnprivileged(h.dir, [&] {
      // Should opening the FIFO block, SIGALRM's default action ends the process after 20 seconds
      // instead of hanging the suite.
      alarm(20);
      const int status = RunFor(h, 2);
      alarm(0);
      const auto& said = h.window().messages;
      const bool told = said.size() == 1 && said[0].find(c.said) != std::string::npos;
      if (!told) std::printf("said: %s\n", said.empty() ? "nothing" : said[0].c_str());
      // A zero status and the start-up screen must both go with c.starts.
      return told && (status == 0) == c.starts &&
             (h.game->screen.ActiveInterface == ifStartup) == c.starts;
    });
    EXPECT_TRUE(held);
    EXPECT_EQ(fs::is_fifo(file), c.fifo);
    if (!c.fifo) {
      // Read permission is given back first so the contents can be checked unchanged.
      fs::permissions(file, fs::perms::owner_read, fs::perm_options::add);
      EXPECT_EQ(ReadAll(file), "the player's own");
    }
    // Unlike damaged contents, an unreadable file is never renamed aside.
    for (const auto& e : fs::directory_iterator(h.dir))
      EXPECT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos) << e.path();
  }
}

// The statistics go on rather than stay stuck: a Records.dat that cannot be read is put aside
// under a new name, the player is told, and the records are saved again from then on.
TEST(Startup, UnreadableRecordsAreKeptAsideToldAndSavedAgain) {
  // Each way Records.dat can be unusable is paired with the reason the message must quote. The
  // over-limit case is one byte past 1 MB.
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* reason;
  } cases[] = {
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "(not a regular file"},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, "(not a regular file"},
      {"over 1 MB", [](const fs::path& f) { WriteAll(f, std::string((1 << 20) + 1, 'x')); }, "(file too large"},
      {"damaged", [](const fs::path& f) { WriteAll(f, std::string("\x0C\x20\0\0\xFF\xFF\xFF\x7F junk", 13)); },
       "(its contents are damaged)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::HeadlessGame h;
    const fs::path file = h.dir / "Records.dat";
    c.make(file);
    EXPECT_EQ(RunFor(h, 2), 0);
    const auto& said = h.window().messages;
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("Records.dat could not be read " + std::string(c.reason)), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("so it was kept as Records.dat.damaged-"), std::string::npos) << said[0];
    int aside = 0;
    // Exactly one renamed copy must exist per case.
    for (const auto& e : fs::directory_iterator(h.dir)) aside += e.path().filename().string().starts_with("Records.dat.damaged-");
    EXPECT_EQ(aside, 1);
    // A save after start-up must succeed and leave a regular Records.dat in the original's place.
    h.game->stores.Records.SaveSetting("TesterR01", "Started", Value::Long(1));
    EXPECT_TRUE(h.game->stores.Records.LastSaveOk());
    EXPECT_TRUE(fs::is_regular_file(file));
  }
}

// A kill during a replay's save leaves its temporary file in Replays/; the next start removes it.
TEST(Startup, LeftoversOfReplaySavesAreRemoved) {
  testing::HeadlessGame h;
  fs::create_directory(h.dir / "Replays");
  // Only the leftover temporary file is removed; the finished replay beside it stays.
  WriteAll(h.dir / "Replays" / "Tester-Puzzle-last.replay.tmp-Ab12Cd", "half a replay");
  WriteAll(h.dir / "Replays" / "Tester-Puzzle-last.replay", "kept");
  EXPECT_EQ(RunFor(h, 2), 0);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(h.dir / "Replays")) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"Tester-Puzzle-last.replay"});
}

TEST(Startup, AnUnwritableLogIsSaidOnceAndPlayGoesOn) {
  testing::HeadlessGame h;
  // debug.dat switches logging on, and a folder named DebugLog.txt keeps the log from being
  // written. Play still reaches the start-up screen with no message box, and stderr must hold
  // exactly one line naming the file.
  WriteAll(h.dir / "debug.dat", "[Options]\nLogging=True\n");
  fs::create_directory(h.dir / "DebugLog.txt");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunFor(h, 3), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(h.game->screen.ActiveInterface, ifStartup);
  EXPECT_TRUE(h.window().messages.empty());
  EXPECT_NE(said.find("DebugLog.txt"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "once: " << said;
}

TEST(Startup, OptionsAndLoggingAreRead) {
  testing::HeadlessGame h;
  // The reader accepts CRLF endings and spaces around the key, the equals sign and the value.
  // FrameRate=1 turns ShowFrameRate on.
  WriteAll(h.dir / "debug.dat", "[Options]\r\nLogging = True \r\nFrameRate=1\r\n");
  {
    DataFile store;
    store.Init(h.dir / "Game.dat");
    store.SaveSetting("Options", "Mode", Value::Integer(2));
    store.SaveSetting("Options", "Difficulty", Value::Integer(3));
    store.SaveSetting("Options", "TileSet", Value::Text("banana"));  // damaged: the default serves
    store.SaveSetting("Options", "Windowed", Value::Boolean(true));
  }
  EXPECT_EQ(RunFor(h, 3), 0);
  const AppState& app = h.game->app;
  EXPECT_EQ(app.GameMode, 2);
  EXPECT_EQ(app.Difficulty, 3);
  // The high-score page follows the stored difficulty, and an unreadable TileSet falls back to 0.
  EXPECT_EQ(app.HighScorePage, 3);
  EXPECT_EQ(app.TileSet, 0);
  EXPECT_TRUE(app.WindowedMode);
  EXPECT_TRUE(app.ShowFrameRate);
  const std::string log = ReadAll(h.dir / "DebugLog.txt");
  // The log must begin with its start banner and contain the start-up lines and the closing lines.
  EXPECT_EQ(log.rfind("**** Log Started ", 0), 0u) << log;
  EXPECT_NE(log.find("In InitApp\r\n"), std::string::npos);
  EXPECT_NE(log.find("Starting Main Loop\r\n"), std::string::npos);
  EXPECT_NE(log.find("===========================================\r\n   \r\n"), std::string::npos);
}

// --windowed and --fullscreen choose for this start only: the stored choice is neither
// read nor overwritten.
TEST(Startup, TheCommandLinesWindowModeWinsAndIsNotStored) {
  // For either stored choice the command line asks for the opposite. WindowedMode must follow the
  // command line, while Game.dat still reads the stored value, as the text "True" or "False".
  for (const bool stored : {false, true}) {
    testing::HeadlessGame h;
    {
      DataFile store;
      store.Init(h.dir / "Game.dat");
      store.SaveSetting("Options", "Windowed", Value::Boolean(stored));
    }
    h.game->app.WindowedThisStart = !stored;
    EXPECT_EQ(RunFor(h, 3), 0);
    EXPECT_EQ(h.game->app.WindowedMode, !stored);
    DataFile store;
    store.Init(h.dir / "Game.dat");
    EXPECT_EQ(store.GetSetting("Options", "Windowed", Value::Text("")), stored ? "True" : "False");
  }
}

TEST(Startup, ClosingTheWindowEndsWithoutTheClosingLines) {
  testing::HeadlessGame h;
  WriteAll(h.dir / "debug.dat", "[Options]\nLogging=True\n");
  int frames = 0;
  h.clock().onIdle = [&] {
    // A Close event pushed on the third idle call after loading ends the game. Form_Load still
    // returns 0, Ended is set, and the log has no closing lines.
    if (!h.game->app.LoadingResources && ++frames == 3) h.window().Push({.type = EventType::Close});
  };
  EXPECT_EQ(Form_Load(*h.game), 0);
  EXPECT_TRUE(h.game->app.Ended);
  EXPECT_EQ(ReadAll(h.dir / "DebugLog.txt").find("===========================================\r\n   \r\n"),
            std::string::npos);
}

TEST(Startup, MenuMusicStartsAtItsStoredVolume) {
  testing::HeadlessGame h;
  // Skipped when the sound files were not built.
  if (!fs::exists(fs::path(h.game->paths.Sounds()) / "music_menu.wav")) GTEST_SKIP() << "no media built";
  EXPECT_EQ(RunFor(h, 1), 0);
  const auto& calls = h.sound().calls;
  ASSERT_GE(calls.size(), 2u);
  // The menu music's volume must be set, to -1000, before any other sound call. The slot is then
  // played and recorded as the current music.
  EXPECT_EQ(calls[0].call, RecordingSoundDevice::Call::Volume);
  EXPECT_EQ(calls[0].slot, kSlotMusicMenu);
  EXPECT_EQ(calls[0].value, -1000);
  bool played = false;
  for (const auto& c : calls) played |= c.call == RecordingSoundDevice::Call::Play && c.slot == kSlotMusicMenu;
  EXPECT_TRUE(played);
  EXPECT_EQ(h.game->sounds.CurrentMusic, kSlotMusicMenu);
}

TEST(Startup, StoredVolumesReachEverySlotAndPlaceTheKnobs) {
  testing::HeadlessGame h;
  if (!fs::exists(fs::path(h.game->paths.Sounds()) / "Beep.wav")) GTEST_SKIP() << "no media built";
  {
    DataFile data;
    data.Init(h.dir / "Game.dat");
    data.SaveSetting("Options", "VolEffects", Value::Long(-3000));
    // The stored effects volume reaches the effect slot as -3000, while the music value of -9000
    // reaches both music slots as -5000.
    data.SaveSetting("Options", "VolMusic", Value::Long(-9000));  // clamped to silence
  }
  EXPECT_EQ(RunFor(h, 1), 0);
  std::map<int32_t, int32_t> last;
  for (const auto& c : h.sound().calls)
    if (c.call == RecordingSoundDevice::Call::Volume) last[c.slot] = c.value;
  EXPECT_EQ(last[kSlotBeep], -3000);
  EXPECT_EQ(last[kSlotMusicPuzzle], -5000);
  EXPECT_EQ(last[kSlotMusicMenu], -5000);
  // The knob positions are set from the stored volumes, and the options hit area for the third
  // knob starts at that knob's X.
  EXPECT_EQ(h.game->res.SliderKnobs[1].LocationX, 394);
  EXPECT_EQ(h.game->ui.regions.OptionsRects[9].left, h.game->res.SliderKnobs[2].LocationX);
}

TEST(Startup, MissingMediaIsLoggedAndLoadingStillEnds) {
  testing::HeadlessGame h;
  // With the media folder pointing nowhere, error 53 is logged from both LoadDeviceObjects and
  // InitApp. Loading still ends, start-up returns 0, and the start-up screen is shown.
  h.game->paths.media = (h.dir / "nothing-here").string();
  WriteAll(h.dir / "debug.dat", "[Options]\nLogging=True\n");
  EXPECT_EQ(RunFor(h, 2), 0);
  EXPECT_EQ(h.game->screen.ActiveInterface, ifStartup);
  const std::string log = ReadAll(h.dir / "DebugLog.txt");
  EXPECT_NE(log.find("Error in LoadDeviceObjects Err: 53"), std::string::npos) << log;
  EXPECT_NE(log.find("Error in InitApp Err: 53"), std::string::npos) << log;
}

}  // namespace
}  // namespace flumox
