// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's damage: from a record of a frame's draws and the frame's before it, the
// rectangles of the frame they changed. Plain rectangles, no renderer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace flumox {

// A rectangle of the frame's pixels, laid out as SDL's.
struct FrameRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const FrameRect&) const = default;
};

bool Overlap(const FrameRect& a, const FrameRect& b);
bool Contains(const FrameRect& outer, const FrameRect& inner);
// The smallest rectangle holding both (either one when the other is empty).
FrameRect Union(const FrameRect& a, const FrameRect& b);
// What the two share; empty when nothing.
FrameRect Intersection(const FrameRect& a, const FrameRect& b);

// Hashes of what a draw draws, chained in the frame's order.
inline constexpr uint64_t kHashSeed = 0xCBF29CE484222325ull;
uint64_t HashBytes(uint64_t h, const void* data, size_t size);
template <typename T>
uint64_t HashOf(uint64_t h, const T& value) {
  return HashBytes(h, &value, sizeof value);
}
// Order matters: the same calls in another order make another picture.
uint64_t Chain(uint64_t h, uint64_t next);

// One draw as the damage sees it.
struct DrawMark {
  FrameRect bounds;          // what it may touch, within the frame
  bool clipsExactly = true;  // drawn clipped, it puts the same pixels inside the clip
  uint64_t hash = 0;         // of everything it draws
};

// Whether draw `index` of the frame being recorded puts its own pixels on all of `area`
// (which lies within its bounds) whatever lies under them.
using OpaqueOver = std::function<bool(size_t index, const FrameRect& area)>;

class FrameDamage {
 public:
  // A frame of this size, its changes found per cell of `cell` pixels square; what was
  // recorded is forgotten.
  void SetFrame(int width, int height, int cell);
  FrameRect WholeFrame() const { return FrameRect{0, 0, width_, height_}; }

  // Adds a draw to the frame being recorded, its bounds cut to the frame; false (and not
  // recorded) when none of it shows.
  bool Record(FrameRect bounds, bool clipsExactly, uint64_t hash);
  // Drops the draws being recorded for which `drop` says so.
  void Drop(const std::vector<bool>& drop);
  const std::vector<DrawMark>& Now() const { return now_; }
  // The frame on screen, once one was ended.
  const std::vector<DrawMark>& Before() const { return before_; }
  bool Known() const { return known_; }

  // Whether draw `index` being recorded hides all of `area`.
  bool Hides(size_t index, const FrameRect& area, const OpaqueOver& opaque) const;
  // The rectangles where the frame being recorded differs from the frame on screen; the
  // whole frame when none is known. They never overlap, and each draw that does not clip
  // exactly above the first `cached` lies within one (or outside all).
  std::vector<FrameRect> ChangedRects(size_t cached, const OpaqueOver& opaque);
  // The frame recorded is now on screen. `hashed`: its cells were found by ChangedRects; a
  // frame drawn whole is not hashed, and the next one is compared cell by cell afresh.
  void EndFrame(bool hashed);
  // Nothing on screen is known any more (the frame is made anew).
  void Forget();
  // What each draw hides may have changed (its art was let go or read again).
  void ForgetHidden() { hidesCells_.clear(); }

 private:
  bool DrawsThatCameOrWent(std::vector<FrameRect>& where);

  int width_ = 0, height_ = 0, cell_ = 1;
  std::vector<DrawMark> now_, before_;
  bool known_ = false;
  std::vector<uint64_t> cells_, lastCells_;  // a hash of the draws touching each cell
  std::vector<uint8_t> pending_;             // which cells are hashed this frame, while hashing
  // For each draw seen lately, by its hash: which cells of those it touches it hides
  // (0 not yet known, 1 no, 2 yes). Most draws come back unchanged frame after frame.
  std::unordered_map<uint64_t, std::vector<uint8_t>> hidesCells_;
  // While finding the draws in only one of two frames (kept to spare the allocations).
  std::vector<uint64_t> hashesNow_, hashesBefore_, onlyNow_, onlyBefore_;
  std::vector<bool> aloneNow_, aloneBefore_;
};

}  // namespace flumox
