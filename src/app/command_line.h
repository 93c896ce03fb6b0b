// SPDX-License-Identifier: GPL-3.0-or-later
// The game's few command-line options, read before anything else starts.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace flumox {

struct CommandLine {
  enum class Action : uint8_t { kRun, kHelp, kVersion, kError };
  Action action = Action::kRun;
  std::optional<bool> windowed;  // this start only; the stored choice is left alone
  std::string language;          // --language: this start's language, "" for the desktop's
  std::string error;             // with kError: what was wrong, for standard error
};

// args: the arguments after the program's name.
CommandLine ParseCommandLine(std::span<const char* const> args);
std::string HelpText(const std::string& program);
std::string VersionText();

// Acts on help, version and errors and returns the exit status: 0 when the text was printed,
// 1 when it could not be written, 2 for a wrong command line; nothing when the game should start.
std::optional<int> AnswerCommandLine(const CommandLine& line, const std::string& program);

}  // namespace flumox
