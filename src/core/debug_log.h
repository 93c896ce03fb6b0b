// SPDX-License-Identifier: GPL-3.0-or-later
// The debug log: progress lines and error reports appended to DebugLog.txt when logging is on.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace flumox {

struct DebugLog {
  bool LoggingEnabled = false;
  std::string path;      // DebugLog.txt in the data directory
  std::string LastLine;  // an identical next line is not written again
  bool failureReported = false;  // the log could not be written, and standard error was told
  // Extra text for an error number from the graphics layer ("DXErr = " line); may be empty.
  std::function<std::string(int32_t)> deviceErrorText;
  // Lets the window system breathe after each line; may be empty.
  std::function<void()> pumpMessages;
  // Sees every error report, written or not (tests watch the reports through it); may be empty.
  std::function<void(std::string_view location, int32_t number, std::string_view description)> onError;
};

void WriteToLog(DebugLog& log, std::string_view text);
void WriteError(DebugLog& log, std::string_view location, int32_t number,
                std::string_view description, std::optional<int32_t> line = std::nullopt);
// The closing lines, written once when the main loop ends.
void CloseFile(DebugLog& log);

}  // namespace flumox
