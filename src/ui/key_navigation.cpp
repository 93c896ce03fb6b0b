// SPDX-License-Identifier: GPL-3.0-or-later
// The lit thing is simply what the pointer is on: the keys move the pointer onto a button and
// click it, so every rule of the pointer handlers (inactive launchers, pause, the tutorial)
// holds for keys as well, and mouse and keys can be mixed freely.
#include "ui/key_navigation.h"

#include <cstdlib>
#include <limits>
#include <vector>

#include "core/guard.h"
#include "state/game.h"
#include "ui/dispatch.h"
#include "ui/mouse_input.h"
#include "ui/pointer_position.h"
#include "ui/region_tables.h"
#include "ui/regions.h"
#include "ui/screen_records.h"

namespace flumox {
namespace {

// Launchers 1..9 top, 10..18 bottom, 19..27 left, 28..36 right, counted along their side.
constexpr int16_t kTopSide = 0, kBottomSide = 1, kLeftSide = 2, kRightSide = 3;
// Where the keys start on the play screen: the middle of the top row.
constexpr int16_t kFirstLitLauncher = 5;
constexpr int32_t kStartupFirst = kStartupPlayNow, kStartupLast = kStartupExit;
constexpr int32_t kOptionsTileSet1 = 15, kOptionsTileSet2 = 16, kOptionsFullScreen = 6, kOptionsContinue = 7;
constexpr int32_t kFirstCell = 1, kLastCell = 9;
// Sideways distance counts double: a button straight ahead beats a nearer one off to the side.
constexpr int32_t kAcrossWeight = 2;

enum class TargetKind : uint8_t { Button, Launcher };

struct Target {
  Rect rect;
  Rect alt;  // a launcher's housing also counts as the launcher
  TargetKind kind = TargetKind::Button;
  int16_t launcher = 0;
};

struct Screen {
  std::vector<Target> targets;
  size_t first = 0;          // lit by the first key when nothing is
  bool pressUnlit = false;   // a click anywhere acts here, so Space need not light first
  bool wraps = false;        // a list in one line: past its end the keys come round again
  bool spaceLeaves = false;  // a page: Space with nothing lit is a click beside the buttons
  int32_t menuButton = -1;   // where the keys leave the ring on its left
  int32_t pauseButton = -1;  // and on its top
};

int16_t Side(int16_t n) { return static_cast<int16_t>((n - 1) / kLaunchersPerSide); }
int16_t Along(int16_t n) { return static_cast<int16_t>((n - 1) % kLaunchersPerSide + 1); }
int16_t Launcher(int16_t side, int16_t k) { return static_cast<int16_t>(side * kLaunchersPerSide + k); }

Target Button(const Rect& rect, TargetKind kind = TargetKind::Button) {
  Target t;
  t.rect = rect;
  t.kind = kind;
  return t;
}

bool IsArrow(int32_t key) { return key >= kKeyLeft && key <= kKeyDown; }

void AddMenuBar(Screen& s) {
  for (int32_t b = kMenuBarMenu; b <= kMenuBarExit; ++b) s.targets.push_back(Button(kMenuBarRects[static_cast<size_t>(b)]));
}

Screen PlayScreen(const Game& game) {
  Screen s;
  const BoardState& board = game.board;
  for (int16_t n = 1; n <= kLauncherCount; ++n) {
    Target t = Button(board.LauncherRects[static_cast<size_t>(n)], TargetKind::Launcher);
    t.alt = board.LauncherBodyRects[static_cast<size_t>(n)];
    t.launcher = n;
    s.targets.push_back(t);
  }
  s.first = kFirstLitLauncher - 1;
  s.menuButton = static_cast<int32_t>(s.targets.size());
  AddMenuBar(s);
  if (game.app.GameMode != kModePuzzle) {
    s.pauseButton = static_cast<int32_t>(s.targets.size());
    s.targets.push_back(Button(kPauseRegion));
  }
  // In the tutorial a click anywhere reads on.
  s.pressUnlit = game.state.TutorialRunning;
  return s;
}

Screen CardScreen(const Game& game) {
  Screen s;
  s.targets.push_back(Button(game.app.BoardRect));  // a click anywhere on the card
  AddMenuBar(s);
  s.pressUnlit = true;
  return s;
}

Screen ScreenOf(const Game& game) {
  const RegionTables& t = game.ui.regions;
  Screen s;
  switch (game.screen.ActiveInterface) {
    case ifStartup:
      for (int32_t r = kStartupFirst; r <= kStartupLast; ++r) s.targets.push_back(Button(t.StartupRects[static_cast<size_t>(r)]));
      s.wraps = true;
      return s;
    case ifOptions:
      for (int32_t r : {kOptionsTileSet1, kOptionsTileSet2, kOptionsFullScreen, kOptionsContinue})
        s.targets.push_back(Button(t.OptionsRects[static_cast<size_t>(r)]));
      s.first = s.targets.size() - 1;
      return s;
    case ifPlayers: {
      const auto rows = static_cast<int32_t>(std::min<size_t>(game.ui.PlayerList.size(), kPlayersRows));
      for (int32_t i = 1; i <= rows; ++i) {
        s.targets.push_back(Button(t.PlayersRects[static_cast<size_t>(i)]));
        s.targets.push_back(Button(t.PlayersRects[static_cast<size_t>(i + kPlayersFirstDelete - 1)]));
      }
      for (int32_t r : {kPlayersNew, kPlayersClose, kPlayersOk}) s.targets.push_back(Button(t.PlayersRects[static_cast<size_t>(r)]));
      s.first = s.targets.size() - (rows > 0 ? 1 : 3);  // OK with players to choose from, else New
      return s;
    }
    case ifSelectGame:
      for (int32_t k = kFirstCell; k <= kLastCell; ++k) s.targets.push_back(Button(game.res.SelectGameRegions[static_cast<size_t>(k)]));
      AddMenuBar(s);
      return s;
    case ifHighScores:
      for (size_t r = 1; r < t.HighScoreRects.size(); ++r) s.targets.push_back(Button(t.HighScoreRects[r]));
      AddMenuBar(s);
      s.first = 3;  // the records button
      s.spaceLeaves = true;
      return s;
    case ifRecords:
      for (size_t r = 1; r <= 2; ++r) s.targets.push_back(Button(t.HighScoreRects[r]));
      for (int32_t b = 0; b < kRecordsWatchButtons; ++b)
        if (game.ui.RecordsReplays[static_cast<size_t>(b)]) s.targets.push_back(Button(RecordsWatchRect(b)));
      AddMenuBar(s);
      s.spaceLeaves = true;
      return s;
    case ifGame:
      return PlayScreen(game);
    case ifGetReady:
    case ifLevelComplete:
      return CardScreen(game);
    default:
      return s;  // typing, pages that any key closes, and screens without buttons
  }
}

Screen BoxScreen(const Game& game) {
  const RegionTables& t = game.ui.regions;
  Screen s;
  std::vector<int32_t> regions;
  switch (game.ui.box.MessageBoxType) {
    case kMsgTypeOk: regions = {kMessageOk}; break;
    case kMsgTypeYesNo: regions = {kMessageYes, kMessageNo}; break;
    case kMsgTypeYesNoDelete: regions = {kMessageYes3, kMessageNo3, kMessageDelete3}; break;
    default: break;
  }
  const cSprite& h = game.res.HighlightSprite;
  for (const int32_t r : regions) {
    // The box's own default button is where the keys start.
    if (h.Active && h.Region_HighLight == r) s.first = s.targets.size();
    s.targets.push_back(Button(t.MessageRects[static_cast<size_t>(r)]));
  }
  s.wraps = true;
  // One button, or one already lit by the box: Space answers with it at once.
  s.pressUnlit = regions.size() == 1 || (h.Active && h.Region_HighLight != 0);
  return s;
}

int32_t CentreX(const Rect& r) { return r.left + r.Width() / 2; }
int32_t CentreY(const Rect& r) { return r.top + r.Height() / 2; }

bool Holds(const Target& t, int32_t x, int32_t y) {
  return Inside(t.rect, x, y) || (t.alt.Width() > 0 && Inside(t.alt, x, y));
}

// The target under the pointer, or -1.
int32_t LitTarget(const Game& game, const Screen& s) {
  const int32_t x = PointerX(game), y = PointerY(game);
  for (size_t i = 0; i < s.targets.size(); ++i)
    if (Holds(s.targets[i], x, y)) return static_cast<int32_t>(i);
  return -1;
}

// How far the point (dx, dy) lies ahead along the arrow, and how far off to the side.
void Split(int32_t key, int32_t dx, int32_t dy, int32_t& ahead, int32_t& across) {
  switch (key) {
    case kKeyLeft: ahead = -dx; across = std::abs(dy); return;
    case kKeyRight: ahead = dx; across = std::abs(dy); return;
    case kKeyUp: ahead = -dy; across = std::abs(dx); return;
    default: ahead = dy; across = std::abs(dx); return;
  }
}

// The nearest target ahead of `from` along the arrow; with none ahead, on a screen that wraps,
// the one furthest behind in line with it. -1 when there is none.
int32_t NearestAhead(const Screen& s, size_t from, int32_t key) {
  const Rect& a = s.targets[from].rect;
  int32_t best = -1, wrapBest = -1;
  int64_t bestScore = std::numeric_limits<int64_t>::max(), wrapScore = bestScore;
  for (size_t i = 0; i < s.targets.size(); ++i) {
    if (i == from) continue;
    const Rect& b = s.targets[i].rect;
    int32_t ahead = 0, across = 0;
    Split(key, CentreX(b) - CentreX(a), CentreY(b) - CentreY(a), ahead, across);
    if (ahead > 0) {
      const int64_t score = ahead + int64_t{kAcrossWeight} * across;
      if (score < bestScore) bestScore = score, best = static_cast<int32_t>(i);
    } else {
      const int64_t score = int64_t{kAcrossWeight} * across * 1000 + ahead;  // in line first, then furthest
      if (score < wrapScore) wrapScore = score, wrapBest = static_cast<int32_t>(i);
    }
  }
  return best >= 0 || !s.wraps ? best : wrapBest;
}

size_t LauncherTarget(const Screen& s, int16_t n) {
  for (size_t i = 0; i < s.targets.size(); ++i)
    if (s.targets[i].launcher == n) return i;
  return 0;
}

int32_t Step(const Screen& s, size_t from, int32_t key) {
  const Target& t = s.targets[from];
  if (t.kind != TargetKind::Launcher) return NearestAhead(s, from, key);
  if (const int16_t next = RingStep(t.launcher, key); next != 0) return static_cast<int32_t>(LauncherTarget(s, next));
  // Out of the ring: the menu bar lies off its left side, the pause button above its top row.
  if (key == kKeyLeft && Side(t.launcher) == kLeftSide) return s.menuButton;
  if (key == kKeyUp && Side(t.launcher) == kTopSide) return s.pauseButton;
  return -1;
}

// Puts the pointer on the middle of a rectangle and lets the screen hover it at once, so a
// Space that follows in the same batch of events presses what is now lit.
void PointAt(Game& game, const Rect& rect) {
  const int32_t x = CentreX(rect), y = CentreY(rect);
  if (!game.app.WindowedMode && game.ui.objMouse) {
    MouseObject& m = *game.ui.objMouse;
    m.lMouseX = m.reportedX = x;
    m.lMouseY = m.reportedY = y;
  }
  game.platform.window->WarpPointer(x, y);
  DispatchMouseMove(game, x, y);
}

void Press(Game& game) {
  const int32_t button = LeftButton(game);
  DispatchMouseDown(game, button);
  if (game.app.Ended) return;
  DispatchMouseUp(game, button);
}

bool Navigate(Game& game, const Screen& s, int32_t key) {
  if (s.targets.empty() || (!IsArrow(key) && key != kKeySpace)) return false;
  const int32_t lit = LitTarget(game, s);
  // On a page, Space with nothing lit is not taken: the page leaves, as for any other key.
  if (lit < 0 && key == kKeySpace && s.spaceLeaves) return false;
  if (lit < 0) {
    PointAt(game, s.targets[s.first].rect);
    if (key == kKeySpace && s.pressUnlit) Press(game);
    return true;
  }
  if (key == kKeySpace) {
    Press(game);
    return true;
  }
  const int32_t next = Step(s, static_cast<size_t>(lit), key);
  if (next >= 0) PointAt(game, s.targets[static_cast<size_t>(next)].rect);
  return true;
}

}  // namespace

int16_t RingStep(int16_t n, int32_t arrowKey) {
  if (n < 1 || n > kLauncherCount) return 0;
  const int16_t side = Side(n), k = Along(n);
  const int16_t last = kLaunchersPerSide;
  const bool rowSide = side == kTopSide || side == kBottomSide;
  const int32_t back = rowSide ? kKeyLeft : kKeyUp;
  const int32_t on = rowSide ? kKeyRight : kKeyDown;
  // Each end of a side turns the corner onto the end of the side it meets.
  if (arrowKey == back) {
    if (k > 1) return static_cast<int16_t>(n - 1);
    switch (side) {
      case kTopSide: return Launcher(kLeftSide, 1);
      case kBottomSide: return Launcher(kLeftSide, last);
      case kLeftSide: return Launcher(kTopSide, 1);
      default: return Launcher(kTopSide, last);
    }
  }
  if (arrowKey == on) {
    if (k < last) return static_cast<int16_t>(n + 1);
    switch (side) {
      case kTopSide: return Launcher(kRightSide, 1);
      case kBottomSide: return Launcher(kRightSide, last);
      case kLeftSide: return Launcher(kBottomSide, 1);
      default: return Launcher(kBottomSide, last);
    }
  }
  // Across the board to the launcher facing this one; away from the board leaves the ring.
  const int32_t inward = side == kTopSide ? kKeyDown : side == kBottomSide ? kKeyUp : side == kLeftSide ? kKeyRight : kKeyLeft;
  if (arrowKey != inward) return 0;
  static constexpr int16_t kFacing[] = {kBottomSide, kTopSide, kRightSide, kLeftSide};
  return Launcher(kFacing[side], k);
}

bool NavigateScreen(Game& game, int32_t key) {
  bool used = false;
  Guard(game.log, "NavigateScreen", [&] { used = Navigate(game, ScreenOf(game), key); });
  return used;
}

bool NavigateMessageBox(Game& game, int32_t key) {
  bool used = false;
  Guard(game.log, "NavigateMessageBox", [&] {
    MessageBoxState& box = game.ui.box;
    const bool asksYesNo = box.MessageBoxType == kMsgTypeYesNo || box.MessageBoxType == kMsgTypeYesNoDelete;
    if (asksYesNo && (key == kKeyY || key == kKeyN)) {
      box.MessageResult = key == kKeyY ? kMsgResultYes : kMsgResultNo;
      used = true;
      return;
    }
    // Esc is the box's way back: its No, or its one button.
    if (key == kKeyEscape) {
      box.MessageResult = asksYesNo ? kMsgResultNo : kMsgResultOk;
      used = true;
      return;
    }
    used = Navigate(game, BoxScreen(game), key);
  });
  return used;
}

}  // namespace flumox
