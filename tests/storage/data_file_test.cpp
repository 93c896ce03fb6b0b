// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the data file store: format, lookups, deletes, damaged and hostile files, safe saves.
#include "storage/data_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "support/unprivileged.h"
#include "temp_dir.h"

namespace flumox {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Byte builders for hand-made files.
std::string I32(int32_t v) {
  std::string s;
  // Writes the value little-endian through an unsigned cast, so negatives come out in two's
  // complement; I32(-1) is four 0xFF bytes.
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}
std::string Arr(int32_t count) { return I32(kArrayTypeCode) + I32(count); }
// Each scalar is a four-byte type code, the same code again in two bytes, then the payload. Int(1)
// is 8 bytes, Lng is 10, and Txt is 8 plus the text, its length held in two bytes.
std::string Int(int16_t v) { return I32(2) + I32(2).substr(0, 2) + I32(v).substr(0, 2); }
std::string Lng(int32_t v) { return I32(3) + I32(3).substr(0, 2) + I32(v); }
std::string Txt(const std::string& t) {
  return I32(8) + I32(8).substr(0, 2) + I32(static_cast<int32_t>(t.size())).substr(0, 2) + t;
}
// A key is a two-item array: its name as text, then the value bytes as given, which lets a case
// put anything in the value.
std::string KeyBytes(const std::string& name, const std::string& valueBytes) { return Arr(2) + Txt(name) + valueBytes; }

// The store's keys in order, flattened to "Section/Key=value".
std::vector<std::string> Contents(const DataFile& store) {
  std::vector<std::string> out;
  const Element tree = store.Serialize();
  // Item 0 of the tree is the section count and is skipped. In each section, item 0 is the name
  // and item 1 the key count, so keys start at item 2, each a [name, value] pair.
  for (size_t i = 1; i < tree.items.size(); ++i) {
    const Element& s = tree.items[i];
    for (size_t j = 2; j < s.items.size(); ++j) {
      out.push_back(s.items[0].scalar.ToText() + "/" + s.items[j].items[0].scalar.ToText() + "=" +
                    s.items[j].items[1].scalar.ToText());
    }
  }
  return out;
}

// "Game.dat.damaged-YYYYMMDD-HHMMSS"
bool IsStampedAside(const std::string& name) {
  const std::string prefix = "Game.dat.damaged-";
  const std::string shape = "dddddddd-dddddd";
  if (name.size() != prefix.size() + shape.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    const char c = name[prefix.size() + i];
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) return false;
  }
  return true;
}

// Minus one for the leading section count.
size_t SectionCount(const DataFile& store) { return store.Serialize().items.size() - 1; }

struct Report {
  std::string location;
  int number;
};

class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }

  // Rebuilds the store from whatever is on disk, so calling it again reloads the last save.
  // reports_ is not cleared and keeps collecting across reopenings.
  void Open() {
    store_ = DataFile();
    log_.onError = [this](std::string_view where, int number, std::string_view) {
      reports_.push_back({std::string(where), number});
    };
    store_.SetLog(log_);
    store_.Init(file_);
  }

  TempDir dir_;
  // Declared after dir_ so that the folder exists and has a path when this initializer runs.
  std::filesystem::path file_ = dir_ / "Game.dat";
  DebugLog log_;  // not written: the reports are watched, not kept
  DataFile store_;
  std::vector<Report> reports_;
};

TEST_F(DataFileTest, FirstStartWritesTheExampleBytes) {
  // Opening a missing file neither creates it nor counts as damage; the first write comes with the
  // first save.
  EXPECT_FALSE(std::filesystem::exists(file_));
  EXPECT_EQ(SectionCount(store_), 0u);
  store_.SaveSetting("Options", "Test", Value::Integer(1));
  EXPECT_TRUE(store_.LastSaveOk());

  const unsigned char expected[] = {
      0x0C, 0x20, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,                          // file, U = 2
      0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00,                          // S = 1
      0x0C, 0x20, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,                          // section, U = 3
      0x08, 0x00, 0x00, 0x00, 0x08, 0x00, 0x07, 0x00, 'O', 'p', 't', 'i', 'o', 'n', 's',
      0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00,              // K = 1
      0x0C, 0x20, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,                          // key, U = 2
      0x08, 0x00, 0x00, 0x00, 0x08, 0x00, 0x04, 0x00, 'T', 'e', 's', 't',
      0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00,                          // 1
  };
  EXPECT_EQ(ReadBytes(file_), std::string(reinterpret_cast<const char*>(expected), sizeof expected));
  EXPECT_EQ(dir_.List(), std::vector<std::string>{"Game.dat"});  // no temporary left behind
  EXPECT_TRUE(reports_.empty());
}

TEST_F(DataFileTest, EveryTypeSurvivesAReloadAndRewritesTheSameBytes) {
  store_.SaveSetting("Options", "Mode", Value::Integer(-32768));
  store_.SaveSetting("Options", "VolMusic", Value::Long(-1700));
  store_.SaveSetting("Options", "Windowed", Value::Boolean(true));
  store_.SaveSetting("Options", "Off", Value::Boolean(false));
  store_.SaveSetting("Players", "\xC9lodie", Value::Text("\xC9lodie"));
  store_.SaveSetting("Players", "Blank", Value::Text(""));
  store_.SaveSetting("Players", "Nothing", Value());
  const std::string written = ReadBytes(file_);

  // The reload must restore every key in insertion order, including the empty text and the default
  // Value, which both show as empty.
  Open();
  EXPECT_EQ(Contents(store_), (std::vector<std::string>{
                                  "Options/Mode=-32768", "Options/VolMusic=-1700", "Options/Windowed=True",
                                  "Options/Off=False", "Players/\xC9lodie=\xC9lodie", "Players/Blank=",
                                  "Players/Nothing=",
                              }));
  store_.Save();
  EXPECT_EQ(ReadBytes(file_), written);  // the types came back, not just the texts
  EXPECT_FALSE(store_.DamagedCopy());
}

TEST_F(DataFileTest, GetSettingFallsBackToTheDefaultAsText) {
  store_.SaveSetting("Options", "Mode", Value::Integer(2));
  // The stored value is returned as text. A missing key gives the default as text, or an empty
  // string when no default is passed.
  EXPECT_EQ(store_.GetSetting("Options", "Mode", Value::Integer(0)), "2");
  EXPECT_EQ(store_.GetSetting("Options", "Windowed", Value::Boolean(false)), "False");
  EXPECT_EQ(store_.GetSetting("Options", "VolMusic", Value::Long(-1700)), "-1700");
  EXPECT_EQ(store_.GetSetting("Nowhere", "Mode", "fallback"), "fallback");
  EXPECT_EQ(store_.GetSetting("Nowhere", "Mode"), "");
}

TEST_F(DataFileTest, NamesMatchWithoutCaseAndKeepTheirFirstSpelling) {
  store_.SaveSetting("Options", "Test", Value::Integer(1));
  // The key matches case-insensitively, so value and type are replaced in place while the stored
  // names keep their first spelling.
  store_.SaveSetting("options", "TEST", Value::Boolean(true));  // the type may change too
  store_.SaveSetting("\xC9T\xC9", "k", Value::Integer(1));       // Latin-1 capitals
  store_.SaveSetting("\xE9t\xE9", "K", Value::Integer(2));
  store_.SaveSetting("\xD7", "k", Value::Integer(3));  // the times sign is no letter...
  store_.SaveSetting("\xF7", "k", Value::Integer(4));  // ...nor is the division sign its small form

  Open();
  // The first two pairs of sections each merged into one; the last two names stayed apart.
  EXPECT_EQ(Contents(store_), (std::vector<std::string>{"Options/Test=True", "\xC9T\xC9/k=2", "\xD7/k=3", "\xF7/k=4"}));
  EXPECT_EQ(store_.GetSetting("OPTIONS", "test"), "True");
}

TEST_F(DataFileTest, SectionEntriesInOrderOrZeroAndUntouched) {
  std::vector<Entry> entries{{"old", "entry"}};
  // A missing section gives 0 and leaves the caller's vector as it was.
  EXPECT_EQ(store_.GetSectionEntries("Players", entries), 0);
  store_.SaveSetting("Players", "Guest", Value::Text("Guest"));
  store_.SaveSetting("Players", "Ann", Value::Text("Ann"));
  // Deleting from a section that does not exist creates nothing.
  store_.DeleteSetting("Empty", "x");
  store_.SaveSetting("Emptied", "x", Value::Integer(1));
  store_.DeleteSetting("Emptied", "X");
  // A section emptied by a delete still exists but gives 0, and the vector is again untouched.
  EXPECT_EQ(store_.GetSectionEntries("Emptied", entries), 0);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "old");

  // The lookup ignores case, and entries come back in insertion order, replacing the old contents
  // of the vector.
  ASSERT_EQ(store_.GetSectionEntries("players", entries), 2);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Guest");
  EXPECT_EQ(entries[1].name, "Ann");
  EXPECT_EQ(entries[1].value, "Ann");
}

TEST_F(DataFileTest, DeletesRemoveAndSaveButLeaveEmptiedSections) {
  store_.DeleteSetting("Options", "Test");
  store_.DeleteSection("Options");
  EXPECT_FALSE(std::filesystem::exists(file_)) << "deleting nothing must not write";

  store_.SaveSetting("A", "1", Value::Integer(1));
  store_.SaveSetting("B", "1", Value::Integer(1));
  store_.SaveSetting("B", "2", Value::Integer(2));
  store_.SaveSetting("C", "1", Value::Integer(1));
  store_.DeleteSetting("b", "1");
  store_.DeleteSetting("A", "1");
  store_.DeleteSection("c");
  // C was deleted whole, so saving to it again starts a new section after B.
  store_.SaveSetting("C", "new", Value::Integer(3));  // comes back at the end
  // B/1 was deleted, so it returns as a new key after B/2.
  store_.SaveSetting("B", "1", Value::Integer(4));

  Open();
  // A, B and C; A has no keys left but is still written.
  EXPECT_EQ(SectionCount(store_), 3u);  // A stays, empty
  EXPECT_EQ(Contents(store_), (std::vector<std::string>{"B/2=2", "B/1=4", "C/new=3"}));
}

// Records of many keys (a saved game, a score table) go to the file in one save.
TEST_F(DataFileTest, ManyKeysInOneSaveAndASectionReplacedWhole) {
  store_.SaveSetting("Bob0", "Score", Value::Long(5));
  store_.SaveSetting("HS01", "4Empty", Value::Text("0|0~0"));
  store_.SaveSetting("HS01", "3Empty", Value::Text("0|0~0"));
  store_.SaveSetting("Options", "Mode", Value::Integer(1));

  // Keys merge into the existing section: "score" updates Score under its first spelling and G1 is
  // appended, all in one save.
  store_.SaveSettings("bob0", {{"score", Value::Long(7)}, {"G1", Value::Text("13")}});
  // The old section is dropped and a new one takes its place at the end under the new spelling, as
  // the expected order below shows.
  store_.ReplaceSection("hs01", {{"4Ann", Value::Text("90|0~3")}, {"3Empty", Value::Text("0|0~0")}});
  Open();
  EXPECT_EQ(Contents(store_), (std::vector<std::string>{"Bob0/Score=7", "Bob0/G1=13", "Options/Mode=1",
                                                        "hs01/4Ann=90|0~3", "hs01/3Empty=0|0~0"}));
}

TEST_F(DataFileTest, ASmallerSaveLeavesNoTailOfTheOldFile) {
  store_.SaveSetting("Options", "Test", Value::Integer(1));
  const std::string example = ReadBytes(file_);
  store_.SaveSetting("HS01", "0Empty", Value::Text(std::string(500, 'x')));
  store_.DeleteSection("HS01");
  // The deletes shrink the file back to exactly the earlier bytes, with no trailing bytes from the
  // 500-byte save.
  EXPECT_EQ(ReadBytes(file_), example);
}

// Files that are not what the store writes. Each ends the read with what could be made of
// it; the file itself is kept aside.
TEST_F(DataFileTest, HostileFilesKeepWhatWasReadAndAreKeptAside) {
  const std::string options = Arr(3) + Txt("Options") + Lng(1) + KeyBytes("Test", Int(1));
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> kept;
  } cases[] = {
      {"huge array count", Arr(2000000000) + Int(1) + options, {"Options/Test=1"}},
      {"negative array count", Arr(-1) + Int(1), {}},
      {"negative count in a section", Arr(2) + Int(1) + Arr(-7) + Txt("Options"), {}},
      {"huge section count", Arr(2) + Int(30000) + options, {"Options/Test=1"}},
      {"negative key count", Arr(2) + Int(1) + Arr(3) + Txt("Options") + Lng(-5) + KeyBytes("Test", Int(1)), {}},
      {"huge key count",
       Arr(2) + Int(1) + Arr(4) + Txt("Options") + Lng(2000000000) + KeyBytes("Test", Int(1)) + KeyBytes("X", Int(2)),
       {"Options/Test=1", "Options/X=2"}},
      {"unknown type code",
       Arr(2) + Int(1) + Arr(4) + Txt("Options") + Lng(2) + KeyBytes("Test", Int(1)) +
           KeyBytes("When", I32(7) + std::string("\x07\x00", 2) + std::string(8, '\0')),
       {"Options/Test=1"}},
      {"type codes disagree", Arr(2) + Int(1) + Arr(3) + Txt("Options") + Lng(1) + KeyBytes("Test", I32(2) + I32(3)),
       {}},
      {"text longer than the file", Arr(2) + Int(1) + Arr(3) + Txt("Options") + Lng(1) + Arr(2) + I32(8) +
                                        std::string("\x08\x00\xFF\xFF", 4) + "Test",
       {}},
      {"depth 21", [] {
         // Twenty one-item arrays around a scalar make 21 levels, one more than the reader allows.
         std::string s;
         for (int i = 0; i < 20; ++i) s += Arr(1);
         return s + Int(1);
       }(), {}},
      {"top element not an array", Int(5), {}},
      {"section count not a number", Arr(2) + Txt("1") + options, {}},
      {"misshapen sections and keys are skipped",
       Arr(5) + Int(4) + Int(9) + Arr(1) + Txt("NoCount") +
           Arr(6) + Txt("Options") + Lng(4) + KeyBytes("Test", Int(1)) + Arr(1) + Txt("NoValue") +
           Arr(2) + Int(3) + Int(4) + KeyBytes("Nested", Arr(0)) +
           Arr(3) + Txt("Other") + Lng(1) + KeyBytes("Y", Int(2)),
       {"Options/Test=1", "Other/Y=2"}},
      {"repeated names join the first",
       Arr(3) + Int(2) + Arr(4) + Txt("Options") + Lng(2) + KeyBytes("Test", Int(1)) + KeyBytes("TEST", Int(2)) +
           Arr(3) + Txt("options") + Lng(1) + KeyBytes("Mode", Int(3)),
       {"Options/Test=1", "Options/Mode=3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto path = dir / "Game.dat";
    WriteBytes(path, c.bytes);
    DataFile store;
    int reported = 0;
    DebugLog log;
    // Each case uses its own store, so reports are counted here instead of in the fixture's log.
    log.onError = [&](std::string_view, int, std::string_view) { ++reported; };
    store.SetLog(log);
    store.Init(path);
    EXPECT_EQ(Contents(store), c.kept);
    ASSERT_TRUE(store.DamagedCopy());
    // The aside copy holds the exact bytes read, and nothing remains under the original name until
    // the next save.
    EXPECT_EQ(ReadBytes(*store.DamagedCopy()), c.bytes);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_GT(reported, 0);

    // After the move the path is free, so this save writes a clean file that a fresh store reads
    // without damage.
    store.SaveSetting("Options", "Test", Value::Integer(1));  // writes a clean file
    DataFile again;
    again.Init(path);
    EXPECT_FALSE(again.DamagedCopy());
    EXPECT_EQ(again.GetSetting("Options", "Test"), "1");
  }
}

TEST_F(DataFileTest, EmptyFilesAndLeftoverTailsAreNotDamage) {
  const std::string example = Arr(2) + Int(1) + Arr(3) + Txt("Options") + Lng(1) + KeyBytes("Test", Int(1));
  const struct {
    const char* name;
    std::string bytes;
    size_t keys;
  } cases[] = {
      {"no bytes", "", 0},
      {"an empty scalar", I32(0) + std::string(2, '\0'), 0},
      {"bytes after the tree", example + "stale tail of a longer file", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(file_, c.bytes);
    Open();
    EXPECT_FALSE(store_.DamagedCopy());
    EXPECT_EQ(Contents(store_).size(), c.keys);
    // Not damaged, so the file stays where it was.
    EXPECT_TRUE(std::filesystem::exists(file_));
  }
}

// Cutting a good file anywhere keeps a prefix of its keys, each with its right value.
TEST_F(DataFileTest, AFileCutAtAnyByteKeepsAPrefixOfItsKeys) {
  store_.SaveSetting("Options", "Mode", Value::Integer(1));
  store_.SaveSetting("Options", "VolMusic", Value::Long(-1700));
  store_.SaveSetting("Players", "Guest", Value::Text("Guest"));
  store_.SaveSetting("Guest01", "SavedGame", Value::Boolean(true));
  const std::string whole = ReadBytes(file_);
  const std::vector<std::string> all = Contents(store_);

  // Every proper prefix of a good file, from one byte up, is read as damaged but must keep only
  // keys from the front of the full list, each with its correct value.
  for (size_t length = 1; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    const std::string cut = whole.substr(0, length);
    WriteBytes(file_, cut);
    Open();
    const std::vector<std::string> kept = Contents(store_);
    ASSERT_LE(kept.size(), all.size());
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), all.begin()));
    ASSERT_TRUE(store_.DamagedCopy());
    EXPECT_EQ(ReadBytes(*store_.DamagedCopy()), cut);
    // Removed each round so that later asides do not pile up or need collision suffixes.
    std::filesystem::remove(*store_.DamagedCopy());
  }
}

TEST_F(DataFileTest, DamagedFilesGetTimeStampedNamesThatNeverCollide) {
  std::vector<std::string> asides;
  for (const char* bytes : {"first damaged", "second damaged"}) {
    WriteBytes(file_, bytes);
    Open();
    ASSERT_TRUE(store_.DamagedCopy());
    asides.push_back(store_.DamagedCopy()->filename().string());
    EXPECT_EQ(ReadBytes(*store_.DamagedCopy()), bytes);
  }
  EXPECT_TRUE(IsStampedAside(asides[0])) << asides[0];
  // A longer second name means both fell in the same second, and the second one got a "-2" suffix.
  if (asides[1].size() > asides[0].size()) {
    EXPECT_EQ(asides[1], asides[0] + "-2");  // same second
  } else {
    EXPECT_TRUE(IsStampedAside(asides[1])) << asides[1];
    EXPECT_NE(asides[1], asides[0]);
  }
}

// Only what was read and found damaged goes aside. A file that cannot be opened may hold the
// player's good settings: it stays as it is and no save replaces it. None of them may hang.
TEST_F(DataFileTest, WhatCannotBeOpenedIsLeftAloneAndNeverSavedOver) {
  const struct {
    const char* name;
    void (*make)(const std::filesystem::path&);
  } cases[] = {
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"a file without read permission", [](const std::filesystem::path& p) {
         WriteBytes(p, "the player's settings");
         ASSERT_EQ(chmod(p.c_str(), 0200), 0);
       }},
      // Larger than any file the game writes: refused by its size, before a byte is read (a
      // sparse terabyte would take hours to read).
      {"a file of a terabyte", [](const std::filesystem::path& p) {
         WriteBytes(p, "");
         // Creates a sparse file of 2^40 bytes, so the size check has something to refuse without
         // the disk filling up.
         std::filesystem::resize_file(p, uintmax_t{1} << 40);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto path = dir / "Game.dat";
    c.make(path);
    // lstat describes the entry at the path itself, so the later inode and type checks would also
    // catch a replacement by a link or a new file.
    struct stat before {};
    ASSERT_EQ(lstat(path.c_str(), &before), 0);
    const bool held = testing::AsUnprivileged(dir.path(), [&] {
      alarm(10);  // a read that waits on the FIFO ends the test instead of hanging it
      DataFile store;
      store.Init(path);
      // The store must report the file as unreadable without moving it aside.
      const bool told = store.Unreadable().has_value() && !store.DamagedCopy();
      store.SaveSetting("Options", "Test", Value::Integer(1));
      alarm(0);
      // The save must also fail, so that nothing can take the place of a file the store could not
      // read.
      return told && !store.LastSaveOk();
    });
    EXPECT_TRUE(held);
    struct stat after {};
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, not a replacement";
    EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    // No temporary or aside file was left next to it.
    EXPECT_EQ(dir.List(), std::vector<std::string>{"Game.dat"});
  }
}

// A linked data file is saved to the link's target; the link stays a link.
TEST_F(DataFileTest, ALinkedFileIsSavedThroughTheLink) {
  const struct {
    const char* name;
    bool targetExists;
  } cases[] = {{"a link to a file in another folder", true}, {"a link whose target is not there yet", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir home, elsewhere;
    const auto link = home / "Game.dat";
    const auto target = elsewhere / "saves" / "Game.dat";
    std::filesystem::create_directory(elsewhere / "saves");
    if (c.targetExists) {
      DataFile old;
      old.Init(target);
      old.SaveSetting("Options", "Mode", Value::Integer(1));
    }
    // The link is relative to its own folder, so the store must resolve it from there. With no
    // target yet, the first save creates the file through the link.
    std::filesystem::create_symlink(std::filesystem::relative(target, home.path()), link);

    DataFile store;
    store.Init(link);
    EXPECT_EQ(store.GetSetting("Options", "Mode", "none"), c.targetExists ? "1" : "none");
    store.SaveSetting("Options", "Mode", Value::Integer(2));
    ASSERT_TRUE(store.LastSaveOk());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // Neither folder keeps a temporary file, and the save did not replace the link with a regular
    // file.
    EXPECT_EQ(home.List(), std::vector<std::string>{"Game.dat"});
    EXPECT_EQ(elsewhere.List(), std::vector<std::string>{"saves"});
    DataFile again;
    again.Init(target);
    EXPECT_EQ(again.GetSetting("Options", "Mode"), "2");
  }
}

TEST_F(DataFileTest, OpeningRemovesWhatInterruptedSavesLeft) {
  store_.SaveSetting("Options", "Test", Value::Integer(1));
  for (const char* name : {"Game.dat.tmp-a1B2c3", "Game.dat.tmp-zzzzzz", "Game.dat.tmp-1234567",
                           "HighScores.dat.tmp-a1B2c3", "Game.dat.damaged-20250101-000000"})
    WriteBytes(dir_ / name, "half a save");
  std::filesystem::create_directory(dir_ / "Game.dat.tmp-folder");
  Open();
  // Removed: only the two regular files with this store's name and a six-character suffix. Kept:
  // the seven-character suffix, the folder, the other store's file and the aside copy.
  EXPECT_EQ(dir_.List(), (std::vector<std::string>{"Game.dat", "Game.dat.damaged-20250101-000000",
                                                   "Game.dat.tmp-1234567", "Game.dat.tmp-folder",
                                                   "HighScores.dat.tmp-a1B2c3"}));
  EXPECT_EQ(store_.GetSetting("Options", "Test"), "1");
}

// A write that fails half-way (here: the file size limit) leaves the old file as it was.
TEST_F(DataFileTest, AFailedSaveLeavesTheOldFileWholeAndKeepsTheChange) {
  store_.SaveSetting("Options", "Test", Value::Integer(1));
  const std::string before = ReadBytes(file_);

  rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // With SIGXFSZ ignored, writing past the 100-byte limit returns an error instead of killing the
  // test process.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  store_.SaveSetting("Players", "Guest", Value::Text(std::string(1000, 'g')));
  const bool ok = store_.LastSaveOk();
  // The limit and the handler are restored before any check, so later writes are not cut short.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadBytes(file_), before);
  EXPECT_EQ(dir_.List(), std::vector<std::string>{"Game.dat"});
  // The change stays in memory after the failed save, and the next Save writes it.
  EXPECT_EQ(store_.GetSetting("Players", "Guest").size(), 1000u);
  ASSERT_FALSE(reports_.empty());
  EXPECT_EQ(reports_.back().location, "DataFile.Save");

  store_.Save();
  EXPECT_TRUE(store_.LastSaveOk());
  Open();
  EXPECT_EQ(store_.GetSetting("Players", "Guest").size(), 1000u);
}

// Records the file calls of a save by what they touch, and can make one of them fail.
class WatchedCalls : public FileCalls {
 public:
  std::vector<std::string> log;
  // Matched against each log entry as it is recorded, so only the call with that exact entry
  // fails.
  std::string failing;  // the entry of `log` whose call fails, with EIO

  int MakeTemp(char* pattern) override {
    if (Fails("make temp")) return -1;
    const int fd = FileCalls::MakeTemp(pattern);
    names_[fd] = "temp";
    return fd;
  }
  ssize_t Write(int fd, const void* data, size_t size) override {
    if (Fails("write " + names_[fd])) return -1;
    return FileCalls::Write(fd, data, size);
  }
  int Sync(int fd) override { return Fails("fsync " + names_[fd]) ? -1 : FileCalls::Sync(fd); }
  int Close(int fd) override {
    const std::string name = names_[fd];
    names_.erase(fd);
    // The real close runs before the failure is applied, so the descriptor is released even when
    // "close" is made to fail. Unlink and OpenFolder also go through Done and behave the same way.
    return Done("close " + name, FileCalls::Close(fd));
  }
  int Rename(const char* from, const char* to) override {
    return Fails("rename " + Name(from) + " over " + Name(to)) ? -1 : FileCalls::Rename(from, to);
  }
  int Unlink(const char* path) override { return Done("unlink " + Name(path), FileCalls::Unlink(path)); }
  int OpenFolder(const char* path) override {
    const int fd = FileCalls::OpenFolder(path);
    names_[fd] = "folder " + std::filesystem::path(path).filename().string();
    return Done("open " + names_[fd], fd);
  }

 private:
  static std::string Name(const char* path) {
    const std::string name = std::filesystem::path(path).filename().string();
    // Any name containing ".tmp-" is logged as "temp", so entries do not depend on the random
    // suffix.
    return name.find(".tmp-") != std::string::npos ? "temp" : name;
  }
  bool Fails(const std::string& entry) {
    log.push_back(entry);
    // MakeTemp, Write, Sync and Rename call Fails before the real call, so a failing step is never
    // actually performed.
    if (entry != failing) return false;
    errno = EIO;
    return true;
  }
  int Done(const std::string& entry, int result) { return Fails(entry) ? -1 : result; }
  std::map<int, std::string> names_;
};

// The store never writes a file so large that the next start would refuse it: such a save fails.
TEST_F(DataFileTest, AStoreTooLargeToReadBackIsNotWritten) {
  store_.SaveSetting("Options", "Test", Value::Integer(1));
  const std::string before = ReadBytes(file_);
  // Seventeen texts of 65535 bytes add more than a million bytes, which makes the saves fail.
  for (int i = 0; i < 17; ++i) store_.SaveSetting("Big", "K" + std::to_string(i), Value::Text(std::string(65535, 'x')));
  EXPECT_FALSE(store_.LastSaveOk());
  EXPECT_GT(store_.FailedSaves(), 0);
  store_.DeleteSection("Big");
  EXPECT_TRUE(store_.LastSaveOk());
  // Once the section is gone the next save succeeds, and the file matches its old bytes because no
  // oversized save ever reached the disk.
  EXPECT_EQ(ReadBytes(file_), before);
}

// A power cut right after a save must find the new file on the disk: the temporary file is
// synced before it is renamed, and the folder holding the new name after. A failure at any step
// before the rename leaves the old file and no temporary one.
TEST_F(DataFileTest, ASaveSyncsTheFileThenRenamesThenSyncsTheFolder) {
  store_.SaveSetting("Options", "Test", Value::Integer(1));
  const std::string before = ReadBytes(file_);
  const std::string folder = dir_.path().filename().string();
  WatchedCalls calls;
  // From here on every file call of a save goes through calls, in the order the store makes them.
  store_.SetFileCalls(calls);
  store_.SaveSetting("Options", "Test", Value::Integer(2));
  EXPECT_TRUE(store_.LastSaveOk());
  EXPECT_EQ(calls.log, (std::vector<std::string>{"make temp", "write temp", "fsync temp", "close temp",
                                                 "rename temp over Game.dat", "open folder " + folder,
                                                 "fsync folder " + folder, "close folder " + folder}));
  const std::string saved = ReadBytes(file_);

  for (const char* step : {"make temp", "write temp", "fsync temp", "close temp", "rename temp over Game.dat"}) {
    calls.log.clear();
    calls.failing = step;
    store_.SaveSetting("Options", "Test", Value::Integer(3));
    EXPECT_FALSE(store_.LastSaveOk()) << step;
    EXPECT_EQ(ReadBytes(file_), saved) << step;
    EXPECT_EQ(dir_.List(), std::vector<std::string>{"Game.dat"}) << step;
    // If an earlier step fails, the save stops before any rename; the folder is opened only after
    // a successful rename.
    const bool renamed = std::find(calls.log.begin(), calls.log.end(), "rename temp over Game.dat") != calls.log.end();
    EXPECT_EQ(renamed, std::string(step) == "rename temp over Game.dat") << "no rename of an unsynced file: " << step;
    EXPECT_EQ(std::count(calls.log.begin(), calls.log.end(), "open folder " + folder), 0) << step;
  }
  // The watched save did change the file, so the unchanged bytes seen in the loop come from the
  // failures.
  EXPECT_NE(before, saved);
}

TEST_F(DataFileTest, AReadOnlyDirectoryFailsTheSave) {
  // Root can create files in a 0555 folder, so the temporary file would still be made.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  store_.SaveSetting("Options", "Test", Value::Integer(1));
  const std::string before = ReadBytes(file_);
  ASSERT_EQ(chmod(dir_.path().c_str(), 0555), 0);
  store_.SaveSetting("Options", "Test", Value::Integer(2));
  // Write permission is restored before the checks so that the folder can still be cleaned up.
  chmod(dir_.path().c_str(), 0755);
  EXPECT_FALSE(store_.LastSaveOk());
  EXPECT_EQ(ReadBytes(file_), before);
}

TEST_F(DataFileTest, SavesWithNowhereToGoFail) {
  DataFile unset;
  unset.SaveSetting("Options", "Test", Value::Integer(1));
  EXPECT_FALSE(unset.LastSaveOk());
  // The value is kept in memory even though there is nowhere to save it.
  EXPECT_EQ(unset.GetSetting("Options", "Test"), "1");

  DataFile lost;
  // The missing folder is not created, so the save fails.
  lost.Init(dir_ / "missing-directory" / "Game.dat");
  lost.SaveSetting("Options", "Test", Value::Integer(1));
  EXPECT_FALSE(lost.LastSaveOk());
}

// The section count is 16-bit: a store with more sections cannot be written, and building the
// tree is retried a bounded number of times rather than forever.
TEST_F(DataFileTest, ATreeThatCannotBeBuiltGivesUpAfterAFewTries) {
  // Item 0 starts as a placeholder and is replaced with a Long once all 32768 sections are added.
  Element tree = Element::Array({Element::Scalar(Value::Integer(0))});
  for (int i = 0; i < 32768; ++i) {
    tree.items.push_back(Element::Array({Element::Scalar(Value::Text("S" + std::to_string(i))),
                                         Element::Scalar(Value::Long(0))}));
  }
  tree.items[0] = Element::Scalar(Value::Long(32768));
  EXPECT_TRUE(store_.DeSerialize(tree));
  // The section count must fit the 16-bit field, whose largest value is 32767, so every attempt to
  // build the tree fails. Three reports show three tries.
  store_.Save();
  EXPECT_FALSE(store_.LastSaveOk());
  EXPECT_EQ(reports_.size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(file_));

  // With S0 gone, 32767 sections remain, and that count fits.
  store_.DeleteSection("S0");
  EXPECT_TRUE(store_.LastSaveOk());
}

TEST_F(DataFileTest, OverlongTextIsClippedToWhatItsLengthCanSay) {
  store_.SaveSetting("Players", "Long", Value::Text(std::string(70000, 'x')));
  store_.SaveSetting("Players", "After", Value::Integer(1));
  EXPECT_TRUE(store_.LastSaveOk());
  ASSERT_FALSE(reports_.empty());
  // Clipping is reported with number 6, yet the save still succeeds.
  EXPECT_EQ(reports_.back().number, 6);
  Open();
  EXPECT_FALSE(store_.DamagedCopy());
  // The text comes back cut to kMaxTextBytes, and the key written after it is read intact.
  EXPECT_EQ(store_.GetSetting("Players", "Long").size(), kMaxTextBytes);
  EXPECT_EQ(store_.GetSetting("Players", "After"), "1");
}

}  // namespace
}  // namespace flumox
