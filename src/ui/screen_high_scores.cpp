// SPDX-License-Identifier: GPL-3.0-or-later
// The high-score page drawn over the board, and its arrows and reset button.
#include "ui/screen_high_scores.h"

#include <array>
#include <string>

#include "core/guard.h"
#include "core/words.h"
#include "gfx/bitmap_text.h"
#include "gfx/sprite_render.h"
#include "state/game.h"
#include "ui/highlight.h"
#include "ui/key_navigation.h"
#include "ui/message_box.h"
#include "ui/pointer_position.h"
#include "ui/regions.h"
#include "ui/screen_game.h"
#include "ui/screen_table.h"
#include "ui/screens.h"

namespace flumox {
namespace {

// Region indices into HighScoreRects. PageRegionAt searches 1 to 4, and HighScoresTargets lists
// every entry from index 1 on, so region r is key target r - 1.
constexpr int32_t kLeftArrow = 1, kRightArrow = 2, kResetButton = 3, kRecordsButton = 4;
// Pages 1 to 3 index kPageTitles as page - 1, so page 2 shows MEDIUM in yellow. A stored page of 0
// is replaced by the current difficulty in ShownPage.
constexpr int16_t kFirstPage = 1, kLastPage = 3;
// Marked with N_ only, so the text is looked up with _() when the box is shown.
constexpr const char* kResetQuestion = N_("Are you sure you want to reset all High Scores?");

// The board area grown by 6 left and right and 7 top and bottom, under the tables.
constexpr Rect kBackdrop{194, 8, 627, 444};
constexpr int16_t kBackdropFrame = 3;
constexpr int32_t kOverlayX = 282, kOverlayY = 25;
constexpr int32_t kTitleX = 410, kTitleY = 64;
constexpr int16_t kLeftArrowFrame = 2, kRightArrowFrame = 3;
constexpr int32_t kLeftArrowX = 315, kLeftArrowY = 55;
constexpr int32_t kRightArrowX = 470, kRightArrowY = 54;
constexpr int32_t kResetX = 560, kResetY = 411;
// The records button: a button of the game-text sheet, lit while the pointer is on it.
constexpr int16_t kRecordsFrame = 14, kRecordsFrameHovered = 15;
// Frames of the game-text sheet for the reset button. The move handler stores one in
// ResetButtonFrame and RenderHighScores stamps whichever is stored.
constexpr int16_t kResetFrameNormal = 6, kResetFrameHovered = 10;

// Each block is a title line, a heading line, one line per row and then kBlockGap. A block of r
// rows therefore takes 15 * (2 + r) + 7 pixels; with 5 rows the second block starts at 90 + 112 =
// 202.
constexpr int32_t kFirstBlockY = 90;
constexpr int32_t kLineHeight = 15;
constexpr int32_t kBlockGap = 7;
constexpr int32_t kBlockTitleX = 240;
constexpr int32_t kNameX = 255;
constexpr int32_t kLevelHeadX = 425;
constexpr int32_t kLevelX = 430;
constexpr int32_t kScoreX = 560;

constexpr int32_t kGreen = 0x00FF00, kYellow = 0xFFFF00, kRed = 0xFF0000, kWhite = 0xFFFFFF;

struct PageTitle {
  const char* text;
  int32_t color;
};
constexpr std::array<PageTitle, 3> kPageTitles{{{N_("EASY"), kGreen}, {N_("MEDIUM"), kYellow}, {N_("HARD"), kRed}}};

struct BlockLook {
  int16_t mode;
  const char* title;
  const char* levelHead;
};
// The order here fixes the order HighScorePageBlocks reads the tables in. RenderHighScores pairs
// each read block with the look at the same index. Puzzle heads its middle column Moves rather
// than Level.
constexpr std::array<BlockLook, 3> kBlocks{{{kModeArcade, N_("Arcade Mode:"), N_("Level:")},
                                            {kModePuzzle, N_("Puzzle Mode:"), N_("Moves:")},
                                            {kModeFrantic, N_("Frantic Mode:"), N_("Level:")}}};

// Draws the sprite where it was last placed; nothing is moved.
void Draw(Game& game, const cSprite& s) { Render(s, *game.platform.render, game.log); }

// The vertexes are rebuilt after each move so that the next Render draws the sprite at the new
// spot.
void Place(Game& game, cSprite& s, int32_t x, int32_t y) {
  s.LocationX = x;
  s.LocationY = y;
  s.SetVertexes(game.log);
}

void Place(Game& game, cSprite& s, int16_t frame, int32_t x, int32_t y) {
  s.FrameCurrent = frame;
  Place(game, s, x, y);
}

void Stamp(Game& game, cSprite& s, int16_t frame, int32_t x, int32_t y) {
  Place(game, s, frame, x, y);
  Draw(game, s);
}

// Both the update and the render stop here, so nothing of the page is placed or drawn during
// scripted play.
bool PageUp(const Game& game) { return game.screen.HighScoresShown && !game.state.ScriptedPlay; }

// Writes the default back into HighScorePage, so the arrows and RenderHighScores, which reads the
// field directly, start from the current difficulty.
int16_t ShownPage(Game& game) {
  int16_t& page = game.app.HighScorePage;
  if (page == 0) page = game.app.Difficulty;
  return page;
}

// y is advanced by reference, so successive calls stack the blocks down the page.
void DrawBlock(Game& game, const BlockLook& look, const HighScoreBlock& block, int32_t& y) {
  DrawBitMapText(game, _(look.title), kBlockTitleX, y, kAlignLeft, kGreen);
  DrawBitMapText(game, Fill(_("Today: {1}"), {std::to_string(block.today)}), kScoreX, y, kAlignRight, kGreen);
  y += kLineHeight;
  DrawBitMapText(game, _("Name:"), kNameX, y, kAlignLeft, kYellow);
  DrawBitMapText(game, _(look.levelHead), kLevelHeadX, y, kAlignCenter, kYellow);
  DrawBitMapText(game, _("Score:"), kScoreX, y, kAlignRight, kYellow);
  y += kLineHeight;
  for (const HighScoreRow& row : block.rows) {
    // TRANSLATORS: the name shown in a high-score row no game has filled yet.
    DrawBitMapText(game, IsUnfilledRow(row) ? _("Empty") : row.name, kNameX, y, kAlignLeft, kWhite);
    DrawBitMapText(game, row.level, kLevelX, y, kAlignRight, kWhite);
    DrawBitMapText(game, std::to_string(row.score), kScoreX, y, kAlignRight, kWhite);
    y += kLineHeight;
  }
  y += kBlockGap;
}

// Anything outside regions 1 to 4 falls to the default case of the release handler.
int32_t PageRegionAt(const Game& game, int32_t x, int32_t y) {
  return LastRegionAt(game.ui.regions.HighScoreRects, kLeftArrow, kRecordsButton, x, y);
}

void AskReset(Game& game) {
  // The reset happens only on Yes; any other answer leaves the tables untouched.
  if (ShowMessageBox(game, _(kResetQuestion), kMsgTypeYesNo) == kMsgResultYes) ResetHighScores(game);
}

void EnterHighScores(Game& game) { game.screen.HighScoresShown = true; }

void LeaveHighScores(Game& game) { game.screen.HighScoresShown = false; }

// Serves both as the key fallback and as the row's release handler, whose signature needs a bool.
bool BackToStartup(Game& game) {
  SetActiveInterface(game, ifStartup);
  return true;
}

// The arrows and Space reach the page's buttons (the records among them); any other key, and
// Space with no button lit, leaves as on the help pages.
void HighScoresKey(Game& game, int32_t key) {
  // While a message box is up, keys do nothing here. Otherwise NavigateScreen sees the key first,
  // and only a key it does not handle returns to startup.
  if (!game.ui.box.MessageBoxShown && !NavigateScreen(game, key)) BackToStartup(game);
}

KeyTargets HighScoresTargets(const Game& game) {
  KeyTargets s;
  const RegionTables& t = game.ui.regions;
  // Region 0 is skipped, so the targets follow the region order: left arrow, right arrow, reset,
  // records.
  for (size_t r = 1; r < t.HighScoreRects.size(); ++r) s.targets.push_back(KeyButton(t.HighScoreRects[r]));
  AddMenuBar(s);
  // kRecordsButton - 1 = 3, the records button's place in that list, so it is lit first.
  s.first = kRecordsButton - 1;
  s.spaceLeaves = true;
  return s;
}

void m_MouseMove_HighScores(Game& game, int32_t x, int32_t y) {
  Guard(game.log, "m_MouseMove_Game", [&] {
    // Only the reset button's frame is kept from motion; the records button's lit state is worked
    // out from the pointer when it is drawn.
    const bool onReset = Inside(game.ui.regions.HighScoreRects[kResetButton], x, y);
    game.app.ResetButtonFrame = onReset ? kResetFrameHovered : kResetFrameNormal;
    HoverMenuBar(game, x, y);
  });
}

}  // namespace

// All three tables are read for the same page, so the blocks always show one difficulty.
std::vector<HighScoreBlock> HighScorePageBlocks(Game& game) {
  const int16_t page = ShownPage(game);
  std::vector<HighScoreBlock> blocks;
  for (const BlockLook& look : kBlocks)
    blocks.push_back({look.mode, TodaysBest(game, look.mode, page), HighScoreTable(game, look.mode, page)});
  return blocks;
}

void UpdateHighScores(Game& game) {
  if (!PageUp(game)) return;
  Guard(game.log, "UpdateHighScores", [&] {
    Resources& r = game.res;
    // The selection sprite is shared with other screens (the new player panel sizes it to its name
    // box). It is therefore resized and placed again on every frame the page is up.
    cSprite& backdrop = r.SelectionSprite;
    backdrop.Width = static_cast<float>(kBackdrop.Width());
    backdrop.Height = static_cast<float>(kBackdrop.Height());
    backdrop.Active = true;
    Place(game, backdrop, kBackdropFrame, kBackdrop.left, kBackdrop.top);
    Place(game, r.HighScoreOverlaySprite, kOverlayX, kOverlayY);
    // The read is cached so that RenderHighScores draws without reading the tables itself.
    game.ui.HighScoreBlocks = HighScorePageBlocks(game);
  });
}

void RenderHighScores(Game& game) {
  if (!PageUp(game)) return;
  Guard(game.log, "RenderHighScores", [&] {
    Resources& r = game.res;
    Draw(game, r.SelectionSprite);
    Draw(game, r.HighScoreOverlaySprite);
    const int16_t page = game.app.HighScorePage;
    // Keeps the kPageTitles index in 0..2; a page outside 1 to 3 simply draws no title.
    if (page >= kFirstPage && page <= kLastPage) {
      const PageTitle& title = kPageTitles[static_cast<size_t>(page - 1)];
      DrawBitMapText(game, _(title.text), kTitleX, kTitleY, kAlignCenter, title.color);
    }
    // The arrows and the reset button share their sprites with other drawings of the frame,
    // so they are placed as they are drawn.
    if (page > kFirstPage) Stamp(game, r.CheckSprite, kLeftArrowFrame, kLeftArrowX, kLeftArrowY);
    // Each arrow appears only when there is a page to turn to in its direction, matching the
    // limits the release handler keeps.
    if (page < kLastPage) Stamp(game, r.CheckSprite, kRightArrowFrame, kRightArrowX, kRightArrowY);

    int32_t y = kFirstBlockY;
    const std::vector<HighScoreBlock>& blocks = game.ui.HighScoreBlocks;
    // Stops at the shorter of the two lists, so a short read never indexes past the cached blocks.
    for (size_t i = 0; i < blocks.size() && i < kBlocks.size(); ++i) DrawBlock(game, kBlocks[i], blocks[i], y);

    Stamp(game, r.GameTextSprite, game.app.ResetButtonFrame, kResetX, kResetY);
    // The records button is drawn at its region's top-left corner, so the drawing and the
    // clickable area match.
    const Rect& records = game.ui.regions.HighScoreRects[kRecordsButton];
    const bool lit = Inside(records, PointerX(game), PointerY(game));
    Stamp(game, r.GameTextSprite, lit ? kRecordsFrameHovered : kRecordsFrame, records.left, records.top);
  });
}

void m_MouseDown_HighScores(Game& game, int32_t) {
  Guard(game.log, "m_MouseDown_HighScores", [&] {
    // The region under the pointer at the press is handed to PagePress. The release compares its
    // own region with HighlightSprite.Region_MouseDown.
    PagePress(game, PageRegionAt(game, PointerX(game), PointerY(game)));
  });
}

void m_MouseUp_HighScores(Game& game, int32_t button) {
  Guard(game.log, "m_MouseUp_HighScores", [&] {
    cSprite& h = game.res.HighlightSprite;
    const int32_t d = h.Region_MouseDown;
    int16_t& page = game.app.HighScorePage;
    // A control acts only when the press and the release fall on it. The page stays within 1 to 3:
    // for example, a release on the left arrow on page 1 changes nothing.
    switch (PageRegionAt(game, PointerX(game), PointerY(game))) {
      case kLeftArrow:
        if (d == kLeftArrow && page > kFirstPage) --page;
        break;
      case kRightArrow:
        if (d == kRightArrow && page < kLastPage) ++page;
        break;
      case kResetButton:
        if (d == kResetButton) AskReset(game);
        break;
      case kRecordsButton:
        if (d == kRecordsButton) {
          // Leaves for the screen the page was opened from, returning before the stored press is
          // cleared.
          SetActiveInterface(game, PageOpenedFrom(ifHighScores));
          return;
        }
        break;
      default:
        // A release away from the page's controls is handled as on the play screen.
        m_MouseUp_Game(game, button);
        return;
    }
    // The press is cleared after a handled release, so a later release with no new press matches
    // no control.
    h.Region_MouseDown = 0;
  });
}

const ScreenRow kHighScoresScreen{
    .id = ifHighScores,
    .enter = EnterHighScores,
    .leave = LeaveHighScores,
    .update = UpdateHighScores,
    .drawPage = RenderHighScores,
    .draw = DrawLitButton,
    .move = m_MouseMove_HighScores,
    .down = m_MouseDown_HighScores,
    .up = m_MouseUp_HighScores,
    .key = HighScoresKey,
    .targets = HighScoresTargets,
    .release = BackToStartup,
    .movesOnItsOwn = true,
    .startupPage = true,
};

}  // namespace flumox
