// SPDX-License-Identifier: GPL-3.0-or-later
// The frame damage on plain rectangles: two frames of draws and the rectangles they must yield.
#include "platform/sdl/frame_damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace flumox {
namespace {

// A draw: where it lies, what it draws (equal ids draw the same), whether it hides what is
// under it, whether it clips exactly.
struct Draw {
  FrameRect at;
  uint64_t id = 0;
  bool opaque = false;
  bool exact = true;
};

// With the 16-pixel cells set below, this 64 by 48 frame is four cells across and three down.
constexpr FrameRect kFrame{0, 0, 64, 48};
// An opaque draw over the whole frame with id 1, standing for the clear at the start of each
// frame.
const Draw kClear{kFrame, 1, true};

std::string Show(std::vector<FrameRect> rects) {
  // Sorting by row, then column, lets the comparison ignore the order in which ChangedRects
  // returns its rectangles.
  std::sort(rects.begin(), rects.end(),
            [](const FrameRect& a, const FrameRect& b) { return std::tie(a.y, a.x, a.h, a.w) < std::tie(b.y, b.x, b.h, b.w); });
  std::string out;
  for (const FrameRect& r : rects)
    out += "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h) + ")";
  return out;
}

// Records `draws` as the frame being made and returns its changed rectangles.
std::vector<FrameRect> Changed(FrameDamage& damage, const std::vector<Draw>& draws, size_t cached = 0) {
  // Flags are pushed only for draws that Record keeps, so index i in the callback lines up with
  // the i-th kept draw.
  std::vector<bool> opaque;
  for (const Draw& d : draws)
    if (damage.Record(d.at, d.exact, d.id)) opaque.push_back(d.opaque);
  // The cached count is passed through, and the callback tells ChangedRects whether kept draw i
  // hides what lies under it.
  return damage.ChangedRects(cached, [&](size_t i, const FrameRect&) { return bool(opaque[i]); });
}

struct Case {
  const char* what;
  std::optional<std::vector<Draw>> before;  // the frame on screen, none when none is known
  std::vector<Draw> now;
  std::vector<FrameRect> expected;
  size_t cached = 0;
  FrameRect frame = kFrame;
  bool beforeHashed = true;
};

TEST(FrameDamage, DrawSequencesYieldTheirRectangles) {
  // Traces: the inexact draw 10..30 joins the 4-pixel change at 8 into 8..30, 22 by 22, and with
  // cached 2 it is left out; draws 2..10 and 6..14 join into 12 by 12; in the 70 by 50 frame the
  // edge cells run 64..70 and 48..50, so the four cells from (48, 32) give 22 by 18.
  const Case cases[] = {
      {"no frame known: all of it", std::nullopt, {kClear}, {kFrame}},
      {"the same draws: nothing", std::vector<Draw>{kClear, {{4, 4, 8, 8}, 2}}, {kClear, {{4, 4, 8, 8}, 2}}, {}},
      {"a sprite moved: where it was and is, not the cells around",
       std::vector<Draw>{kClear, {{4, 4, 8, 8}, 2}},
       {kClear, {{36, 20, 8, 8}, 3}},
       {{4, 4, 8, 8}, {36, 20, 8, 8}}},
      {"a change under an opaque panel: nothing",
       std::vector<Draw>{kClear, {{0, 0, 16, 16}, 2}, {{0, 0, 32, 32}, 4, true}},
       {kClear, {{0, 0, 16, 16}, 5}, {{0, 0, 32, 32}, 4, true}},
       {}},
      {"an opaque draw that covers part of a cell hides none of it",
       std::vector<Draw>{kClear, {{2, 2, 4, 4}, 2}, {{0, 0, 12, 12}, 4, true}},
       {kClear, {{2, 2, 4, 4}, 3}, {{0, 0, 12, 12}, 4, true}},
       {{2, 2, 4, 4}}},
      {"the same draws in another order: the whole cells under them",
       std::vector<Draw>{kClear, {{4, 4, 8, 8}, 2}, {{6, 6, 8, 8}, 3}},
       {kClear, {{6, 6, 8, 8}, 3}, {{4, 4, 8, 8}, 2}},
       {{0, 0, 16, 16}}},
      {"changed cells join across and down into one rectangle",
       std::vector<Draw>{kClear},
       {kClear, {{0, 0, 32, 32}, 2}},
       {{0, 0, 32, 32}}},
      {"a draw that does not clip exactly is held whole",
       std::vector<Draw>{kClear, {{10, 10, 20, 20}, 2, false, false}, {{8, 8, 4, 4}, 3}},
       {kClear, {{10, 10, 20, 20}, 2, false, false}, {{8, 8, 4, 4}, 4}},
       {{8, 8, 22, 22}}},
      {"...unless it lies in the cache",
       std::vector<Draw>{kClear, {{10, 10, 20, 20}, 2, false, false}, {{8, 8, 4, 4}, 3}},
       {kClear, {{10, 10, 20, 20}, 2, false, false}, {{8, 8, 4, 4}, 4}},
       {{8, 8, 4, 4}},
       2},
      {"rectangles that overlap become one",
       std::vector<Draw>{kClear},
       {kClear, {{2, 2, 8, 8}, 2}, {{6, 6, 8, 8}, 3}},
       {{2, 2, 12, 12}}},
      {"cells at the edges of an odd-sized frame are cut short",
       std::vector<Draw>{{{0, 0, 70, 50}, 1, true}, {{60, 44, 10, 6}, 2}, {{60, 44, 10, 6}, 3}},
       {{{0, 0, 70, 50}, 1, true}, {{60, 44, 10, 6}, 3}, {{60, 44, 10, 6}, 2}},
       {{48, 32, 22, 18}},
       0,
       {0, 0, 70, 50}},
      {"after a frame drawn whole: all of it", std::vector<Draw>{kClear}, {kClear}, {kFrame}, 0, kFrame, false},
  };
  for (const Case& c : cases) {
    FrameDamage damage;
    // The 16 matches the cell edges in the expected rectangles, such as the 16 by 16 block at the
    // origin.
    damage.SetFrame(c.frame.w, c.frame.h, 16);
    // The earlier frame is recorded and closed with EndFrame; passing false there makes the next
    // frame come back whole, as the last case expects.
    if (c.before) {
      Changed(damage, *c.before);
      damage.EndFrame(c.beforeHashed);
    }
    EXPECT_EQ(Show(Changed(damage, c.now, c.cached)), Show(c.expected)) << c.what;
  }
}

TEST(FrameDamage, RecordKeepsWhatShowsAndDropForgetsADraw) {
  FrameDamage damage;
  damage.SetFrame(64, 48, 16);
  // x 64 is the first column past a 64-wide frame.
  EXPECT_FALSE(damage.Record({64, 0, 8, 8}, true, 2)) << "wholly outside the frame";
  EXPECT_FALSE(damage.Record({4, 4, 0, 8}, true, 2)) << "empty";
  // Kept and trimmed to the frame: y -4..4 becomes 0..4 and x 60..68 becomes 60..64.
  ASSERT_TRUE(damage.Record({60, -4, 8, 8}, true, 2));
  EXPECT_EQ(damage.Now().back().bounds, (FrameRect{60, 0, 4, 4}));

  // A draw dropped while the frame is recorded (its art was let go) leaves the frame as before.
  damage.Forget();
  Changed(damage, {kClear, {{4, 4, 8, 8}, 2}});
  damage.EndFrame(true);
  damage.Record(kClear.at, true, kClear.id);
  damage.Record({30, 30, 8, 8}, true, 9);
  damage.Record({4, 4, 8, 8}, true, 2);
  // The mask lines up with the three Record calls above and drops the id 9 draw, leaving the clear
  // and the draw at (4, 4) exactly as in the frame before, so no rectangle is changed.
  damage.Drop({false, true, false});
  EXPECT_EQ(Show(damage.ChangedRects(0, [](size_t, const FrameRect&) { return false; })), "");
}

}  // namespace
}  // namespace flumox
