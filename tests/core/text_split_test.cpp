// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of SplitText and SplitToCollection.
#include "core/text_split.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace flumox {
namespace {

using Pieces = std::vector<std::string>;

// Separators are matched left to right without overlap and case-sensitively, so "a|||b" split on
// "||" gives "a" and "|b". A leading or trailing separator adds an empty piece.
TEST(Split, CutsAtEverySeparator) {
  const struct {
    const char* text;
    const char* sep;
    Pieces expected;
  } cases[] = {
      {"one|two|", "|", {"one", "two", ""}},
      {"|one", "|", {"", "one"}},
      {"whole", "|", {"whole"}},
      {"|", "|", {"", ""}},
      {"two  words", " ", {"two", "", "words"}},
      {"aXYbXY c", "XY", {"a", "b", " c"}},
      {"aXb", "x", {"aXb"}},  // letter case counts
      {"a||", "||", {"a", ""}},
      {"a|||b", "||", {"a", "|b"}},
  };
  for (const auto& c : cases) {
    // The four stale entries show that SplitText replaces the whole array and drops leftovers,
    // rather than overwriting only its start.
    Pieces array{"stale", "stale", "stale", "stale"};
    EXPECT_EQ(SplitText(c.text, c.sep, array), static_cast<int16_t>(c.expected.size())) << c.text;
    EXPECT_EQ(array, c.expected) << c.text;

    Pieces collection;
    EXPECT_EQ(SplitToCollection(c.text, c.sep, collection), static_cast<int16_t>(c.expected.size())) << c.text;
    EXPECT_EQ(collection, c.expected) << c.text;
  }
}

TEST(Split, EmptyTextLeavesPiecesAlone) {
  Pieces array{"kept", "too"};
  // Empty text yields no pieces: the count is 0, the array keeps its old entries, and nothing is
  // appended to the collection.
  EXPECT_EQ(SplitText("", "|", array), 0);
  EXPECT_EQ(array, (Pieces{"kept", "too"}));

  Pieces collection;
  EXPECT_EQ(SplitToCollection("", " ", collection), 0);
  EXPECT_TRUE(collection.empty());
}

TEST(Split, CollectionCountIncludesWhatWasThere) {
  Pieces collection{"x"};
  // SplitToCollection appends its pieces and returns the collection's new size: 1 existing + 2 new
  // = 3.
  EXPECT_EQ(SplitToCollection("a b", " ", collection), 3);
  EXPECT_EQ(collection, (Pieces{"x", "a", "b"}));
}

TEST(Split, SixteenBitLimits) {
  Pieces array{"kept"};
  // 32767 characters is the longest text accepted. 32767 separators would make 32768 pieces, one
  // too many, and the throw leaves the array as it was.
  EXPECT_EQ(SplitText(std::string(32767, 'a'), "|", array), 1);
  EXPECT_THROW(SplitText(std::string(32768, 'a'), "|", array), std::overflow_error);
  array = {"kept"};
  EXPECT_THROW(SplitText(std::string(32767, '|'), "|", array), std::overflow_error);  // 32768 pieces
  EXPECT_EQ(array, Pieces{"kept"});
}

TEST(Split, EmptySeparatorGivesTheWholeText) {
  Pieces array;
  // An empty separator never matches, so the whole text comes back as a single piece.
  EXPECT_EQ(SplitText("abc", "", array), 1);
  EXPECT_EQ(array, Pieces{"abc"});
}

}  // namespace
}  // namespace flumox
