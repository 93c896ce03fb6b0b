// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's damage: cells hashed from the draws that can show in them, and the cells that
// changed joined into rectangles.
#include "platform/sdl/frame_damage.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace flumox {

namespace {
constexpr uint64_t kHashPrime = 0x100000001B3ull;
// Draws whose hidden cells are remembered, at most: a few frames of a busy game.
constexpr size_t kHidesRemembered = 4096;

bool Empty(const FrameRect& r) { return r.w <= 0 || r.h <= 0; }
}  // namespace

// Asked thousands of times a frame.
bool Overlap(const FrameRect& a, const FrameRect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
         b.y < a.y + a.h;
}

bool Contains(const FrameRect& outer, const FrameRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

FrameRect Union(const FrameRect& a, const FrameRect& b) {
  if (Empty(a)) return Empty(b) ? FrameRect{} : b;
  if (Empty(b)) return a;
  const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return FrameRect{x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

FrameRect Intersection(const FrameRect& a, const FrameRect& b) {
  if (Empty(a) || Empty(b)) return FrameRect{};
  const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  const FrameRect both{x, y, std::min(a.x + a.w, b.x + b.w) - x, std::min(a.y + a.h, b.y + b.h) - y};
  return Empty(both) ? FrameRect{} : both;
}

// Eight bytes a step: every frame hashes a few hundred draws.
uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (; size >= sizeof(uint64_t); size -= sizeof(uint64_t), p += sizeof(uint64_t)) {
    uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    h = (h ^ word) * kHashPrime;
    h ^= h >> 29;
  }
  for (; size > 0; --size, ++p) h = (h ^ *p) * kHashPrime;
  return h;
}

uint64_t Chain(uint64_t h, uint64_t next) { return (h ^ next) * kHashPrime + (h >> 29); }

void FrameDamage::SetFrame(int width, int height, int cell) {
  width_ = width;
  height_ = height;
  cell_ = cell;
  Forget();
}

bool FrameDamage::Record(FrameRect bounds, bool clipsExactly, uint64_t hash) {
  bounds = Intersection(bounds, WholeFrame());
  if (Empty(bounds)) return false;  // nothing of it shows
  now_.push_back(DrawMark{bounds, clipsExactly, hash});
  return true;
}

void FrameDamage::Drop(const std::vector<bool>& drop) {
  size_t i = 0;
  std::erase_if(now_, [&](const DrawMark&) { return drop[i++]; });
  hidesCells_.clear();
}

bool FrameDamage::Hides(size_t index, const FrameRect& area, const OpaqueOver& opaque) const {
  return Contains(now_[index].bounds, area) && opaque(index, area);
}

void FrameDamage::EndFrame(bool hashed) {
  if (!hashed) cells_.clear();
  before_.swap(now_);
  lastCells_.swap(cells_);
  now_.clear();
  known_ = true;
}

void FrameDamage::Forget() {
  hidesCells_.clear();
  known_ = false;
  now_.clear();
  before_.clear();
  lastCells_.clear();
}

// A cell's draws start at the last one that hides all of it: what is under that cannot show.
// A draw that does not clip exactly (a scaled or tinted quad) is drawn whole inside one
// rectangle, so rectangles grow and join until each such draw lies within one.
std::vector<FrameRect> FrameDamage::ChangedRects(size_t cached, const OpaqueOver& opaque) {
  const int kCell = cell_;
  const int kCellsX = (width_ + kCell - 1) / kCell, kCellsY = (height_ + kCell - 1) / kCell;
  const auto count = static_cast<size_t>(kCellsX * kCellsY);
  const bool known = known_ && lastCells_.size() == count;
  // When only some draws came or went and the rest kept their order, only the cells under
  // those can have changed, and in them only the pixels under those: the other cells keep
  // their hash. pending_: 1 a cell to hash this frame, 2 once a draw has hidden it.
  std::vector<FrameRect> came;
  const bool ordered = known && DrawsThatCameOrWent(came);
  if (ordered) {
    cells_ = lastCells_;
    pending_.assign(count, 0);
    for (const FrameRect& c : came)
      for (int cy = c.y / kCell; cy <= (c.y + c.h - 1) / kCell; ++cy)
        for (int cx = c.x / kCell; cx <= (c.x + c.w - 1) / kCell; ++cx) {
          const auto i = static_cast<size_t>(cy * kCellsX + cx);
          pending_[i] = 1;
          cells_[i] = kHashSeed;
        }
  } else {
    cells_.assign(count, kHashSeed);
    pending_.assign(count, 1);
  }
  // From the top down, each cell until a draw hides it.
  if (hidesCells_.size() > kHidesRemembered) hidesCells_.clear();
  for (size_t index = now_.size(); index-- > 0;) {
    const DrawMark& call = now_[index];
    const FrameRect& b = call.bounds;
    const int cx0 = b.x / kCell, cx1 = (b.x + b.w - 1) / kCell, cy0 = b.y / kCell, cy1 = (b.y + b.h - 1) / kCell;
    std::vector<uint8_t>* hides = nullptr;
    for (int cy = cy0, k = 0; cy <= cy1; ++cy)
      for (int cx = cx0; cx <= cx1; ++cx, ++k) {
        const auto i = static_cast<size_t>(cy * kCellsX + cx);
        if (pending_[i] != 1) continue;
        cells_[i] = Chain(cells_[i], call.hash);
        if (hides == nullptr) {
          hides = &hidesCells_[call.hash];
          hides->resize(static_cast<size_t>((cx1 - cx0 + 1) * (cy1 - cy0 + 1)));
        }
        uint8_t& hidden = (*hides)[static_cast<size_t>(k)];
        if (hidden == 0) {
          const FrameRect area{cx * kCell, cy * kCell, std::min(kCell, width_ - cx * kCell),
                               std::min(kCell, height_ - cy * kCell)};
          hidden = Hides(index, area, opaque) ? 2 : 1;
        }
        if (hidden == 2) pending_[i] = 2;
      }
  }
  std::vector<FrameRect> rects;
  std::vector<size_t> open;  // rectangles that reached the row above, by index
  for (int cy = 0; cy < kCellsY; ++cy) {
    std::vector<size_t> reached;
    for (int cx = 0; cx < kCellsX;) {
      const auto i = static_cast<size_t>(cy * kCellsX + cx);
      if (known && cells_[i] == lastCells_[i]) {
        ++cx;
        continue;
      }
      int end = cx + 1;
      while (end < kCellsX) {
        const auto j = static_cast<size_t>(cy * kCellsX + end);
        if (known && cells_[j] == lastCells_[j]) break;
        ++end;
      }
      // Cells at the right and bottom edges of a scaled frame may be cut short.
      const FrameRect run{cx * kCell, cy * kCell, std::min(end * kCell, width_) - cx * kCell,
                          std::min((cy + 1) * kCell, height_) - cy * kCell};
      const auto above = std::find_if(open.begin(), open.end(), [&](size_t k) {
        return rects[k].x == run.x && rects[k].w == run.w;
      });
      if (above != open.end()) {
        rects[*above].h += run.h;
        reached.push_back(*above);
      } else {
        reached.push_back(rects.size());
        rects.push_back(run);
      }
      cx = end;
    }
    open = std::move(reached);
  }
  if (rects.empty()) return rects;
  if (ordered) {
    std::vector<FrameRect> cut;
    for (const FrameRect& r : rects)
      for (const FrameRect& c : came) {
        const FrameRect both = Intersection(r, c);
        if (!Empty(both)) cut.push_back(both);
      }
    rects = std::move(cut);
  }
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = cached; i < now_.size(); ++i) {
      const DrawMark& call = now_[i];
      if (call.clipsExactly) continue;
      bool touches = false, within = false;
      for (const FrameRect& r : rects) {
        if (!Overlap(r, call.bounds)) continue;
        touches = true;
        within = within || Contains(r, call.bounds);
      }
      if (!touches || within) continue;
      FrameRect grown = call.bounds;
      std::erase_if(rects, [&](const FrameRect& r) {
        if (!Overlap(r, call.bounds)) return false;
        grown = Union(grown, r);
        return true;
      });
      rects.push_back(grown);
      joined = true;
    }
    // Rectangles that came to overlap become one.
    for (size_t a = 0; a < rects.size(); ++a)
      for (size_t b = a + 1; b < rects.size(); ++b) {
        if (!Overlap(rects[a], rects[b])) continue;
        rects[a] = Union(rects[a], rects[b]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
        joined = true;
        b = a;
      }
  }
  return rects;
}

// Where the draws that are in only one of this frame and the frame on screen lie. The
// pixels under none of them can only have changed if the draws in both changed order; then
// it says false, and the changed cells stand as they are.
bool FrameDamage::DrawsThatCameOrWent(std::vector<FrameRect>& where) {
  // Draws of the same hash are the same draw: which of them counts as the extra one plays no
  // part as long as the rest keep their order.
  auto sorted = [](const std::vector<DrawMark>& calls, std::vector<uint64_t>& hashes) {
    hashes.clear();
    for (const DrawMark& call : calls) hashes.push_back(call.hash);
    std::sort(hashes.begin(), hashes.end());
  };
  sorted(now_, hashesNow_);
  sorted(before_, hashesBefore_);
  // Each frame's hashes that the other lacks (as many times as it lacks them).
  onlyNow_.clear();
  onlyBefore_.clear();
  std::set_difference(hashesNow_.begin(), hashesNow_.end(), hashesBefore_.begin(), hashesBefore_.end(),
                      std::back_inserter(onlyNow_));
  std::set_difference(hashesBefore_.begin(), hashesBefore_.end(), hashesNow_.begin(), hashesNow_.end(),
                      std::back_inserter(onlyBefore_));
  auto mark = [&](const std::vector<DrawMark>& calls, std::vector<uint64_t>& extra, std::vector<bool>& alone) {
    alone.assign(calls.size(), false);
    for (size_t i = calls.size(); i-- > 0 && !extra.empty();) {
      const auto it = std::lower_bound(extra.begin(), extra.end(), calls[i].hash);
      if (it == extra.end() || *it != calls[i].hash) continue;
      extra.erase(it);
      alone[i] = true;
      where.push_back(calls[i].bounds);
    }
  };
  mark(now_, onlyNow_, aloneNow_);
  mark(before_, onlyBefore_, aloneBefore_);
  size_t a = 0, b = 0;
  for (;;) {
    while (a < now_.size() && aloneNow_[a]) ++a;
    while (b < before_.size() && aloneBefore_[b]) ++b;
    if (a == now_.size() || b == before_.size()) return a == now_.size() && b == before_.size();
    if (now_[a++].hash != before_[b++].hash) return false;
  }
}

}  // namespace flumox
