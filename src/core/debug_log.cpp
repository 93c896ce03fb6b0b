// Appends each line at once and closes the file, so the log survives a crash.
#include "core/debug_log.h"

#include <fstream>
#include <stdexcept>

namespace flumox {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kClosingRule = "===========================================";
constexpr std::string_view kClosingBlank = "   ";

void AppendLine(const DebugLog& log, std::string_view text) {
  std::ofstream out(log.path, std::ios::binary | std::ios::app);
  if (!out) throw std::runtime_error("Path/File access error: " + log.path);
  out << text << kLineEnd;
  if (!out) throw std::runtime_error("Disk full: " + log.path);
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
