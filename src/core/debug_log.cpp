// SPDX-License-Identifier: GPL-3.0-or-later
// Appends each line at once and closes the file, so the log survives a crash.
#include "core/debug_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace flumox {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kClosingRule = "===========================================";
constexpr std::string_view kClosingBlank = "   ";

// The log is a diagnostic: when it cannot be written (a folder of that name, a read-only
// file, a full disk) the game says so once on standard error and plays on without it.
void AppendLine(DebugLog& log, std::string_view text) {
  errno = 0;
  std::ofstream out(log.path, std::ios::binary | std::ios::app);
  if (out) out << text << kLineEnd << std::flush;
  if (out || log.failureReported) return;
  const int err = errno;
  log.failureReported = true;
  std::fprintf(stderr, "Flumox: the debug log %s cannot be written (%s); playing on without it.\n",
               log.path.c_str(), err != 0 ? std::strerror(err) : "write failed");
}

void Pump(const DebugLog& log) {
  if (log.pumpMessages) log.pumpMessages();
}

}  // namespace

void WriteToLog(DebugLog& log, std::string_view text) {
  if (!log.LoggingEnabled || text == log.LastLine) return;
  AppendLine(log, text);
  log.LastLine = text;
  Pump(log);
}

void WriteError(DebugLog& log, std::string_view location, int32_t number,
                std::string_view description, std::optional<int32_t> line) {
  if (log.onError) log.onError(location, number, description);
  if (!log.LoggingEnabled) return;
  std::string deviceText = log.deviceErrorText ? log.deviceErrorText(number) : std::string();
  std::string report = "Error in " + std::string(location) + " Err: " + std::to_string(number) +
                       " = " + std::string(description);
  if (report == log.LastLine) return;
  log.LastLine = report;
  // The line number stays out of the comparison so a repeating error is reported once.
  if (line) report += " at Line " + std::to_string(*line);
  AppendLine(log, report);
  if (!deviceText.empty()) AppendLine(log, "DXErr = " + deviceText);
  Pump(log);
}

void CloseFile(DebugLog& log) {
  if (!log.LoggingEnabled) return;
  WriteToLog(log, kClosingRule);
  WriteToLog(log, kClosingBlank);
}

}  // namespace flumox
