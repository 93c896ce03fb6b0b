// SPDX-License-Identifier: GPL-3.0-or-later
// Players: up to five names kept in Game.dat, one chosen for the games that follow.
#include "ui/screen_players.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "gfx/sprite_render.h"
#include "state/game.h"
#include "audio/sound_slots.h"
#include "core/guard.h"
#include "flow/records.h"
#include "flow/saved_game.h"
#include "gfx/bitmap_text.h"
#include "storage/text_case.h"
#include "ui/highlight.h"
#include "ui/key_navigation.h"
#include "ui/mouse_input.h"
#include "ui/message_box.h"
#include "ui/pointer_position.h"
#include "ui/regions.h"
#include "ui/screens.h"
#include "core/words.h"

namespace flumox {
namespace {

// TRANSLATORS: the first player's name, made when there is none; kept as typed names are
// (letters, digits and spaces, at most 11 bytes in UTF-8).
constexpr const char* kGuest = N_("Guest");
// The row chosen when the stored index is missing or unusable.
constexpr int16_t kDefaultPlayerIndex = 1;
// Frame of the selection sprite's sheet that marks the chosen row.
constexpr float kSelectionFrame = 2;
constexpr int32_t kNameColor = 0xFFFF00;
// The delete box's cross: drawn only on rows a delete would act on, so an empty row's box
// does not look live. The glyph's ink stands 8 pixels below the top of its cell.
constexpr const char* kDeleteCross = "\xC3\x97";  // U+00D7 in UTF-8
constexpr int32_t kDeleteCrossColor = 0xFF5040;
constexpr int32_t kGlyphMiddle = 8;
// Inset handed to CommonHover for the panel's buttons.
constexpr int32_t kInset = 1;
// Offer flag sections are deleted for modes 0 to 2 by difficulties 1 to 3, nine sections per
// player.
constexpr int32_t kModes = 3, kDifficulties = 3;
constexpr const char* kSelectPlayer = N_("Please Select a Player.");

// Rows, delete boxes and any other region map to kNoImage, which PanelButtonHover and CommonPress
// receive as it is.
int32_t ImageOfPlayersButton(int32_t r) {
  switch (r) {
    case kPlayersNew: return kImagePlayersNew;
    case kPlayersOk: return kImagePlayersOk;
    case kPlayersClose: return kImagePlayersClose;
    default: return kNoImage;
  }
}

// Only a whole decimal integer from 1 to kMaxPlayers is taken. "3" gives 3, while "3x", "0", a
// number above kMaxPlayers or an empty text give kDefaultPlayerIndex.
int16_t StoredPlayerIndex(const Game& game) {
  const std::string text = game.stores.GameData.GetSetting(kOptionsSection, kPlayerIndexKey, Value::Integer(kDefaultPlayerIndex));
  int32_t p = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), p);
  if (ec != std::errc() || end != text.data() + text.size() || p < 1 || p > kMaxPlayers) return kDefaultPlayerIndex;
  return static_cast<int16_t>(p);
}

// Hit-tests the PlayersRects regions numbered 1 through kPlayersClose.
int32_t PlayersAt(const Game& game, int32_t x, int32_t y) {
  return LastRegionAt(game.ui.regions.PlayersRects, 1, kPlayersClose, x, y);
}

// Lays the selection sprite over the row's rectangle, 2 pixels higher, and keeps the row number in
// its Region_MouseDown. OK reads it back from there as the 1-based list position of the chosen
// player.
void SelectRow(Game& game, int32_t row) {
  cSprite& s = game.res.SelectionSprite;
  const Rect& rect = game.ui.regions.PlayersRects[static_cast<size_t>(row)];
  s.LocationX = rect.left;
  s.LocationY = rect.top - 2;
  s.Width = static_cast<float>(rect.Width());
  s.Height = static_cast<float>(rect.Height());
  s.FrameCurrent = kSelectionFrame;
  s.Region_MouseDown = row;
  s.Active = true;
  s.SetVertexes(game.log);
}

// The list is loaded before the pointer is centred on OK, so the selection already shows the
// stored row while the panel opens.
void EnterPlayers(Game& game) {
  PlaySound(game.sounds, kSlotSlideIn);
  game.screen.PanelState[ifPlayers] = kPanelOpening;
  LoadPlayers(game);
  CenterPointerOn(game, game.ui.regions.PlayersRects[kPlayersOk]);
}

PanelSprites PlayersPanel(Game& game) { return {&game.res.PlayersPanel, &game.res.PlayersOverlay}; }

// While the panel is opening, only its two layers are drawn. Once it is idle, the lit button and
// the selection go between the layers and the names go on top of the overlay.
void DrawPlayers(Game& game) {
  Resources& r = game.res;
  const bool idle = game.screen.PanelState[ifPlayers] == kPanelIdle;
  Render(r.PlayersPanel, *game.platform.render, game.log);
  if (idle) {
    DrawLitButton(game);
    if (r.SelectionSprite.Active) Render(r.SelectionSprite, *game.platform.render, game.log);
  }
  Render(r.PlayersOverlay, *game.platform.render, game.log);
  if (idle) DrawPlayerNames(game);
}

void PlayersClose(Game& game) { SetActiveInterface(game, ifStartup); }

// Each listed row is followed by its delete box, then come New, Close and OK. With two players
// that makes seven targets and first is 6 (OK); with no rows, first is the index of New.
KeyTargets PlayersTargets(const Game& game) {
  KeyTargets s;
  const RegionTables& t = game.ui.regions;
  const auto rows = static_cast<int32_t>(std::min<size_t>(game.ui.PlayerList.size(), kPlayersRows));
  for (int32_t i = 1; i <= rows; ++i) {
    s.targets.push_back(KeyButton(t.PlayersRects[static_cast<size_t>(i)]));
    s.targets.push_back(KeyButton(t.PlayersRects[static_cast<size_t>(i + kPlayersFirstDelete - 1)]));
  }
  for (int32_t r : {kPlayersNew, kPlayersClose, kPlayersOk}) s.targets.push_back(KeyButton(t.PlayersRects[static_cast<size_t>(r)]));
  s.first = s.targets.size() - (rows > 0 ? 1 : 3);  // OK with players to choose from, else New
  return s;
}

}  // namespace

// An imageless region clears the highlight only when r is 0, outside every region; rows and delete
// boxes leave the current highlight as it is.
void PanelButtonHover(Game& game, int32_t r, const Rect& rect, int32_t image) {
  if (image == kNoImage) {
    if (r == 0) HighlightOut(game);
    return;
  }
  CommonHover(game, r, rect, image, kInset);
}

void LoadPlayers(Game& game) {
  Guard(game.log, "LoadPlayers", [&] {
    // There are at most two passes. If the first entry read has no name, a Guest entry is saved so
    // the second pass reads it back. The list is cleared at the start of each pass, so the empty
    // placeholder pushed below does not survive a second read.
    for (int attempt = 0; attempt < 2; ++attempt) {
      std::vector<Entry> entries;
      game.stores.GameData.GetSectionEntries(kPlayersSection, entries);
      game.ui.PlayerList.clear();
      for (const Entry& e : entries) game.ui.PlayerList.push_back({e.name, e.value});
      if (!game.ui.PlayerList.empty() && !game.ui.PlayerList.front().name.empty()) break;
      if (game.ui.PlayerList.empty()) game.ui.PlayerList.push_back({"", ""});
      // Made in the player's language, then a name like any other.
      const std::string guest = _(kGuest);
      game.stores.GameData.SaveSetting(kPlayersSection, guest, Value::Text(guest));
    }
    // The stored index is applied whatever the list's length; OK checks it against the list later.
    SelectRow(game, StoredPlayerIndex(game));
  });
}

void DeletePlayer(Game& game, const std::string& name) {
  // Nothing changes unless the answer is Yes.
  if (ShowMessageBox(game, Fill(_("Are you sure you want to delete {1}?"), {name}), kMsgTypeYesNo) != kMsgResultYes) return;
  Guard(game.log, "DeletePlayer", [&] {
    DataFile& data = game.stores.GameData;
    data.DeleteSetting(kPlayersSection, name);
    for (int32_t m = 0; m < kModes; ++m)
      for (int32_t d = 1; d <= kDifficulties; ++d)
        data.DeleteSection(OfferFlagSection(name, static_cast<int16_t>(m), static_cast<int16_t>(d)));
    DeletePlayerRecords(game, name);
    // If this was the only player, the reload recreates Guest, so the size saved next is at least
    // 1. Saving the size makes the last row the stored choice, and the second reload selects it.
    LoadPlayers(game);
    data.SaveSetting(kOptionsSection, kPlayerIndexKey, Value::Integer(static_cast<int16_t>(game.ui.PlayerList.size())));
    LoadPlayers(game);
  });
}

void m_MouseMove_frmPlayers(Game& game, int32_t x, int32_t y) {
  Guard(game.log, "m_MouseMove_frmPlayers", [&] {
    const int32_t r = PlayersAt(game, x, y);
    if (r >= 1 && r < kPlayersNew) return;  // rows and delete boxes leave the highlight alone
    PanelButtonHover(game, r, game.ui.regions.PlayersRects[static_cast<size_t>(r)], ImageOfPlayersButton(r));
  });
}

// A row is chosen on the press itself, with a beep; nothing else happens for it on release.
void m_MouseDown_frmPlayers(Game& game, int32_t) {
  Guard(game.log, "m_MouseDown_frmPlayers", [&] {
    const int32_t r = PlayersAt(game, PointerX(game), PointerY(game));
    if (r >= 1 && r <= kPlayersRows) {
      SelectRow(game, r);
      PlaySound(game.sounds, kSlotBeep);
      return;
    }
    // Every other press is recorded, so New, OK and Close can act on their release.
    CommonPress(game, r, ImageOfPlayersButton(r));
  });
}

void m_MouseUp_frmPlayers(Game& game, int32_t) {
  Guard(game.log, "m_MouseUp_frmPlayers", [&] {
    SetButtonImage(game, kImageMenu, kButtonHidden);
    // d is the region where the press began; each button acts only when it is released over that
    // same region.
    const int32_t d = game.res.HighlightSprite.Region_MouseDown;
    const auto& rects = game.ui.regions.PlayersRects;
    const int32_t x = PointerX(game), y = PointerY(game);
    int32_t r = 0;
    // The regions are tested in this fixed order, and the first one holding the pointer wins.
    for (int32_t i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, kPlayersNew, kPlayersClose, kPlayersOk})
      if (Inside(rects[static_cast<size_t>(i)], x, y)) {
        r = i;
        break;
      }
    const std::vector<PlayerEntry>& list = game.ui.PlayerList;
    if (r >= 1 && r <= kPlayersRows) return;
    if (r >= kPlayersFirstDelete && r < kPlayersNew) {
      // c is the zero-based list position paired with the delete box. Boxes past the list's end,
      // or on an empty name, do nothing.
      const auto c = static_cast<size_t>(r - kPlayersFirstDelete);
      if (d == r && c < list.size() && !list[c].name.empty()) DeletePlayer(game, list[c].name);
      return;
    }
    switch (r) {
      case kPlayersNew:
        // New opens only while the list holds fewer than kMaxPlayers entries.
        if (d == r && static_cast<int32_t>(list.size()) < kMaxPlayers) SetActiveInterface(game, ifNewPlayer);
        return;
      case kPlayersClose:
        if (d == r) PlayersClose(game);
        return;
      case kPlayersOk: {
        if (d != r) return;
        // s is the row kept by SelectRow. A value of 0, a row beyond the list or an empty name
        // brings up the prompt instead.
        const int32_t s = game.res.SelectionSprite.Region_MouseDown;
        if (s != 0 && s <= static_cast<int32_t>(list.size()) && !list[static_cast<size_t>(s - 1)].name.empty()) {
          game.app.CurrentPlayer = list[static_cast<size_t>(s - 1)].name;
          game.stores.GameData.SaveSetting(kOptionsSection, kPlayerIndexKey, Value::Integer(static_cast<int16_t>(s)));
          SetActiveInterface(game, ifSelectGame);
        } else {
          ShowMessageBox(game, _(kSelectPlayer), kMsgTypeOk);
        }
        return;
      }
      default:
        // A release outside every button drops the press and the highlight.
        HighlightReset(game);
        return;
    }
  });
}

void DrawPlayerNames(Game& game) {
  const auto& rects = game.ui.regions.PlayersRects;
  const std::vector<PlayerEntry>& list = game.ui.PlayerList;
  // Entries beyond kMaxPlayers are not drawn, even when the list holds more.
  for (size_t i = 0; i < list.size() && i < static_cast<size_t>(kMaxPlayers); ++i) {
    const Rect& r = rects[i + 1];
    // The name is centred on the row's midpoint, rounded to a whole pixel; a row spanning 100 to
    // 250 centres at 175.
    const auto x = static_cast<int32_t>(std::nearbyint(r.left + (r.right - r.left) / 2.0));
    DrawBitMapText(game, list[i].name, x, r.top + 1, kAlignCenter, kNameColor);
    if (list[i].name.empty()) continue;
    // Row i + 1 pairs with delete box kPlayersFirstDelete + i, the same pairing the mouse-up
    // handler uses.
    const Rect& box = rects[i + kPlayersFirstDelete];
    DrawBitMapText(game, kDeleteCross, box.left + box.Width() / 2, box.top + box.Height() / 2 - kGlyphMiddle,
                   kAlignCenter, kDeleteCrossColor);
  }
}

// The screen table row for this panel; back, used for Esc, runs PlayersClose as Close does.
const ScreenRow kPlayersScreen{
    .id = ifPlayers,
    .enter = EnterPlayers,
    .panel = PlayersPanel,
    .draw = DrawPlayers,
    .move = m_MouseMove_frmPlayers,
    .down = m_MouseDown_frmPlayers,
    .up = m_MouseUp_frmPlayers,
    .back = PlayersClose,
    .targets = PlayersTargets,
};

}  // namespace flumox
