// SPDX-License-Identifier: GPL-3.0-or-later
// The typed scalar a data file key holds: empty, 16-bit, 32-bit, text or Boolean.
#include "storage/value.h"

namespace flumox {

std::string Value::ToText() const {
  switch (type_) {
    case ValueType::vtInteger:
    case ValueType::vtLong: return std::to_string(number_);
    case ValueType::vtText: return text_;
    case ValueType::vtBoolean: return number_ != 0 ? "True" : "False";
    case ValueType::vtEmpty: break;
  }
  return {};
}

}  // namespace flumox
