// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game finds its media and icon and keeps its data, in a build tree and installed.
#include "app/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace flumox {
namespace {

namespace fs = std::filesystem;

// A scratch tree laid out as a build directory (game and Images/ side by side) and as an
// installed prefix (bin/ and share/), with the per-user data directory under it too.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "flumox-paths-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(BuildTree() / "Images");
    fs::create_directories(Prefix() / "bin");
    fs::create_directories(Prefix() / "share/flumox/Images");
    setenv("XDG_DATA_HOME", (root_ / "user").c_str(), 1);
    unsetenv("FLUMOX_HOME");
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path BuildTree() const { return root_ / "build"; }
  fs::path Prefix() const { return root_ / "prefix"; }
  fs::path UserData() const { return root_ / "user/flumox"; }
  static void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "png";
  }

  fs::path root_;
};

TEST_F(PathsTest, DataStayBesideTheProgramOnlyInABuildTree) {
  // Both directories are writable: an installed game's bin/ is no place for data all the same.
  struct Case {
    const char* name;
    fs::path programDir;
    std::string home;
    fs::path media, data;
  };
  const fs::path bin = Prefix() / "bin";
  const Case cases[] = {
      {"build tree", BuildTree(), "", BuildTree(), BuildTree()},
      {"installed", bin, "", Prefix() / "share/flumox", UserData()},
      {"installed, FLUMOX_HOME", bin, (root_ / "home").string(), Prefix() / "share/flumox", root_ / "home"},
      {"build tree, FLUMOX_HOME", BuildTree(), (root_ / "home").string(), BuildTree(), root_ / "home"},
  };
  for (const Case& c : cases) {
    if (c.home.empty())
      unsetenv("FLUMOX_HOME");
    else
      setenv("FLUMOX_HOME", c.home.c_str(), 1);
    const Paths paths = ResolvePaths(c.programDir.string(), "", "");
    EXPECT_EQ(fs::path(paths.media), c.media) << c.name;
    EXPECT_EQ(fs::path(paths.data), c.data) << c.name;
    EXPECT_TRUE(fs::is_directory(paths.data)) << c.name;
  }
}

// With no home to go by, an installed game has no lasting place for data: it says so (an empty
// data folder) rather than keep it where a restart wipes it. A build tree needs no home.
TEST_F(PathsTest, WithoutAHomeAnInstalledGameHasNoDataFolder) {
  const char* home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  const std::string installed = ResolvePaths((Prefix() / "bin").string(), "", "").data;
  const std::string beside = ResolvePaths(BuildTree().string(), "", "").data;
  setenv("HOME", (root_ / "h").c_str(), 1);
  const std::string withHome = ResolvePaths((Prefix() / "bin").string(), "", "").data;
  if (home) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
  EXPECT_EQ(installed, "");
  EXPECT_EQ(fs::path(beside), BuildTree());
  EXPECT_EQ(fs::path(withHome), root_ / "h/.local/share/flumox");
}

TEST_F(PathsTest, TheWindowIconIsFoundBesideTheMediaOrInThePrefixTheme) {
  const char* kIcon = "icons/hicolor/128x128/apps/flumox.png";
  EXPECT_EQ(WindowIconPath(ResolvePaths(BuildTree().string(), "", "")), "") << "none drawn yet";
  Touch(BuildTree() / kIcon);
  EXPECT_EQ(WindowIconPath(ResolvePaths(BuildTree().string(), "", "")), (BuildTree() / kIcon).string());
  Touch(Prefix() / "share" / kIcon);
  EXPECT_EQ(WindowIconPath(ResolvePaths((Prefix() / "bin").string(), "", "")), (Prefix() / "share" / kIcon).string());
}

}  // namespace
}  // namespace flumox
