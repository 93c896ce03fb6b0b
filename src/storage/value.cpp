// The typed scalar a data file key holds: empty, 16-bit, 32-bit, text or Boolean.
#include "storage/value.h"

namespace flumox {

ValueType Value::Type() const {
  switch (data_.index()) {
    case 1: return ValueType::vtInteger;
    case 2: return ValueType::vtLong;
    case 3: return ValueType::vtText;
    case 4: return ValueType::vtBoolean;
    default: return ValueType::vtEmpty;
  }
}

int32_t Value::AsWholeNumber() const {
  if (data_.index() == 1) return std::get<1>(data_);
  if (data_.index() == 2) return std::get<2>(data_);
  return 0;
}

const std::string& Value::AsTextRef() const {
  static const std::string kNone;
  return IsText() ? std::get<3>(data_) : kNone;
}

std::string Value::ToText() const {
  switch (data_.index()) {
    case 1: return std::to_string(std::get<1>(data_));
    case 2: return std::to_string(std::get<2>(data_));
    case 3: return std::get<3>(data_);
    case 4: return std::get<4>(data_) ? "True" : "False";
    default: return {};
  }
}

}  // namespace flumox
