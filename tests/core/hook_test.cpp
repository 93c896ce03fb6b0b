// SPDX-License-Identifier: GPL-3.0-or-later
// Hooks: an installed one passes its arguments through; a missing one is reported by name.
#include "core/hook.h"

#include <gtest/gtest.h>

#include <string>

#include "core/guard.h"

namespace flumox {
namespace {

TEST(Hook, InstalledRoutineGetsTheArgumentsByReference) {
  Hook<bool(int&, int)> addTo{"AddTo"};
  addTo = [](int& total, int n) {
    total += n;
    return true;
  };
  int total = 1;
  EXPECT_TRUE(addTo(total, 41));
  EXPECT_EQ(total, 42);
}

TEST(Hook, MissingRoutineRaisesObjectNotSetNamingTheHook) {
  Hook<void(int)> countMiss{"CountMiss"};
  ASSERT_FALSE(countMiss.Installed());
  try {
    countMiss(1);
    FAIL() << "an uninstalled hook returned";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number(), kErrObjectNotSet);
    EXPECT_NE(std::string(e.what()).find("CountMiss"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace flumox
