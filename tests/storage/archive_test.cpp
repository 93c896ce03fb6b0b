// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the element encoding: scalars, nesting limits and what a cut-short read keeps.
#include "storage/archive.h"

#include <gtest/gtest.h>

#include <string>

namespace flumox {
namespace {

// Builds a tree whose depth counts elements: one scalar wrapped in levels-1 arrays. Nest(1) is the
// bare scalar and Nest(20) is nineteen arrays around it.
Element Nest(int levels) {
  Element e = Element::Scalar(Value::Integer(7));
  for (int i = 1; i < levels; ++i) e = Element::Array({std::move(e)});
  return e;
}

TEST(Archive, ScalarsRoundTripWithTheirBytes) {
  const struct {
    Value value;
    std::string bytes;
  } cases[] = {
      {Value(), std::string("\x00\x00\x00\x00\x00\x00", 6)},
      {Value::Integer(-2), std::string("\x02\x00\x00\x00\x02\x00\xFE\xFF", 8)},
      {Value::Long(-1700), std::string("\x03\x00\x00\x00\x03\x00\x5C\xF9\xFF\xFF", 10)},
      {Value::Text("\xE9t\xE9"), std::string("\x08\x00\x00\x00\x08\x00\x03\x00\xE9t\xE9", 11)},
      {Value::Text(""), std::string("\x08\x00\x00\x00\x08\x00\x00\x00", 8)},
      {Value::Boolean(true), std::string("\x0B\x00\x00\x00\x0B\x00\xFF\xFF", 8)},
      {Value::Boolean(false), std::string("\x0B\x00\x00\x00\x0B\x00\x00\x00", 8)},
  };
  // Each value must encode to exactly its listed bytes and decode back to a scalar equal to the
  // one written, with the same type and not merely the same text.
  for (const auto& c : cases) {
    std::string out;
    ASSERT_TRUE(WriteElement(Element::Scalar(c.value), out));
    EXPECT_EQ(out, c.bytes) << c.value.ToText();
    Element back;
    ASSERT_TRUE(ReadElement(out, back));
    EXPECT_FALSE(back.isArray);
    EXPECT_EQ(back.scalar, c.value);
  }
}

TEST(Archive, TwentyLevelsIsTheDeepestTree) {
  std::string out;
  ASSERT_TRUE(WriteElement(Nest(20), out));
  Element back;
  EXPECT_TRUE(ReadElement(out, back));

  std::string deeper;
  // Nest(21) adds a twentieth array, one level past the limit. The writer refuses it, just as the
  // reader refuses the hand-made bytes below.
  EXPECT_FALSE(WriteElement(Nest(21), deeper));
  // Hand-made: one more array level around the twenty that read.
  deeper = std::string("\x0C\x20\x00\x00\x01\x00\x00\x00", 8) + out;
  EXPECT_FALSE(ReadElement(deeper, back));
}

TEST(Archive, TextLongerThanItsLengthFieldIsRefused) {
  std::string out;
  EXPECT_TRUE(WriteElement(Element::Scalar(Value::Text(std::string(kMaxTextBytes, 'a'))), out));
  // Cleared so the refused write below is judged on an empty buffer.
  out.clear();
  // A text of kMaxTextBytes is accepted and one byte more is refused, so the two calls bracket the
  // limit.
  EXPECT_FALSE(WriteElement(Element::Scalar(Value::Text(std::string(kMaxTextBytes + 1, 'a'))), out));
}

TEST(Archive, ACutShortReadKeepsWholeItemsAndTheArrayBeingRead) {
  // [ 1, [ "a", 2, <cut inside a text> ] ]
  std::string bytes;
  ASSERT_TRUE(WriteElement(Element::Array({Element::Scalar(Value::Integer(1)),
                                           Element::Array({Element::Scalar(Value::Text("a")),
                                                           Element::Scalar(Value::Long(2)),
                                                           Element::Scalar(Value::Text("cut here"))})}),
                           bytes));
  // The last three bytes lie inside the eight bytes of "cut here", so the read ends in the middle
  // of that text.
  bytes.resize(bytes.size() - 3);
  Element back;
  // The read reports failure, yet back still holds every element completed before the cut, inside
  // the arrays that were open.
  EXPECT_FALSE(ReadElement(bytes, back));
  ASSERT_TRUE(back.isArray);
  ASSERT_EQ(back.items.size(), 2u);
  EXPECT_EQ(back.items[0].scalar, Value::Integer(1));
  ASSERT_TRUE(back.items[1].isArray);
  ASSERT_EQ(back.items[1].items.size(), 2u);  // the cut text is not kept
  EXPECT_EQ(back.items[1].items[1].scalar, Value::Long(2));
}

}  // namespace
}  // namespace flumox
