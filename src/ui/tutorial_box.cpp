// SPDX-License-Identifier: GPL-3.0-or-later
// The tutorial's text box: the message box panel standing where the line puts it.
#include "ui/tutorial_box.h"

#include <cmath>
#include <string>

#include "core/checked_math.h"
#include "core/guard.h"
#include "core/text_split.h"
#include "flow/tutorial.h"
#include "gfx/glyph_widths.h"
#include "gfx/sprite_render.h"
#include "state/game.h"

namespace flumox {
namespace {

constexpr int32_t kTextColor = 0xFFFF00;
constexpr int32_t kTextMargin = 40;  // the line limit is the box's width less this
constexpr int32_t kTextCentreX = 128;  // the lines centre on the box's middle...
constexpr int32_t kTextCentreY = 64;   // ...and stack around this height in it
constexpr int32_t kLineHeight = 16;
constexpr int16_t kClickMarkerFrame = 7;
constexpr int32_t kClickMarkerDx = 196, kClickMarkerDy = 114;
// The foot of the marker's little mouse, from the marker's corner.
constexpr int32_t kMarkerFootDx = 9, kMarkerFootDy = 22;
constexpr int32_t kArrowBounce = 20;

constexpr int32_t kSmallCell = 16;
constexpr int32_t kFirstSmallCode = 32;

std::string Trimmed(std::string_view s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// One line's glyphs from the pen x. Odd widths round their centring offset half to even, and
// the glyph's left and the next pen follow that offset, so ink and spacing match the measure.
void StampLine(Game& game, const std::string& text, int32_t x, int32_t y, int32_t color) {
  cSprite& s = game.res.SmallFontSprite;
  for (unsigned char ch : text) {
    if (ch < kFirstSmallCode) Raise(kErrSubscript);
    const int32_t f = ch - kFirstSmallCode;
    const int32_t g = kSmallGlyphWidths[static_cast<size_t>(f)];
    const int32_t o = RoundLong((kSmallCell - g) / 2.0);
    const bool wideOdd = g == 9 || g == 13;
    const int32_t left = x - o + (wideOdd ? 1 : 0);
    s.LocationX = left;
    s.LocationY = y;
    s.FrameCurrent = static_cast<float>(f);
    s.Color = color;
    s.Clip = false;
    s.SetVertexes(game.log);
    Render(s, *game.platform.render, game.log);
    x = left + (g % 2 == 0 || wideOdd ? 17 : 16) - o;
  }
}

// The arrow bounces within kArrowBounce pixels of its start, on the side it points away from,
// turning back where it passes either limit.
void BounceArrow(cSprite& arrow, float timeScale) {
  const int16_t d = arrow.Direction;
  const bool vertical = d == kArrowUp || d == kArrowDown;
  const float v = vertical ? arrow.VelocityY() : arrow.VelocityX();
  const float start = vertical ? arrow.StartY : arrow.StartX;
  const float lo = d == kArrowUp || d == kArrowLeft ? start : start - kArrowBounce;
  const float hi = lo + kArrowBounce;
  int32_t& pos = vertical ? arrow.LocationY : arrow.LocationX;
  double next = std::nearbyint(pos + static_cast<double>(v) * timeScale);
  if (next > hi || next < lo) {
    next = next > hi ? hi : lo;
    if (vertical) {
      arrow.SetVelocityY(-v);
    } else {
      arrow.SetVelocityX(-v);
    }
  }
  pos = static_cast<int32_t>(next);
}

}  // namespace

std::vector<WrappedLine> TutorialTextLines(std::string_view text, int32_t limit) {
  std::vector<std::string> words;
  SplitToCollection(text, " ", words);
  const int32_t space = TextWidthSmall(" ");
  std::vector<WrappedLine> lines;
  std::string line;
  int32_t c = 0;
  size_t i = 0;
  while (i < words.size()) {
    const std::string& word = words[i];
    const int32_t before = c;
    c += TextWidthSmall(word);
    if (c < limit) {
      line = Trimmed(line) + " " + word;
      c += space;
      ++i;
      continue;
    }
    if (!Trimmed(line).empty()) {
      // The word starts the next line, one space in.
      lines.push_back({Trimmed(line), before});
      line.clear();
      c = space;
      continue;
    }
    // A word too wide for a line of its own would start line after empty line for ever, and
    // standing alone it would run off the box: it is broken at the limit instead, its first
    // part (at least one glyph) closing this line and the rest taken as the next word.
    size_t keep = 1;
    while (keep < word.size() && before + TextWidthSmall(std::string_view(word).substr(0, keep + 1)) < limit) ++keep;
    lines.push_back({word.substr(0, keep), before + TextWidthSmall(std::string_view(word).substr(0, keep)) + space});
    words[i] = word.substr(keep);
    line.clear();
    c = space;
  }
  lines.push_back({Trimmed(line), c});
  return lines;
}

Rect TutorialPointerSpot(const Game& game) {
  const cSprite& box = game.res.MessageBoxPanel;
  const int32_t x = box.LocationX + kClickMarkerDx + kMarkerFootDx;
  const int32_t y = box.LocationY + kClickMarkerDy + kMarkerFootDy;
  return {x - 1, y - 1, x + 1, y + 1};
}

void DrawTutorialText(Game& game, std::string_view text, int32_t color) {
  Guard(game.log, "DrawTutorialText", [&] {
    const cSprite& box = game.res.MessageBoxPanel;
    const std::vector<WrappedLine> lines = TutorialTextLines(text, static_cast<int32_t>(box.Width) - kTextMargin);
    cSprite& font = game.res.SmallFontSprite;
    const bool clip = font.Clip;
    int32_t y = RoundLong(box.LocationY + kTextCentreY - static_cast<double>(lines.size()) * kLineHeight / 2);
    for (const WrappedLine& line : lines) {
      StampLine(game, line.text, RoundLong(box.LocationX + kTextCentreX - line.width / 2.0), y, color);
      y += kLineHeight;
    }
    font.Clip = clip;  // the font sprite carries nothing from one text to the next
  });
}

void UpdateTutorial(Game& game) {
  Guard(game.log, "UpdateTutorial", [&] {
    cSprite& box = game.res.MessageBoxPanel;
    box.SetVertexes(game.log);
    cSprite& arrow = game.res.TutorialArrow;
    if (!box.Active || !arrow.Active) return;
    BounceArrow(arrow, game.clock.TimeScale);
    arrow.SetVertexes(game.log);
  });
}

void DrawTutorial(Game& game) {
  Guard(game.log, "DrawTutorial", [&] {
    Resources& r = game.res;
    RenderDevice& device = *game.platform.render;
    cSprite& box = r.MessageBoxPanel;
    if (!box.Active) return;
    Render(box, device, game.log);
    DrawTutorialText(game, game.state.TutorialLine, kTextColor);
    cSprite& marker = r.GameTextSprite;
    marker.FrameCurrent = kClickMarkerFrame;
    marker.LocationX = box.LocationX + kClickMarkerDx;
    marker.LocationY = box.LocationY + kClickMarkerDy;
    marker.SetVertexes(game.log);
    Render(marker, device, game.log);
    cSprite& arrow = r.TutorialArrow;
    if (!arrow.Active) return;
    Render(arrow, device, game.log);
  });
}

}  // namespace flumox
