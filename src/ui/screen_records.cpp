// SPDX-License-Identifier: GPL-3.0-or-later
// The records page grows out of the board as the menu panels do, then lists one block of
// figures per mode for the difficulty shown; its arrows turn the difficulty.
#include "ui/screen_records.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <vector>

#include "audio/sound_slots.h"
#include "core/guard.h"
#include "core/words.h"
#include "flow/records.h"
#include "flow/replays.h"
#include "gfx/bitmap_text.h"
#include "gfx/sprite_render.h"
#include "state/game.h"
#include "ui/highlight.h"
#include "ui/key_navigation.h"
#include "ui/message_box.h"
#include "ui/mouse_input.h"
#include "ui/pointer_position.h"
#include "ui/regions.h"
#include "ui/screen_game.h"
#include "ui/screens.h"

namespace flumox {
namespace {

// Region numbers of the two page arrows in HighScoreRects.
constexpr int32_t kLeftArrow = 1, kRightArrow = 2;
// Pages are difficulties 1 to 3, indexing kPageTitles from page 1.
constexpr int16_t kFirstPage = 1, kLastPage = 3;

// The page covers the board as the high-score page does, and grows to it from the centre.
constexpr Rect kBackdrop{194, 8, 627, 444};
// Frame of the selection sprite's sheet drawn as the page's backdrop.
constexpr int16_t kBackdropFrame = 3;
constexpr float kZoomStep = 16;  // the menu panels' step

constexpr int32_t kCentreX = 410;
constexpr int32_t kPlayerY = 36;
constexpr int32_t kTitleY = 64;
// Both arrows are frames of the check sprite, stamped at their own places.
constexpr int16_t kLeftArrowFrame = 2, kRightArrowFrame = 3;
constexpr int32_t kLeftArrowX = 315, kLeftArrowY = 55;
constexpr int32_t kRightArrowX = 470, kRightArrowY = 54;
constexpr int32_t kFirstBlockY = 90;
constexpr int32_t kLineHeight = 15;
constexpr int32_t kTitleLineHeight = 21;  // the title line holds the watch buttons
constexpr int32_t kBlockGap = 7;
// 21 + 5 × 15 + 7 = 103 pixels, exactly the distance DrawBlock advances y. RecordsWatchRect relies
// on this to place each block's buttons 103 pixels below the previous block's.
constexpr int32_t kBlockHeight = kTitleLineHeight + 5 * kLineHeight + kBlockGap;
constexpr int32_t kBlockTitleX = 214;
// The figures keep 20 pixels from the frame's right edge (627), as the titles do from its left.
constexpr int32_t kLeftLabelX = kRecordsLeftLabelX, kLeftValueX = kRecordsLeftFigureX;
constexpr int32_t kRightLabelX = kRecordsRightLabelX, kRightValueX = kRecordsRightFigureX;
constexpr int32_t kNoteY = 401;  // under the last block, above the footer
constexpr int32_t kFooterY = 420;
// The watch buttons sit on each block's title line, right-aligned with the figures; the first
// region number after the arrows.
constexpr int32_t kFirstWatch = 5;
constexpr int32_t kWatchWidth = 96, kWatchHeight = 20, kWatchGap = 6, kWatchRaise = 4;
// With the right figures ending at 606, the best button spans 510 to 606 and the last button spans
// 408 to 504.
constexpr int32_t kWatchBestX = kRightValueX - kWatchWidth, kWatchLastX = kWatchBestX - kWatchGap - kWatchWidth;
// Frames of the watch buttons' sheet: last then best, plain, lit, pressed and without a replay.
constexpr int16_t kWatchPlain = 0, kWatchLit = 2, kWatchPressed = 4, kWatchNone = 6;

constexpr int32_t kGreen = 0x00FF00, kYellow = 0xFFFF00, kRed = 0xFF0000, kWhite = 0xFFFFFF, kCyan = 0x00FFFF;

// Every text of the page, in one place.
constexpr const char* kPlayerLabel = N_("Records of {1}");
constexpr const char* kNoPlayer = N_("No player chosen yet");
constexpr const char* kFooter = N_("(Click to return to the high scores)");
constexpr const char* kStarted = N_("Games started");
constexpr const char* kFinished = N_("Games finished");
constexpr const char* kBoardsCleared = N_("Boards cleared");
constexpr const char* kHighestLevel = N_("Highest level");
constexpr const char* kLongestGame = N_("Longest game");
constexpr const char* kBestScore = N_("Best score");
constexpr const char* kBestCombo = N_("Best combo");
constexpr const char* kPiecesPopped = N_("Pieces popped");
constexpr const char* kShotsFired = N_("Shots fired");
constexpr const char* kPowerUpsUsed = N_("Power-ups used");
constexpr const char* kTimePlayed = N_("Time played");
// What the figures count: every game, as every way out of one files it ("Games finished" and
// "Boards cleared" say by their names that they count only those).
constexpr const char* kEveryGameCounts = N_("Games left before their end count too.");
// TRANSLATORS: {1} says why, one of the reasons a replay file is refused.
constexpr const char* kCannotWatch = N_("This replay cannot be played: {1}.");
constexpr const char* kOtherBuild = N_("it was made by another build of the game");

// A page heading and its colour.
struct PageTitle {
  const char* text;
  int32_t color;
};
constexpr std::array<PageTitle, 3> kPageTitles{{{N_("EASY"), kGreen}, {N_("MEDIUM"), kYellow}, {N_("HARD"), kRed}}};

// The order of kBlocks sets both the drawing order and which block a watch button pair belongs to
// (button / 2).
struct BlockLook {
  GameModeId mode;
  const char* title;
};
constexpr std::array<BlockLook, 3> kBlocks{
    {{kModeArcade, N_("Arcade Mode:")}, {kModePuzzle, N_("Puzzle Mode:")}, {kModeFrantic, N_("Frantic Mode:")}}};

void Draw(Game& game, const cSprite& s) { Render(s, *game.platform.render, game.log); }

// Sets frame and place and rebuilds the vertexes before each draw, so one sprite can be stamped at
// several places in the same frame.
void Stamp(Game& game, cSprite& s, int16_t frame, int32_t x, int32_t y) {
  s.FrameCurrent = frame;
  s.LocationX = x;
  s.LocationY = y;
  s.SetVertexes(game.log);
  Draw(game, s);
}

// 75 gives 1:15, 3725 gives 1:02:05.
std::string Duration(int32_t seconds) {
  // 3600 gives 1:00:00 and 59 gives 0:59; minutes get a leading zero only when hours are shown.
  const int32_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  auto two = [](int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return h > 0 ? std::to_string(h) + ":" + two(m) + ":" + two(s) : std::to_string(m) + ":" + two(s);
}

// The figures, buttons and text are drawn only once the backdrop has finished growing.
bool Full(const Game& game) { return game.screen.PanelState[ifRecords] == kPanelIdle; }

// An out-of-range page is replaced by the difficulty clamped into 1 to 3, and the result is
// written back. For example, page 0 with difficulty 2 becomes page 2.
int16_t ShownPage(Game& game) {
  int16_t& page = game.app.HighScorePage;
  if (page < kFirstPage || page > kLastPage) page = std::clamp<int16_t>(game.app.Difficulty, kFirstPage, kLastPage);
  return page;
}

// Labels are translated and figures are drawn as given. A null rightLabel leaves the right column
// empty, as on the time-played line.
void Line(Game& game, int32_t y, const char* leftLabel, const std::string& left, const char* rightLabel,
          const std::string& right) {
  DrawBitMapText(game, _(leftLabel), kLeftLabelX, y, kAlignLeft, kYellow);
  DrawBitMapText(game, left, kLeftValueX, y, kAlignRight, kWhite);
  if (rightLabel == nullptr) return;
  DrawBitMapText(game, _(rightLabel), kRightLabelX, y, kAlignLeft, kYellow);
  DrawBitMapText(game, right, kRightValueX, y, kAlignRight, kWhite);
}

// y advances by kBlockHeight in all, ending on the next block's title line.
void DrawBlock(Game& game, const BlockLook& look, const PlayerStats& r, int32_t& y) {
  DrawBitMapText(game, _(look.title), kBlockTitleX, y, kAlignLeft, kGreen);
  y += kTitleLineHeight;
  Line(game, y, kStarted, std::to_string(r.started), kFinished, std::to_string(r.finished));
  y += kLineHeight;
  // The second line depends on the mode: Puzzle shows boards cleared, Arcade the highest level,
  // and any other mode the longest game as a duration.
  switch (look.mode) {
    case kModePuzzle: Line(game, y, kBoardsCleared, std::to_string(r.won), kBestScore, std::to_string(r.bestScore)); break;
    case kModeArcade: Line(game, y, kHighestLevel, std::to_string(r.bestLevel), kBestScore, std::to_string(r.bestScore)); break;
    default: Line(game, y, kLongestGame, Duration(r.longestSeconds), kBestScore, std::to_string(r.bestScore)); break;
  }
  y += kLineHeight;
  Line(game, y, kBestCombo, std::to_string(r.bestCombo), kPiecesPopped, std::to_string(r.pops));
  y += kLineHeight;
  Line(game, y, kShotsFired, std::to_string(r.shots), kPowerUpsUsed, std::to_string(r.powerUps));
  y += kLineHeight;
  Line(game, y, kTimePlayed, Duration(r.seconds), nullptr, "");
  y += kLineHeight + kBlockGap;
}

int32_t ArrowAt(const Game& game, int32_t x, int32_t y) {
  return LastRegionAt(game.ui.regions.HighScoreRects, kLeftArrow, kRightArrow, x, y);
}

// A watch button (kFirstWatch...) under the pointer, or 0.
int32_t WatchAt(int32_t x, int32_t y) {
  // Buttons are hit by their rectangles alone, whether or not a replay exists; the callers check
  // RecordsReplays.
  for (int32_t b = 0; b < kRecordsWatchButtons; ++b)
    if (Inside(RecordsWatchRect(b), x, y)) return kFirstWatch + b;
  return 0;
}

std::filesystem::path WatchPath(const Game& game, int32_t button) {
  // Even buttons are a block's last game and odd ones its best, so button 3 is the Puzzle block's
  // best.
  return ReplayPath(game, game.ui.RecordsPlayerName, kBlocks[static_cast<size_t>(button / 2)].mode,
                    button % 2 == 0 ? ReplayKind::Last : ReplayKind::Best);
}

// A replay file is outside input: read whole and checked before the board is touched.
void Watch(Game& game, int32_t button) {
  Replay replay;
  std::string why;
  const GameModeId mode = kBlocks[static_cast<size_t>(button / 2)].mode;
  // The file must read back whole and belong to the shown player and this block's mode. why
  // carries the refusal reason, which is translated into the message.
  if (!ReadReplayFile(WatchPath(game, button), replay, why) ||
      !ReplayIsFrom(replay, game.ui.RecordsPlayerName, mode, why)) {
    ShowMessageBox(game, Fill(_(kCannotWatch), {_(why.c_str())}), kMsgTypeOk);
    return;
  }
  // The build is compared only after the file has read and matched, and the start is checked last.
  if (replay.build != ReplayBuild()) {
    ShowMessageBox(game, Fill(_(kCannotWatch), {_(kOtherBuild)}), kMsgTypeOk);
    return;
  }
  if (!ReplayStartReadable(replay, why)) {
    ShowMessageBox(game, Fill(_(kCannotWatch), {_(why.c_str())}), kMsgTypeOk);
    return;
  }
  // Nothing on the board changes here; the replay is moved over and flagged.
  game.replay.replay = std::move(replay);
  game.replay.watchRequested = true;  // begins at the top of the next frame
}

}  // namespace

Rect RecordsWatchRect(int32_t button) {
  // Button 3 is block 1, with top 90 − 4 + 103 = 189 in the best column from 510, giving {510,
  // 189, 606, 209}.
  const int32_t top = kFirstBlockY - kWatchRaise + button / 2 * kBlockHeight;
  const int32_t left = button % 2 == 0 ? kWatchLastX : kWatchBestX;
  return Rect{left, top, left + kWatchWidth, top + kWatchHeight};
}

std::string RecordsPlayer(const Game& game) {
  // Otherwise the stored PlayerIndex is used. A row outside the list becomes 1, and unparsable
  // text keeps 1 because from_chars leaves the value unchanged on failure. With no players, the
  // result is an empty name.
  if (!game.app.CurrentPlayer.empty()) return game.app.CurrentPlayer;
  std::vector<Entry> players;
  if (game.stores.GameData.GetSectionEntries("Players", players) == 0) return "";
  const std::string text = game.stores.GameData.GetSetting(kOptionsSection, "PlayerIndex", "1");
  int32_t row = 1;
  std::from_chars(text.data(), text.data() + text.size(), row);
  if (row < 1 || row > static_cast<int32_t>(players.size())) row = 1;
  return players[static_cast<size_t>(row - 1)].name;
}

namespace {

void LeaveRecords(Game& game) { game.screen.RecordsShown = false; }

// A key on the page: the arrows and Space move between its buttons, any other key goes back.
void RecordsKey(Game& game, int32_t key) {
  // While a message box is shown, keys do nothing here. Any key NavigateScreen does not take
  // returns to the high scores.
  if (game.ui.box.MessageBoxShown || NavigateScreen(game, key)) return;
  SetActiveInterface(game, ifHighScores);
}

KeyTargets RecordsTargets(const Game& game) {
  KeyTargets s;
  // Both arrows are always targets, even on a page where one is not drawn; watch buttons are
  // targets only when their replay exists.
  for (int32_t r = kLeftArrow; r <= kRightArrow; ++r) s.targets.push_back(KeyButton(game.ui.regions.HighScoreRects[static_cast<size_t>(r)]));
  for (int32_t b = 0; b < kRecordsWatchButtons; ++b)
    if (game.ui.RecordsReplays[static_cast<size_t>(b)]) s.targets.push_back(KeyButton(RecordsWatchRect(b)));
  AddMenuBar(s);
  s.spaceLeaves = true;
  return s;
}

}  // namespace

// The size starts at 0, so UpdateRecords grows the backdrop from nothing.
void EnterRecords(Game& game) {
  ScreenState& screen = game.screen;
  screen.RecordsShown = true;
  screen.PanelState[ifRecords] = kPanelOpening;
  screen.PanelSize[ifRecords] = 0;
  PlaySound(game.sounds, kSlotSlideIn);
}

void UpdateRecords(Game& game) {
  if (!game.screen.RecordsShown) return;
  Guard(game.log, "UpdateRecords", [&] {
    ScreenState& screen = game.screen;
    int32_t& size = screen.PanelSize[ifRecords];
    if (screen.PanelState[ifRecords] == kPanelOpening) {
      game.pictureChanged = true;  // growing, and the frame it is full shows the figures
      // The step scales with TimeScale and is capped at the backdrop's height; reaching that
      // height ends the opening.
      size = std::min(size + static_cast<int32_t>(std::nearbyint(kZoomStep * game.clock.TimeScale)), kBackdrop.Height());
      if (size >= kBackdrop.Height()) screen.PanelState[ifRecords] = kPanelIdle;
    }
    // The backdrop keeps the page's shape as it grows: its height leads, its width follows.
    const double f = static_cast<double>(size) / kBackdrop.Height();
    const auto w = static_cast<int32_t>(std::nearbyint(kBackdrop.Width() * f));
    cSprite& backdrop = game.res.SelectionSprite;
    backdrop.Width = static_cast<float>(w);
    backdrop.Height = static_cast<float>(size);
    backdrop.FrameCurrent = kBackdropFrame;
    backdrop.Active = true;
    backdrop.LocationX = static_cast<int32_t>(std::nearbyint(game.app.BoardCenterX - w / 2.0));
    backdrop.LocationY = static_cast<int32_t>(std::nearbyint(kBackdrop.top + (kBackdrop.Height() - size) / 2.0));
    backdrop.SetVertexes(game.log);
    // Once the page is full, the player, page, figures and replay flags are read again on every
    // update, so they follow a page turn at once.
    if (!Full(game)) return;
    const std::string player = RecordsPlayer(game);
    const int16_t page = ShownPage(game);
    game.ui.RecordsPlayerName = player;
    game.ui.RecordsShown.clear();
    for (const BlockLook& look : kBlocks)
      game.ui.RecordsShown.push_back(ReadRecord(game.stores.Records, player, look.mode, page));
    // The error_code form of exists reports a failed check as no replay instead of throwing; no
    // player means no replays at all.
    std::error_code ec;
    for (int32_t b = 0; b < kRecordsWatchButtons; ++b)
      game.ui.RecordsReplays[static_cast<size_t>(b)] = !player.empty() && std::filesystem::exists(WatchPath(game, b), ec);
  });
}

void RenderRecords(Game& game) {
  if (!game.screen.RecordsShown) return;
  Guard(game.log, "RenderRecords", [&] {
    Resources& r = game.res;
    Draw(game, r.SelectionSprite);
    if (!Full(game)) return;
    const std::string& player = game.ui.RecordsPlayerName;
    DrawBitMapText(game, player.empty() ? std::string(_(kNoPlayer)) : Fill(_(kPlayerLabel), {player}), kCentreX,
                   kPlayerY, kAlignCenter, kCyan);
    const int16_t page = game.app.HighScorePage;
    if (page >= kFirstPage && page <= kLastPage) {
      const PageTitle& title = kPageTitles[static_cast<size_t>(page - 1)];
      DrawBitMapText(game, _(title.text), kCentreX, kTitleY, kAlignCenter, title.color);
    }
    // An arrow is drawn only where it can turn the page further.
    if (page > kFirstPage) Stamp(game, r.CheckSprite, kLeftArrowFrame, kLeftArrowX, kLeftArrowY);
    if (page < kLastPage) Stamp(game, r.CheckSprite, kRightArrowFrame, kRightArrowX, kRightArrowY);
    int32_t y = kFirstBlockY;
    const std::vector<PlayerStats>& shown = game.ui.RecordsShown;
    // Drawing stops at the shorter of the records read and kBlocks.
    for (size_t i = 0; i < shown.size() && i < kBlocks.size(); ++i) DrawBlock(game, kBlocks[i], shown[i], y);
    const int32_t px = PointerX(game), py = PointerY(game);
    const cSprite& h = game.res.HighlightSprite;
    for (int32_t b = 0; b < kRecordsWatchButtons; ++b) {
      const Rect rect = RecordsWatchRect(b);
      const bool on = Inside(rect, px, py);
      // A button without a replay always shows the empty frame. The pressed frame needs the
      // pointer on the button and the press to have begun there. Adding b % 2 picks the last or
      // best variant.
      int16_t look = kWatchPlain;
      if (!game.ui.RecordsReplays[static_cast<size_t>(b)]) look = kWatchNone;
      else if (on && h.Region_MouseDown == kFirstWatch + b) look = kWatchPressed;
      else if (on) look = kWatchLit;
      Stamp(game, r.WatchButtonSprite, static_cast<int16_t>(look + b % 2), rect.left, rect.top);
    }
    DrawBitMapText(game, _(kEveryGameCounts), kCentreX, kNoteY, kAlignCenter, kWhite);
    DrawBitMapText(game, _(kFooter), kCentreX, kFooterY, kAlignCenter, kYellow);
  });
}

void m_MouseDown_Records(Game& game, int32_t) {
  Guard(game.log, "m_MouseDown_Records", [&] {
    const int32_t x = PointerX(game), y = PointerY(game);
    const int32_t watch = WatchAt(x, y);
    // A watch button under the pointer takes the press before the arrows are tested.
    PagePress(game, watch != 0 ? watch : ArrowAt(game, x, y));
  });
}

void m_MouseUp_Records(Game& game, int32_t button) {
  Guard(game.log, "m_MouseUp_Records", [&] {
    cSprite& h = game.res.HighlightSprite;
    const int32_t d = h.Region_MouseDown;
    int16_t& page = game.app.HighScorePage;
    const int32_t x = PointerX(game), y = PointerY(game);
    // An arrow turns the page only when the press began on it and the page can still move; either
    // way, the press is cleared.
    switch (ArrowAt(game, x, y)) {
      case kLeftArrow:
        if (d == kLeftArrow && page > kFirstPage) --page;
        h.Region_MouseDown = 0;
        return;
      case kRightArrow:
        if (d == kRightArrow && page < kLastPage) ++page;
        h.Region_MouseDown = 0;
        return;
      default:
        break;
    }
    if (const int32_t watch = WatchAt(x, y); watch != 0) {
      h.Region_MouseDown = 0;
      const int32_t b = watch - kFirstWatch;
      // A watch button starts a replay only if it was pressed and released on itself and its
      // replay was found.
      if (d == watch && game.ui.RecordsReplays[static_cast<size_t>(b)]) Watch(game, b);
      return;
    }
    // A press on the menu bar acts as on every page; a click anywhere else goes back to the scores.
    if (d >= kMenuBarMenu) {
      m_MouseUp_Game(game, button);
      return;
    }
    // Only the left button goes back; other buttons released elsewhere do nothing.
    if (button == LeftButton(game)) SetActiveInterface(game, ifHighScores);
  });
}

// grows makes the page open from the board, and openedFrom ties it to the high-score page.
const ScreenRow kRecordsScreen{
    .id = ifRecords,
    .enter = EnterRecords,
    .leave = LeaveRecords,
    .update = UpdateRecords,
    .drawPage = RenderRecords,
    .draw = DrawLitButton,
    .move = m_MouseMove_Page,
    .down = m_MouseDown_Records,
    .up = m_MouseUp_Records,
    .key = RecordsKey,
    .targets = RecordsTargets,
    .openedFrom = ifHighScores,
    .grows = true,
    .offersReplays = true,
    .startupPage = true,
};

}  // namespace flumox
