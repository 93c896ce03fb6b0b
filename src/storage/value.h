// SPDX-License-Identifier: GPL-3.0-or-later
// The typed scalar a data file key holds: empty, 16-bit, 32-bit, text or Boolean.
#pragma once

#include <cstdint>
#include <string>

namespace flumox {

// Type codes as they appear in the file.
enum class ValueType : int16_t {
  vtEmpty = 0,
  vtInteger = 2,
  vtLong = 3,
  vtText = 8,
  vtBoolean = 11,
};

class Value {
 public:
  Value() = default;  // empty

  static Value Integer(int16_t v) { return Value(ValueType::vtInteger, v, {}); }
  static Value Long(int32_t v) { return Value(ValueType::vtLong, v, {}); }
  static Value Text(std::string v) { return Value(ValueType::vtText, 0, std::move(v)); }
  static Value Boolean(bool v) { return Value(ValueType::vtBoolean, v ? 1 : 0, {}); }

  ValueType Type() const { return type_; }
  bool IsEmpty() const { return type_ == ValueType::vtEmpty; }
  bool IsText() const { return type_ == ValueType::vtText; }
  // Integer or Long.
  bool IsWholeNumber() const { return type_ == ValueType::vtInteger || type_ == ValueType::vtLong; }

  int32_t AsWholeNumber() const { return IsWholeNumber() ? number_ : 0; }
  const std::string& AsTextRef() const { return text_; }  // "" unless IsText()
  bool AsBoolean() const { return type_ == ValueType::vtBoolean && number_ != 0; }

  // Decimal for numbers, "True"/"False" for Booleans, text unchanged, "" when empty.
  std::string ToText() const;

  bool operator==(const Value&) const = default;

 private:
  Value(ValueType type, int32_t number, std::string text) : type_(type), number_(number), text_(std::move(text)) {}

  // Plain fields rather than a variant: only the ones the type uses are ever set.
  ValueType type_ = ValueType::vtEmpty;
  int32_t number_ = 0;
  std::string text_;
};

}  // namespace flumox
