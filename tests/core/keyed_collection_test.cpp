// SPDX-License-Identifier: GPL-3.0-or-later
// The keyed collection: order, lookups, and walks that survive removal and addition.
#include "core/keyed_collection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace flumox {
namespace {

int32_t ErrorNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.Number();
  }
  return 0;
}

std::vector<int> Walk(KeyedCollection<int>& c) {
  std::vector<int> seen;
  c.ForEach([&](int v) { seen.push_back(v); });
  return seen;
}

TEST(KeyedCollection, KeepsOrderAndLooksUpByKeyAndPosition) {
  KeyedCollection<int> c;
  c.Add(10, "K1");
  c.Add(20);  // no key: reachable by position only
  c.Add(30, "K3");
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.Item("K3"), 30);
  EXPECT_EQ(c.At(2), 20);
  EXPECT_EQ(c.KeyAt(3), "K3");
  c.Remove("K1");
  EXPECT_EQ(c.At(1), 20);
  EXPECT_EQ(Walk(c), (std::vector<int>{20, 30}));
}

TEST(KeyedCollection, FailuresCarryTheClassicErrorNumbers) {
  KeyedCollection<int> c;
  c.Add(1, "K1");
  EXPECT_EQ(ErrorNumber([&] { c.Add(2, "K1"); }), kErrDuplicateKey);
  EXPECT_EQ(c.Item("K1"), 1);
  EXPECT_EQ(ErrorNumber([&] { c.Item("K2"); }), kErrInvalidCall);
  EXPECT_EQ(ErrorNumber([&] { c.Remove("K2"); }), kErrInvalidCall);
  EXPECT_EQ(ErrorNumber([&] { c.At(2); }), kErrSubscript);
  EXPECT_EQ(ErrorNumber([&] { c.At(0); }), kErrSubscript);
  EXPECT_FALSE(AddToUniqueCollection(c, 5, "K1"));
  EXPECT_TRUE(AddToUniqueList(c, 7));
  EXPECT_EQ(c.Item("7"), 7);
}

TEST(KeyedCollection, WalkSurvivesRemovingTheCurrentAndLaterItems) {
  KeyedCollection<int> c;
  for (int i = 1; i <= 5; ++i) c.Add(i, Key(i));
  std::vector<int> seen;
  c.ForEach([&](int& v) {
    seen.push_back(v);
    if (v == 2) {
      c.Remove("K2");  // the current item: still usable until its visit ends
      c.Remove("K4");  // not reached yet: skipped
      v = 20;
    }
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(Walk(c), (std::vector<int>{1, 3, 5}));
  EXPECT_FALSE(c.Contains("K2"));
  c.Add(2, "K2");  // a removed key may come back
  EXPECT_EQ(Walk(c), (std::vector<int>{1, 3, 5, 2}));
}

TEST(KeyedCollection, ItemsAddedDuringAWalkWaitForTheNextWalk) {
  KeyedCollection<int> c;
  c.Add(1, "K1");
  c.Add(2, "K2");
  std::vector<int> outer, inner;
  c.ForEach([&](int v) {
    outer.push_back(v);
    if (v == 1) c.Add(3, "K3");
    c.ForEach([&](int w) { inner.push_back(w); });  // nested walks see what exists when they start
    return v != 2;
  });
  EXPECT_EQ(outer, (std::vector<int>{1, 2}));
  EXPECT_EQ(inner, (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

}  // namespace
}  // namespace flumox
