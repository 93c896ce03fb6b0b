// SPDX-License-Identifier: GPL-3.0-or-later
// Hit regions: every button, box and row as a rectangle in window pixels.
#include "ui/regions.h"

#include <initializer_list>

#include "state/game.h"
#include "core/guard.h"
#include "ui/highlight.h"
#include "ui/pointer_position.h"
#include "ui/region_tables.h"

namespace flumox {
namespace {

// Edges of a rectangle measured from a panel's corner. At adds the corner to each edge. For
// example, corner (282,98) with kOptionsContinue {61,223,200,246} gives {343,321,482,344}.
struct Offset {
  int32_t left, top, right, bottom;
};

Rect At(int32_t x, int32_t y, const Offset& o) { return {x + o.left, y + o.top, x + o.right, y + o.bottom}; }

constexpr int32_t kStartupLeft = 7, kStartupRight = 248;
// Top and bottom of start-up rows 1 to 6, stored at StartupRects[1..6]. Entry 0 is not written.
constexpr std::array<std::pair<int32_t, int32_t>, 6> kStartupRows{{{10, 48}, {52, 88}, {90, 126}, {128, 164}, {168, 204}, {206, 242}}};

constexpr Offset kOptionsTileSet1{57, 88, 76, 105};
constexpr Offset kOptionsTileSet2{179, 88, 196, 105};
constexpr Offset kOptionsMusicTrack{128, 132, 241, 149};
constexpr Offset kOptionsEffectsTrack{128, 158, 242, 174};
constexpr Offset kOptionsFullScreen{125, 203, 144, 220};
constexpr Offset kOptionsContinue{61, 223, 200, 246};

constexpr int32_t kPlayerRowLeft = 25, kPlayerRowRight = 208, kPlayerRowHeight = 16;
constexpr std::array<int32_t, 5> kPlayerRowTops{46, 83, 121, 159, 197};
// Delete boxes are 2 pixels shorter than the player rows, and from the second row on they start a
// pixel lower.
constexpr int32_t kDeleteLeft = 222, kDeleteRight = 236, kDeleteHeight = 14;
constexpr std::array<int32_t, 5> kDeleteTops{46, 84, 122, 160, 198};
constexpr Offset kPlayersNewButton{12, 222, 92, 250};
constexpr Offset kPlayersOkButton{180, 222, 250, 250};
constexpr Offset kPlayersCloseButton{97, 222, 187, 250};

constexpr Offset kNewPlayerBox{40, 27, 219, 44};
constexpr Offset kNewPlayerOkButton{97, 92, 155, 118};
constexpr Offset kNewPlayerCloseButton{151, 92, 236, 118};

// Indexed by the kMessage* numbers. Entry 0 is empty because region 0 means no region.
constexpr std::array<Offset, 8> kMessageOffsets{{{},
                                                 {98, 90, 158, 118},
                                                 {50, 90, 111, 118},
                                                 {150, 90, 210, 118},
                                                 {14, 11, 240, 87},
                                                 {6, 90, 71, 118},
                                                 {76, 90, 141, 118},
                                                 {142, 90, 241, 118}}};

}  // namespace

// Left and top edges are inside, right and bottom outside, so rects sharing an edge never both
// hold a point. For example, y 408 belongs to menu bar button 11, not 10.
bool Inside(const Rect& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// first and last must both be valid indexes of rects, since the loop reads every index between
// them.
int32_t LastRegionAt(std::span<const Rect> rects, int32_t first, int32_t last, int32_t x, int32_t y) {
  int32_t found = 0;
  for (int32_t i = first; i <= last; ++i)
    if (Inside(rects[static_cast<size_t>(i)], x, y)) found = i;
  return found;
}

// Every number in order must be a valid index of rects. With overlapping rects, the earliest
// listed number holding the point wins.
int32_t FirstRegionAt(std::span<const Rect> rects, std::initializer_list<int32_t> order, int32_t x, int32_t y) {
  for (int32_t i : order)
    if (Inside(rects[static_cast<size_t>(i)], x, y)) return i;
  return 0;
}

void PagePress(Game& game, int32_t onPage) {
  int32_t r = onPage;
  // Only with no page region are menu bar buttons 10 to 12 tested.
  if (r == 0) r = LastRegionAt(game.ui.regions.MenuBarRects, kMenuBarMenu, kMenuBarExit, PointerX(game), PointerY(game));
  // A region of 10 or more lights button image r - 10 as pressed. For example, Exit (12) lights
  // image 2.
  if (r >= kMenuBarMenu) SetButtonImage(game, r - kMenuBarMenu, kButtonPressed);
  cSprite& h = game.res.HighlightSprite;
  // Frame 1 shows only for a real press. Region_MouseDown is written even for 0, so an earlier
  // press is forgotten.
  if (r != 0) h.FrameCurrent = 1;
  h.Region_MouseDown = r;
  h.SetVertexes(game.log);
}

void BuildRegions(Game& game) {
  Guard(game.log, "BuildRegions", [&] {
    RegionTables& t = game.ui.regions;
    // Start-up, options and players regions hang from (282,98). The new-player and message box
    // regions hang from the lower corner (282,162).
    const int32_t x = kPanelRestX, y = kPanelRestY, lowY = kLowPanelRestY;
    for (size_t i = 0; i < kStartupRows.size(); ++i)
      t.StartupRects[i + 1] = At(x, y, {kStartupLeft, kStartupRows[i].first, kStartupRight, kStartupRows[i].second});
    t.OptionsRects[15] = At(x, y, kOptionsTileSet1);
    t.OptionsRects[16] = At(x, y, kOptionsTileSet2);
    t.OptionsRects[4] = At(x, y, kOptionsMusicTrack);
    t.OptionsRects[5] = At(x, y, kOptionsEffectsTrack);
    t.OptionsRects[6] = At(x, y, kOptionsFullScreen);
    t.OptionsRects[7] = At(x, y, kOptionsContinue);
    for (size_t i = 0; i < kPlayerRowTops.size(); ++i) {
      // For row 1 the row is {307,144,490,160}, and its delete box, stored at index 6, is
      // {504,144,518,158}.
      t.PlayersRects[i + 1] = At(x, y, {kPlayerRowLeft, kPlayerRowTops[i], kPlayerRowRight, kPlayerRowTops[i] + kPlayerRowHeight});
      t.PlayersRects[i + kPlayersFirstDelete] = At(x, y, {kDeleteLeft, kDeleteTops[i], kDeleteRight, kDeleteTops[i] + kDeleteHeight});
    }
    t.PlayersRects[kPlayersNew] = At(x, y, kPlayersNewButton);
    t.PlayersRects[kPlayersOk] = At(x, y, kPlayersOkButton);
    t.PlayersRects[kPlayersClose] = At(x, y, kPlayersCloseButton);
    t.NewPlayerRects[kNewPlayerNameBox] = At(x, lowY, kNewPlayerBox);
    t.NewPlayerRects[kNewPlayerOk] = At(x, lowY, kNewPlayerOkButton);
    t.NewPlayerRects[kNewPlayerClose] = At(x, lowY, kNewPlayerCloseButton);
    // Starts at 1, so MessageRects[0] stays as it was, the no-region entry.
    for (size_t i = 1; i < kMessageOffsets.size(); ++i) t.MessageRects[i] = At(x, lowY, kMessageOffsets[i]);
    t.CreditsButtonRect = kCreditsButtonRect;
    t.KeysButtonRect = kKeysButtonRect;
    // These tables are copied whole in window pixels and do not move with the panel corners.
    t.MenuBarRects = kMenuBarRects;
    t.HighScoreRects = kHighScoreRects;
  });
}

}  // namespace flumox
