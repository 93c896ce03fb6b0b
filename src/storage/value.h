// The typed scalar a data file key holds: empty, 16-bit, 32-bit, text or Boolean.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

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

  static Value Integer(int16_t v) { return Value(Data(std::in_place_index<1>, v)); }
  static Value Long(int32_t v) { return Value(Data(std::in_place_index<2>, v)); }
  static Value Text(std::string v) { return Value(Data(std::in_place_index<3>, std::move(v))); }
  static Value Boolean(bool v) { return Value(Data(std::in_place_index<4>, v)); }

  ValueType Type() const;
  bool IsEmpty() const { return data_.index() == 0; }
  bool IsText() const { return data_.index() == 3; }
  // Integer or Long, widened.
  bool IsWholeNumber() const { return data_.index() == 1 || data_.index() == 2; }

  int32_t AsWholeNumber() const;  // 0 unless IsWholeNumber()
  const std::string& AsTextRef() const;  // "" unless IsText()
  bool AsBoolean() const { return data_.index() == 4 && std::get<4>(data_); }

  // Decimal for numbers, "True"/"False" for Booleans, text unchanged, "" when empty.
  std::string ToText() const;

  bool operator==(const Value&) const = default;

 private:
  using Data = std::variant<std::monostate, int16_t, int32_t, std::string, bool>;
  explicit Value(Data d) : data_(std::move(d)) {}
  Data data_;
};

}  // namespace flumox
