// SPDX-License-Identifier: GPL-3.0-or-later
// Run-time errors and the one guard every routine of substance wraps its body in.
#pragma once

#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/debug_log.h"

namespace flumox {

// The classic run-time error numbers.
inline constexpr int32_t kErrInvalidCall = 5;
inline constexpr int32_t kErrOverflow = 6;
inline constexpr int32_t kErrOutOfMemory = 7;
inline constexpr int32_t kErrSubscript = 9;
inline constexpr int32_t kErrDivisionByZero = 11;
inline constexpr int32_t kErrTypeMismatch = 13;
inline constexpr int32_t kErrFileNotFound = 53;
inline constexpr int32_t kErrPathAccess = 75;
inline constexpr int32_t kErrObjectNotSet = 91;
inline constexpr int32_t kErrBadFileFormat = 321;

std::string ErrorDescription(int32_t number);

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int32_t number, std::string description, std::optional<int32_t> line = {})
      : std::runtime_error(std::move(description)), number_(number), line_(line) {}
  explicit RuntimeError(int32_t number) : RuntimeError(number, ErrorDescription(number)) {}
  int32_t Number() const { return number_; }
  std::optional<int32_t> Line() const { return line_; }

 private:
  int32_t number_;
  std::optional<int32_t> line_;
};

[[noreturn]] inline void Raise(int32_t number) { throw RuntimeError(number); }
[[noreturn]] inline void Raise(int32_t number, std::string description) {
  throw RuntimeError(number, std::move(description));
}

// Writes one error report; a log that cannot be written never takes the game down.
void ReportError(DebugLog& log, std::string_view location, int32_t number, std::string_view description,
                 std::optional<int32_t> line = std::nullopt);
// Reports the error in flight under location. Call only from inside a catch block.
void ReportCurrentError(DebugLog& log, std::string_view location);

// Runs body; on a run-time error writes one report under location and returns false.
template <class Body>
bool Guard(DebugLog& log, std::string_view location, Body&& body) {
  try {
    body();
    return true;
  } catch (...) {
    ReportCurrentError(log, location);
    return false;
  }
}

}  // namespace flumox
