// SPDX-License-Identifier: GPL-3.0-or-later
// Maps C++ exceptions to the game's run-time error numbers for the log.
#include "core/guard.h"

namespace flumox {

// Known numbers get their classic text; any other number, including ones not listed in guard.h,
// falls to the generic application-defined description.
std::string ErrorDescription(int32_t number) {
  switch (number) {
    case kErrInvalidCall: return "Invalid procedure call or argument";
    case kErrOverflow: return "Overflow";
    case kErrOutOfMemory: return "Out of memory";
    case kErrSubscript: return "Subscript out of range";
    case kErrDivisionByZero: return "Division by zero";
    case kErrTypeMismatch: return "Type mismatch";
    case kErrFileNotFound: return "File not found";
    case kErrPathAccess: return "Path/File access error";
    case kErrObjectNotSet: return "Object variable or With block variable not set";
    case kErrBadFileFormat: return "Bad file format";
    default: return "Application-defined or object-defined error";
  }
}

// The bare throw rethrows the exception in flight, which is why this must run inside a catch
// block. Catch order matters: the narrow standard types come before std::exception so they keep
// their own numbers. Any other std::exception keeps number 5 with its own what() text, and a
// non-standard throw gets number 5 with the table text. Only RuntimeError carries a line number.
void ReportCurrentError(DebugLog& log, std::string_view location) {
  int32_t number = kErrInvalidCall;
  std::string description;
  std::optional<int32_t> line;
  try {
    throw;
  } catch (const RuntimeError& e) {
    number = e.Number();
    description = e.what();
    line = e.Line();
  } catch (const std::out_of_range& e) {
    number = kErrSubscript;
    description = ErrorDescription(number);
  } catch (const std::overflow_error& e) {
    number = kErrOverflow;
    description = ErrorDescription(number);
  } catch (const std::bad_alloc&) {
    number = kErrOutOfMemory;
    description = ErrorDescription(number);
  } catch (const std::exception& e) {
    description = e.what();
  } catch (...) {
    description = ErrorDescription(number);
  }
  ReportError(log, location, number, description, line);
}

// Every exception from WriteError is swallowed here, including one from the onError callback or a
// failed string allocation.
void ReportError(DebugLog& log, std::string_view location, int32_t number, std::string_view description,
                 std::optional<int32_t> line) {
  // The log itself may fail (disk full); an error report must never take the game down.
  try {
    WriteError(log, location, number, description, line);
  } catch (...) {
  }
}

}  // namespace flumox
