// SPDX-License-Identifier: GPL-3.0-or-later
// The game's options: what each argument list asks for, and what a wrong one says.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace flumox {
namespace {

using Action = CommandLine::Action;

// Wraps ParseCommandLine so each case can pass its arguments as a braced list of C strings.
CommandLine Parse(std::vector<const char*> args) { return ParseCommandLine(args); }

// Each case pairs an argument list with the action and windowed choice it must yield. Repeating
// one mode option is accepted, but giving both modes is an error whatever their order or what
// stands between them. Options match only their exact lower-case long form with no attached value.
// A stray word after --help is an error, while --version still records an earlier --windowed.
TEST(CommandLine, EachArgumentListAsksForItsAction) {
  struct Case {
    std::vector<const char*> args;
    Action action;
    std::optional<bool> windowed;
  };
  const Case cases[] = {
      {{}, Action::kRun, std::nullopt},
      {{"--windowed"}, Action::kRun, true},
      {{"--fullscreen"}, Action::kRun, false},
      {{"--windowed", "--windowed"}, Action::kRun, true},
      {{"--windowed", "--fullscreen"}, Action::kError, std::nullopt},  // neither would be what was meant
      {{"--fullscreen", "--language", "de", "--windowed"}, Action::kError, std::nullopt},
      {{"--help"}, Action::kHelp, std::nullopt},
      {{"--windowed", "--version"}, Action::kVersion, true},
      {{"--bogus"}, Action::kError, std::nullopt},
      {{"-w"}, Action::kError, std::nullopt},
      {{"--windowed=yes"}, Action::kError, std::nullopt},
      {{"--help", "extra"}, Action::kError, std::nullopt},
      {{"--Windowed"}, Action::kError, std::nullopt},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.args);
    // Joins the arguments with a trailing space each, so a failure names its case, for example
    // "--windowed --version ".
    std::string shown;
    for (const char* a : c.args) shown += std::string(a) + " ";
    EXPECT_EQ(line.action, c.action) << shown;
    // An error line leaves windowed unspecified, so it is compared only when parsing succeeded.
    if (c.action != Action::kError) {
      EXPECT_EQ(line.windowed, c.windowed) << shown;
    }
  }
}

// The message quotes the offending argument. A conflict reads the same whichever mode came first,
// as the second and fourth checks show.
TEST(CommandLine, AWrongArgumentIsNamedAndEndsWithStatusTwo) {
  EXPECT_EQ(Parse({"--windowed", "--bogus"}).error, "unknown option '--bogus'");
  EXPECT_EQ(Parse({"level3"}).error, "unexpected argument 'level3'");
  EXPECT_EQ(Parse({"--version=2"}).error, "option '--version' takes no value");
  EXPECT_EQ(Parse({"--fullscreen", "--windowed"}).error, "--windowed and --fullscreen cannot both be given");
  // AnswerCommandLine returns 2 for any error line and nullopt when the game should go on to run.
  EXPECT_EQ(AnswerCommandLine(Parse({"--windowed", "--fullscreen"}), "flumox"), 2);
  EXPECT_EQ(AnswerCommandLine(Parse({"--bogus"}), "flumox"), 2);
  EXPECT_EQ(AnswerCommandLine(Parse({"--windowed"}), "flumox"), std::nullopt);
}

TEST(CommandLine, HelpListsEveryOptionAndVersionNamesTheGame) {
  const std::string help = HelpText("flumox");
  // Each option must appear after two spaces and be followed by a space, as an indented entry in
  // the help.
  for (const char* option : {"--help", "--version", "--windowed", "--fullscreen"})
    EXPECT_NE(help.find(std::string("  ") + option + " "), std::string::npos) << option << "\n" << help;
  // VersionText joins "Flumox ", the build's FLUMOX_VERSION string and one newline.
  EXPECT_EQ(VersionText(), "Flumox " FLUMOX_VERSION "\n");
}

}  // namespace
}  // namespace flumox
