// SPDX-License-Identifier: GPL-3.0-or-later
// The options table and its reader: one row per option, so a new option is one more row.
#include "app/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace flumox {
namespace {

// Exit statuses that AnswerCommandLine returns besides 0.
constexpr int kUsageStatus = 2;
constexpr int kWriteFailedStatus = 1;

// Asked for both a window and full screen, neither would be what was meant.
void ChooseWindowed(CommandLine& line, bool windowed) {
  // Repeating the same choice is accepted; only --windowed with --fullscreen, in either order, is
  // an error.
  if (line.windowed && *line.windowed != windowed) {
    line.action = CommandLine::Action::kError;
    line.error = "--windowed and --fullscreen cannot both be given";
    return;
  }
  line.windowed = windowed;
}

// The text on standard output, which fails when it cannot reach its end (a full disk, a
// closed pipe): said on standard error, with the status that says so.
int Print(const std::string& text, const std::string& program) {
  std::fputs(text.c_str(), stdout);
  // The text counts as written only when the flush succeeds and the stream has no error flag;
  // errno then gives the reason.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  std::fprintf(stderr, "%s: the text could not be written to standard output: %s\n", program.c_str(),
               std::strerror(errno));
  return kWriteFailedStatus;
}

// apply receives "" for options that take no value.
struct OptionRow {
  std::string_view name;
  std::string_view valueName;  // empty: the option takes no value
  std::string_view help;
  void (*apply)(CommandLine& line, std::string_view value);
};

// Rows are listed in help order. A repeated option applies again, so the last one wins: --help
// --version gives kVersion, and a second --language replaces the first.
constexpr OptionRow kOptions[] = {
    {"--help", "", "show this help and exit",
     [](CommandLine& line, std::string_view) { line.action = CommandLine::Action::kHelp; }},
    {"--version", "", "show the version and exit",
     [](CommandLine& line, std::string_view) { line.action = CommandLine::Action::kVersion; }},
    {"--windowed", "", "play in a window this time (the stored choice is kept)",
     [](CommandLine& line, std::string_view) { ChooseWindowed(line, true); }},
    {"--fullscreen", "", "play full screen this time (not with --windowed)",
     [](CommandLine& line, std::string_view) { ChooseWindowed(line, false); }},
    {"--language", "CODE", "play in this language (de, fr, es; else English)",
     [](CommandLine& line, std::string_view value) { line.language = value; }},
};

CommandLine Fail(std::string error) {
  return {.action = CommandLine::Action::kError, .windowed = std::nullopt, .language = {}, .error = std::move(error)};
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> args) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::optional<std::string_view> value;
    // Only arguments starting with "--" are split at the first '='; "--language=fr" becomes the
    // option --language with the value fr.
    if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    const OptionRow* row = nullptr;
    for (const OptionRow& option : kOptions)
      if (option.name == arg) row = &option;
    if (row == nullptr) {
      // An argument without a leading dash is reported as unexpected; a dashed name missing from
      // the table, "-" alone included, is reported as unknown.
      if (!arg.starts_with("-")) return Fail("unexpected argument '" + std::string(args[i]) + "'");
      return Fail("unknown option '" + std::string(arg) + "'");
    }
    // An inline value on a flag, as in "--help=1", is refused.
    if (row->valueName.empty() && value)
      return Fail("option '" + std::string(arg) + "' takes no value");
    if (!row->valueName.empty() && !value) {
      if (i + 1 == args.size())
        return Fail("option '" + std::string(arg) + "' needs a " + std::string(row->valueName));
      // The next argument is taken whole as the value, even if it starts with a dash: "--language
      // --help" sets the language to "--help".
      value = args[++i];
    }
    row->apply(line, value.value_or(""));
    // Only ChooseWindowed can set kError here; parsing stops at once and returns the line with its
    // error.
    if (line.action == CommandLine::Action::kError) return line;
  }
  return line;
}

std::string HelpText(const std::string& program) {
  std::string text = "Usage: " + program + " [OPTION]...\nA puzzle game: fire pieces into the board and pop groups of four.\n\n";
  for (const OptionRow& option : kOptions) {
    std::string left = "  " + std::string(option.name);
    if (!option.valueName.empty()) left += " " + std::string(option.valueName);
    // Pads the option column to at least 22 characters, always leaving two spaces: "  --help" (8)
    // and "  --language CODE" (17) both pad to 22, and a 21-character entry would become 23.
    left.resize(std::max<size_t>(left.size() + 2, 22), ' ');
    text += left + std::string(option.help) + "\n";
  }
  text += "\nKeys, files and environment are described in the manual: man 6 flumox\n";
  return text;
}

std::string VersionText() { return std::string("Flumox ") + FLUMOX_VERSION + "\n"; }

// Help and version print and exit; an error goes to standard error with a hint about --help; kRun
// returns nothing so the game starts.
std::optional<int> AnswerCommandLine(const CommandLine& line, const std::string& program) {
  switch (line.action) {
    case CommandLine::Action::kRun:
      return std::nullopt;
    case CommandLine::Action::kHelp:
      return Print(HelpText(program), program);
    case CommandLine::Action::kVersion:
      return Print(VersionText(), program);
    case CommandLine::Action::kError:
      std::fprintf(stderr, "%s: %s\nTry '%s --help' for the options.\n", program.c_str(), line.error.c_str(),
                   program.c_str());
      return kUsageStatus;
  }
  // Reached only for a value outside the four actions, which is treated as a wrong command line.
  return kUsageStatus;
}

}  // namespace flumox
