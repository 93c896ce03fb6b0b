// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the INI file: reading rules, in-place writes, and truth values.
#include "storage/ini_file.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_dir.h"

namespace flumox {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Each test gets its own temporary directory and an IniFile bound to debug.dat inside it; the
// fixture never creates that file itself.
class IniFileTest : public ::testing::Test {
 protected:
  // Tests write the file after Init and GetSetting still sees the new contents, so each read
  // depends on the file as it is at that call.
  void SetUp() override { ini_.Init(file_); }

  TempDir dir_;
  // dir_ is declared before file_, so it is built first and file_ can join a name onto it.
  std::filesystem::path file_ = dir_ / "debug.dat";
  IniFile ini_;
};

TEST_F(IniFileTest, AMissingFileReadsAsDefaultsAndIsNotCreated) {
  EXPECT_EQ(ini_.GetSetting("Options", "Logging", "False"), "False");
  EXPECT_EQ(ini_.GetSetting("Options", "Debug"), "");
  EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(IniFileTest, ReadingRules) {
  // Values are cut to 254 characters: 300 'v's read back as 254.
  const std::string longValue(300, 'v');
  // The "Cut" value is 253 'c's, two spaces and 'd'. Cutting at 254 leaves 253 'c's and one space,
  // and the trim that follows removes the space.
  WriteBytes(file_,
             "Loose=before any section\n"
             "; a comment = not a key\n"
             "[Other]\n"
             "Debug=True\n"
             "  [ options ]  \r\n"
             "  FrameRate   =   True   \r\n"
             "LOGGING=1\n"
             "Empty=   \n"
             "Spaced = two words  \n"
             "Long=" + longValue + "\n"
             "Cut=" + std::string(253, 'c') + "  d\n"
             "Twice=first\n"
             "twice=second\n"
             "NoEquals\n"
             "[Options]\n"
             "Later=found in a repeated section\n");
  // Sections and keys match whatever their case, and spaces around brackets, keys and values are
  // trimmed. The first of two keys that differ only in case wins. An empty value, a key outside
  // the section and a line without '=' all give the fallback. A repeated section header is
  // searched again.
  const struct {
    const char* section;
    const char* key;
    std::string expected;
  } cases[] = {
      {"Options", "FrameRate", "True"},
      {"OPTIONS", "logging", "1"},
      {"Options", "Empty", "fallback"},
      {"Options", "Spaced", "two words"},
      {"Options", "Long", std::string(254, 'v')},
      {"Options", "Cut", std::string(253, 'c')},  // trimmed again after the cut
      {"Options", "Twice", "first"},
      {"Options", "Debug", "fallback"},  // belongs to [Other]
      {"Options", "Loose", "fallback"},
      {"Options", "NoEquals", "fallback"},
      {"Options", "Later", "found in a repeated section"},
      {"Missing", "Debug", "fallback"},
  };
  for (const auto& c : cases) {
    // Streaming section/key names the failing case.
    EXPECT_EQ(ini_.GetSetting(c.section, c.key, "fallback"), c.expected) << c.section << "/" << c.key;
  }
}

// A replaced line keeps the file's spelling of the key but loses its spaces and trailing comment.
// A new key goes after the section's last key, ahead of the blank line, and a new section goes at
// the end of the file.
TEST_F(IniFileTest, WritesReplaceInPlaceAndAppendWhereTheyBelong) {
  WriteBytes(file_,
             "; debug switches\n"
             "[options]\n"
             "logging = False ; old\n"
             "Debug=True\n"
             "\n"
             "[Other]\n"
             "x=1\n");
  EXPECT_TRUE(ini_.SaveSetting("Options", "Logging", "True"));
  EXPECT_TRUE(ini_.SaveSetting("OPTIONS", "FrameRate", "True"));
  EXPECT_TRUE(ini_.SaveSetting("Fresh", "Key", "value"));
  EXPECT_EQ(ReadBytes(file_),
            "; debug switches\n"
            "[options]\n"
            "logging=True\n"
            "Debug=True\n"
            "FrameRate=True\n"
            "\n"
            "[Other]\n"
            "x=1\n"
            "[Fresh]\n"
            "Key=value\n");
}

// The first save creates the file with its section header and the second rewrites the same line.
// List shows that no other file is left beside it.
TEST_F(IniFileTest, FrameRateToggledTwiceCreatesTheFileAndFollows) {
  for (bool on : {true, false}) {
    ASSERT_TRUE(ini_.SaveSetting("Options", "FrameRate", TruthText(on)));
    EXPECT_EQ(ini_.GetSetting("Options", "FrameRate", "False"), TruthText(on));
  }
  EXPECT_EQ(ReadBytes(file_), "[Options]\nFrameRate=False\n");
  EXPECT_EQ(dir_.List(), std::vector<std::string>{"debug.dat"});
}

// A file with CRLF line ends keeps CRLF on the rewritten line.
TEST_F(IniFileTest, KeepsWindowsLineEnds) {
  WriteBytes(file_, "[Options]\r\nDebug=False\r\n");
  ASSERT_TRUE(ini_.SaveSetting("Options", "Debug", "True"));
  EXPECT_EQ(ReadBytes(file_), "[Options]\r\nDebug=True\r\n");
}

TEST_F(IniFileTest, RefusesWritesThatWouldDamageTheFile) {
  // A value holding a line break is refused before any file is created.
  EXPECT_FALSE(ini_.SaveSetting("Options", "Debug", "True\n[Evil]"));
  EXPECT_FALSE(std::filesystem::exists(file_));

  std::filesystem::create_directory(file_);  // exists, cannot be read as a file
  // A directory at the path makes the save fail and stay untouched, and reads fall back to the
  // default.
  EXPECT_FALSE(ini_.SaveSetting("Options", "Debug", "True"));
  EXPECT_TRUE(std::filesystem::is_directory(file_));
  EXPECT_EQ(ini_.GetSetting("Options", "Debug", "False"), "False");
}

// Words match regardless of case once spaces are trimmed. Numbers are true when nonzero, including
// signed and decimal ones.
TEST(ParseTruth, ReadsWordsAndNumbers) {
  const struct {
    const char* text;
    bool converts;
    bool value;
  } cases[] = {
      {"True", true, true},  {"tRUE", true, true},   {" false ", true, false}, {"0", true, false},
      {"-1", true, true},    {"7", true, true},      {"0.0", true, false},     {"+2", true, true},
      {"", false, false},    {"yes", false, false},  {"1x", false, false},     {"nan", false, false},
      {"Truth", false, false}, {"-", false, false},
  };
  for (const auto& c : cases) {
    // value starts as the opposite of the expected result, so a conversion must visibly set it.
    bool value = !c.value;
    EXPECT_EQ(ParseTruth(c.text, value), c.converts) << '"' << c.text << '"';
    if (c.converts) {
      EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
  }
}

}  // namespace
}  // namespace flumox
