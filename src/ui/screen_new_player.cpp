// SPDX-License-Identifier: GPL-3.0-or-later
// The new player panel: a name typed into its box, OK to keep it, Close to go back.
#include "ui/screen_new_player.h"

#include <cmath>
#include <string>

#include "audio/sound_slots.h"
#include "core/guard.h"
#include "core/words.h"
#include "gfx/bitmap_text.h"
#include "gfx/sprite_render.h"
#include "state/game.h"
#include "storage/text_case.h"
#include "ui/highlight.h"
#include "ui/message_box.h"
#include "ui/pointer_position.h"
#include "ui/regions.h"
#include "ui/screen_players.h"
#include "ui/screens.h"

namespace flumox {
namespace {

// Frame of the shared selection sprite used as the name box.
constexpr float kSelectionFrame = 2;
constexpr int32_t kNameColor = 0xFFFF00;
// Blank width added to the text, so the box stays wider than the name even when it is empty.
constexpr int32_t kNameBoxMargin = 20;
constexpr const char* kEnterName = N_("Please enter a name.");
constexpr const char* kDuplicateName = N_("There is already a player with this name.");

// The name box has no button image, so hovering or pressing it lights nothing.
int32_t ImageOfNewPlayerButton(int32_t r) {
  switch (r) {
    case kNewPlayerOk: return kImageNewPlayerOk;
    case kNewPlayerClose: return kImageNewPlayerClose;
    default: return kNoImage;
  }
}

// Strips spaces only. For example, "  Ann " gives first 2 and last 4, so substr(2, 3) returns
// "Ann"; an all-blank string returns "".
std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

int32_t NewPlayerAt(const Game& game, int32_t x, int32_t y) {
  return LastRegionAt(game.ui.regions.NewPlayerRects, kNewPlayerNameBox, kNewPlayerClose, x, y);
}

// Each opening starts from an empty name.
void EnterNewPlayer(Game& game) {
  PlaySound(game.sounds, kSlotSlideIn);
  PlaySound(game.sounds, kSlotMusicMenu);
  game.ui.NewPlayerName.clear();
}

// OK on the panel, or Enter there.
void NewPlayerOk(Game& game) {
  Guard(game.log, "NewPlayerOk", [&] {
    std::string& name = game.ui.NewPlayerName;
    // A name of blanks only would list an invisible player. Backspace cannot take blanks
    // away, so they are cleared here for the player to start again.
    if (Trim(name).empty()) {
      name.clear();
      ShowMessageBox(game, _(kEnterName), kMsgTypeOk);
      return;
    }
    // Names are listed and stored without their outer blanks, so " Ann" would be Ann again.
    const std::string shown = Trim(name);
    // Stored names are trimmed as well before SameName compares them.
    for (const PlayerEntry& e : game.ui.PlayerList) {
      if (SameName(Trim(e.name), shown)) {
        ShowMessageBox(game, _(kDuplicateName), kMsgTypeOk);
        name.clear();
        return;
      }
    }
    // The player is stored under the players section with the trimmed name as both key and value.
    game.stores.GameData.SaveSetting(kPlayersSection, shown, Value::Text(shown));
    // The list is reloaded before it is counted, so the stored player index counts the new entry.
    LoadPlayers(game);
    game.stores.GameData.SaveSetting(kOptionsSection, kPlayerIndexKey,
                                     Value::Integer(static_cast<int16_t>(game.ui.PlayerList.size())));
    SetActiveInterface(game, ifPlayers);
  });
}

void NewPlayerClose(Game& game) {
  game.ui.NewPlayerName.clear();
  SetActiveInterface(game, ifPlayers);
}

void NewPlayerKey(Game& game, int32_t key) {
  // Only Enter is taken here; typed characters reach EditNewPlayerName through the row's typed
  // handler.
  if (key == kKeyEnter) NewPlayerOk(game);
}

// A typed character goes into the name.
void EditNewPlayerName(Game& game, int32_t c) {
  std::string& name = game.ui.NewPlayerName;
  if (c == kKeyBackspace) {
    // Backspace works only while the name holds a non-blank, so trailing blanks after text can
    // still be removed. A name of blanks alone stays until OK clears it.
    if (!Trim(name).empty()) name.pop_back();
    return;
  }
  // The length limit applies only to additions, so Backspace works on a full name.
  if (name.size() >= kMaxNameLength) return;
  // Only ASCII letters, digits and the space are accepted; any other code is ignored.
  const bool allowed = c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (allowed) name.push_back(static_cast<char>(c));
}

// The name box fits the name typed so far.
void PlaceNewPlayerName(Game& game) {
  const Rect& box = game.ui.regions.NewPlayerRects[kNewPlayerNameBox];
  // The box grows with the text and stays centred on the region. For example, a region at left 100
  // and 200 wide has its centre at 200; a 60-pixel name gives w = 80 and LocationX = 160.
  const int32_t w = TextWidthSmall(game.ui.NewPlayerName) + kNameBoxMargin;
  const double centre = box.left + box.Width() / 2.0;
  cSprite& s = game.res.SelectionSprite;
  s.LocationX = static_cast<int32_t>(std::nearbyint(centre - w / 2.0));
  s.LocationY = box.top - 1;
  s.Width = static_cast<float>(w);
  s.Height = static_cast<float>(box.Height());
  s.FrameCurrent = kSelectionFrame;
  s.Active = true;
  s.SetVertexes(game.log);
}

void DrawNewPlayerName(Game& game) {
  const Rect& box = game.ui.regions.NewPlayerRects[kNewPlayerNameBox];
  const double centre = box.left + box.Width() / 2.0;
  const std::string& name = game.ui.NewPlayerName;
  // The box is drawn first and the name over it, centred at the same point as the box, 2 pixels
  // below the region's top.
  Render(game.res.SelectionSprite, *game.platform.render, game.log);
  DrawBitMapText(game, name, static_cast<int32_t>(std::nearbyint(centre)), box.top + 2, kAlignCenter, kNameColor);
}

// Drawn in this order: panel, then lit button, then overlay, then name box and text on top.
void DrawNewPlayer(Game& game) {
  Resources& r = game.res;
  Render(r.NewPlayerPanel, *game.platform.render, game.log);
  DrawLitButton(game);
  Render(r.NewPlayerOverlay, *game.platform.render, game.log);
  DrawNewPlayerName(game);
}

void m_MouseMove_frmNewPlayer(Game& game, int32_t x, int32_t y) {
  Guard(game.log, "m_MouseMove_frmNewPlayer", [&] {
    const int32_t r = NewPlayerAt(game, x, y);
    // The name box has no hover look, so the highlight is left as it was.
    if (r == kNewPlayerNameBox) return;
    PanelButtonHover(game, r, game.ui.regions.NewPlayerRects[static_cast<size_t>(r)], ImageOfNewPlayerButton(r));
  });
}

void m_MouseDown_frmNewPlayer(Game& game, int32_t) {
  Guard(game.log, "m_MouseDown_frmNewPlayer", [&] {
    const int32_t r = NewPlayerAt(game, PointerX(game), PointerY(game));
    CommonPress(game, r, ImageOfNewPlayerButton(r));
  });
}

void m_MouseUp_frmNewPlayer(Game& game, int32_t) {
  Guard(game.log, "m_MouseUp_frmNewPlayer", [&] {
    SetButtonImage(game, kImageMenu, kButtonHidden);
    const int32_t d = game.res.HighlightSprite.Region_MouseDown;
    // The regions are tried in the listed order. A release on OK or Close acts only when the press
    // began on the same one.
    const int32_t r = FirstRegionAt(game.ui.regions.NewPlayerRects, {kNewPlayerNameBox, kNewPlayerOk, kNewPlayerClose},
                                    PointerX(game), PointerY(game));
    switch (r) {
      case kNewPlayerNameBox:
        return;
      case kNewPlayerOk:
        if (d == r) NewPlayerOk(game);
        return;
      case kNewPlayerClose:
        if (d == r) NewPlayerClose(game);
        return;
      default:
        // A release away from every region drops the highlight.
        HighlightReset(game);
        return;
    }
  });
}

}  // namespace

// The update places the name box on every frame, so it follows each typed character; back closes
// the panel as Close does.
const ScreenRow kNewPlayerScreen{
    .id = ifNewPlayer,
    .enter = EnterNewPlayer,
    .update = PlaceNewPlayerName,
    .draw = DrawNewPlayer,
    .move = m_MouseMove_frmNewPlayer,
    .down = m_MouseDown_frmNewPlayer,
    .up = m_MouseUp_frmNewPlayer,
    .key = NewPlayerKey,
    .back = NewPlayerClose,
    .typed = EditNewPlayerName,
    .movesOnItsOwn = true,
};

}  // namespace flumox
