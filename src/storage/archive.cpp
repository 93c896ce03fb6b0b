// SPDX-License-Identifier: GPL-3.0-or-later
// The data files' element encoding: nested arrays of typed scalars, little-endian.
#include "storage/archive.h"

#include <limits>

namespace flumox {

Element Element::Array(std::vector<Element> items) {
  Element e;
  e.isArray = true;
  e.items = std::move(items);
  return e;
}

Element Element::Scalar(Value v) {
  Element e;
  e.scalar = std::move(v);
  return e;
}

namespace {

// Appends the low `bytes` bytes of v, least significant first; v = 0x0102 with bytes = 2 appends
// 0x02 then 0x01.
void PutLittleEndian(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A scalar record is the type code as 4 bytes, the same code again as 2 bytes, then the payload.
// Casting through int32_t sign-extends the code, so the reader's comparison of the two forms holds
// for every code.
bool WriteScalar(const Value& v, std::string& out) {
  const auto code = static_cast<int16_t>(v.Type());
  PutLittleEndian(out, static_cast<uint32_t>(static_cast<int32_t>(code)), 4);
  PutLittleEndian(out, static_cast<uint16_t>(code), 2);
  switch (v.Type()) {
    case ValueType::vtEmpty: return true;
    case ValueType::vtInteger:
      PutLittleEndian(out, static_cast<uint16_t>(v.AsWholeNumber()), 2);
      return true;
    case ValueType::vtLong:
      PutLittleEndian(out, static_cast<uint32_t>(v.AsWholeNumber()), 4);
      return true;
    case ValueType::vtBoolean:
      PutLittleEndian(out, v.AsBoolean() ? 0xFFFFu : 0u, 2);
      return true;
    case ValueType::vtText: {
      const std::string& text = v.AsTextRef();
      // The 16-bit length field caps text at kMaxTextBytes; a longer text fails after both code
      // fields are already appended.
      if (text.size() > kMaxTextBytes) return false;
      PutLittleEndian(out, static_cast<uint32_t>(text.size()), 2);
      out += text;
      return true;
    }
  }
  return false;
}

// Depth counts from 1, so a tree may nest kMaxElementDepth levels. An array header is the array
// code and the item count, 4 bytes each, with no repeated 2-byte code; that is how the reader
// tells an array from a scalar.
bool WriteAt(const Element& e, std::string& out, int depth) {
  if (depth > kMaxElementDepth) return false;
  if (!e.isArray) return WriteScalar(e.scalar, out);
  if (e.items.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  PutLittleEndian(out, static_cast<uint32_t>(kArrayTypeCode), 4);
  PutLittleEndian(out, static_cast<uint32_t>(e.items.size()), 4);
  for (const Element& item : e.items) {
    if (!WriteAt(item, out, depth + 1)) return false;
  }
  return true;
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  // Only the array code is followed by a count; any other 4-byte value is taken as the start of a
  // scalar record.
  bool ReadAt(Element& out, int depth) {
    if (depth > kMaxElementDepth) return false;
    int32_t code = 0;
    if (!Get32(code)) return false;
    if (code != kArrayTypeCode) return ReadScalarRecord(code, out);

    int32_t count = 0;
    if (!Get32(count) || count < 0) return false;
    out = Element::Array();
    // Grow one item at a time: a count in the billions runs out of bytes long before memory.
    for (int32_t i = 0; i < count; ++i) {
      Element item;
      const bool ok = ReadAt(item, depth + 1);
      // A failed array item is kept with what it read so far, while a failed scalar is dropped,
      // giving the partial tree ReadElement promises.
      if (ok || item.isArray) out.items.push_back(std::move(item));
      if (!ok) return false;
    }
    return true;
  }

 private:
  bool Take(size_t n, std::string_view& got) {
    // pos_ never exceeds the buffer size, so this subtraction cannot wrap, whereas pos_ + n could
    // overflow for a huge n.
    if (bytes_.size() - pos_ < n) return false;
    got = bytes_.substr(pos_, n);
    pos_ += n;
    return true;
  }

  bool GetUnsigned(int n, uint32_t& v) {
    std::string_view got;
    if (!Take(static_cast<size_t>(n), got)) return false;
    v = 0;
    // Builds from the last byte down, so bytes 0x02 0x01 give 0x0102.
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(got[static_cast<size_t>(i)]);
    return true;
  }

  bool Get32(int32_t& v) {
    uint32_t u = 0;
    if (!GetUnsigned(4, u)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }

  bool ReadScalarRecord(int32_t code, Element& out) {
    uint32_t code16 = 0;
    if (!GetUnsigned(2, code16)) return false;
    // The record repeats the type code; a disagreement means the bytes are not ours.
    if (static_cast<int32_t>(static_cast<int16_t>(code16)) != code) return false;
    uint32_t raw = 0;
    switch (static_cast<ValueType>(code)) {
      case ValueType::vtEmpty:
        out = Element::Scalar(Value());
        return true;
      case ValueType::vtInteger:
        if (!GetUnsigned(2, raw)) return false;
        // Narrowing to int16_t restores negatives: bytes 0xFF 0xFF read back as -1.
        out = Element::Scalar(Value::Integer(static_cast<int16_t>(raw)));
        return true;
      case ValueType::vtLong:
        if (!GetUnsigned(4, raw)) return false;
        out = Element::Scalar(Value::Long(static_cast<int32_t>(raw)));
        return true;
      case ValueType::vtBoolean:
        if (!GetUnsigned(2, raw)) return false;
        out = Element::Scalar(Value::Boolean(raw != 0));
        return true;
      case ValueType::vtText: {
        std::string_view text;
        // A declared length longer than the bytes left fails here, before anything past the end is
        // read.
        if (!GetUnsigned(2, raw) || !Take(raw, text)) return false;
        out = Element::Scalar(Value::Text(std::string(text)));
        return true;
      }
    }
    return false;  // a type code we never write: its width is unknown
  }

  std::string_view bytes_;
  size_t pos_ = 0;
};

}  // namespace

bool WriteElement(const Element& element, std::string& out) { return WriteAt(element, out, 1); }

bool ReadElement(std::string_view bytes, Element& out) {
  // Cleared first, so a failed read leaves only the partial tree, never the caller's earlier
  // contents.
  out = Element();
  Reader reader(bytes);
  return reader.ReadAt(out, 1);
}

}  // namespace flumox
