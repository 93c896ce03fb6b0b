// SPDX-License-Identifier: GPL-3.0-or-later
// The message box keeps the scene alive while it waits: it runs frames through the app's hook.
#include "ui/message_box.h"

#include <array>
#include <span>

#include "gfx/sprite_render.h"
#include "state/game.h"
#include "core/guard.h"
#include "gfx/bitmap_text.h"
#include "ui/highlight.h"
#include "ui/pointer_position.h"
#include "ui/regions.h"

namespace flumox {
namespace {

// The centre of the text area, for DrawBitMapText, which is called with kAlignCenter.
constexpr int32_t kTextX = 409;  // centre of the text area
constexpr int32_t kTextY = 195;  // its vertical centre less 16
constexpr int32_t kTextColor = 0xFFFF00;
constexpr int16_t kWrap = 1;
// These are indexes into MessageButtons, one sprite per kind of button. The Yes/No box and the
// three-button box share the Yes and No sprites and place them at different regions.
constexpr int32_t kOkButton = 0, kYesButton = 1, kNoButton = 2, kDeleteButton = 3;

// One button of a box type. region is where it is hit and is placed, sprite is the picture drawn,
// image is the button image lit on hover and press, and result is what MessageResult becomes when
// the button is released.
struct BoxButton {
  int32_t region;  // MessageRects number
  int32_t sprite;  // MessageButtons index
  int32_t image;
  int16_t result;
};

// Returns the buttons of a box type in table order. An unknown type gets an empty span, so its box
// has no buttons to draw, hit or answer with. Only the program's end or a missing frame hook stops
// its wait.
std::span<const BoxButton> ButtonsOf(int16_t type) {
  static constexpr std::array<BoxButton, 1> kOk{{{kMessageOk, kOkButton, kImageMessageOk, kMsgResultOk}}};
  static constexpr std::array<BoxButton, 2> kYesNo{{{kMessageYes, kYesButton, kImageMessageYes, kMsgResultYes},
                                                    {kMessageNo, kNoButton, kImageMessageNo, kMsgResultNo}}};
  static constexpr std::array<BoxButton, 3> kYesNoDelete{
      {{kMessageYes3, kYesButton, kImageMessageYes, kMsgResultYes},
       {kMessageNo3, kNoButton, kImageMessageNo, kMsgResultNo},
       {kMessageDelete3, kDeleteButton, kImageMessageDelete, kMsgResultDelete}}};
  switch (type) {
    case kMsgTypeOk: return kOk;
    case kMsgTypeYesNo: return kYesNo;
    case kMsgTypeYesNoDelete: return kYesNoDelete;
    default: return {};
  }
}

// The button of the box's type under the pointer; the higher region number wins.
const BoxButton* ButtonAt(const Game& game, int32_t x, int32_t y) {
  // When the point lies in more than one button's region, the highest region number wins; a null
  // result means no button of the current type is under the point.
  const BoxButton* found = nullptr;
  for (const BoxButton& b : ButtonsOf(game.ui.box.MessageBoxType))
    if (Inside(game.ui.regions.MessageRects[static_cast<size_t>(b.region)], x, y) &&
        (!found || b.region > found->region))
      found = &b;
  return found;
}

// Returns null when the current box type has no button at that region. For example, region 1 (OK)
// has no button in a Yes/No box.
const BoxButton* ButtonOfRegion(const Game& game, int32_t region) {
  for (const BoxButton& b : ButtonsOf(game.ui.box.MessageBoxType))
    if (b.region == region) return &b;
  return nullptr;
}


}  // namespace

int16_t ShowMessageBox(Game& game, const std::string& text, int16_t type, int32_t defaultButton) {
  MessageBoxState& box = game.ui.box;
  game.pictureChanged = true;
  // A box that is already waiting keeps its loop and answer. The new question is logged and gets
  // kMsgResultNone without being shown.
  if (box.MessageBoxShown) {
    WriteToLog(game.log, "ShowMessageBox: a box is already up; \"" + text + "\" was not asked");
    return kMsgResultNone;
  }
  int16_t result = kMsgResultNone;
  Guard(game.log, "ShowMessageBox", [&] {
    Resources& r = game.res;
    // Lighting and press state of the screen underneath are cleared first, so it does not carry
    // over onto the box.
    HighlightReset(game);
    r.SelectionSprite.Active = false;
    r.SelectionSprite.FrameCurrent = 2;
    r.SelectionSprite.Region_HighLight = 0;
    r.SelectionSprite.Region_MouseDown = 0;
    const RegionTables& t = game.ui.regions;
    // defaultButton must name a MessageRects entry other than 0. For example, 2 (Yes) lights the
    // rect built from the corner (282,162) plus the offset {50,90,111,118}: left 332, top 252, 61
    // wide and 28 high.
    if (defaultButton > 0 && defaultButton < static_cast<int32_t>(t.MessageRects.size())) {
      const Rect& rect = t.MessageRects[static_cast<size_t>(defaultButton)];
      cSprite& h = r.HighlightSprite;
      h.LocationX = rect.left;
      h.LocationY = rect.top;
      h.Width = static_cast<float>(rect.Width());
      h.Height = static_cast<float>(rect.Height());
      h.FrameCurrent = 0;
      h.Region_HighLight = defaultButton;
      h.Active = true;
      h.SetVertexes(game.log);
      // The lit look of the default button is its image, as a hover would show it.
      if (const BoxButton* b = ButtonOfRegion(game, defaultButton)) SetButtonImage(game, b->image, kButtonHovered);
    }
    // The panel uses the same lower corner that BuildRegions used for MessageRects, so the sprites
    // line up with the hit regions.
    r.MessageBoxPanel.LocationX = kPanelRestX;
    r.MessageBoxPanel.LocationY = kLowPanelRestY;
    r.MessageBoxPanel.Active = true;
    r.MessageBoxPanel.SetVertexes(game.log);
    for (const BoxButton& b : ButtonsOf(type)) {
      cSprite& s = r.MessageButtons[static_cast<size_t>(b.sprite)];
      const Rect& rect = t.MessageRects[static_cast<size_t>(b.region)];
      s.LocationX = rect.left;
      s.LocationY = rect.top;
      s.Active = true;
      s.SetVertexes(game.log);
    }
    // These are set last inside the guard. If any step above raised, MessageBoxShown stays false
    // and the check below returns without waiting.
    box.MessageBoxShown = true;
    box.MessageBoxType = type;
    box.MessageText = text;
    box.MessageResult = kMsgResultNone;
  });
  if (!box.MessageBoxShown) return kMsgResultNone;
  // The loop unwinds when the program ends (the window closed while the box was up).
  while (box.MessageResult == kMsgResultNone && !game.app.Ended) {
    if (!game.hooks.RunModalFrame.Installed()) break;  // no loop to wait in: nothing can answer
    game.hooks.RunModalFrame(game);
  }
  // Where the box's loop gave way to its caller is a step of the game: its replay returns here.
  if (game.hooks.PassInput.Installed()) game.hooks.PassInput(game, {.item = ReplayItem::BoxReturned});
  // The result is read before the box is marked down. The highlight is hidden so that the default
  // or last lit button does not stay lit over the screen beneath.
  result = box.MessageResult;
  game.res.HighlightSprite.Active = false;
  box.MessageBoxShown = false;
  return result;
}

// True only between a release that sets MessageResult and ShowMessageBox clearing MessageBoxShown.
bool MessageBoxAnswered(const Game& game) {
  return game.ui.box.MessageBoxShown && game.ui.box.MessageResult != kMsgResultNone;
}

void m_MouseMove_frmMessageBox(Game& game, int32_t x, int32_t y) {
  Guard(game.log, "m_MouseMove_frmMessageBox", [&] {
    const BoxButton* b = ButtonAt(game, x, y);
    if (!b) {
      // Off every button, hover is given region 0 and an empty rect.
      CommonHover(game, 0, {}, kNoImage);
      return;
    }
    CommonHover(game, b->region, game.ui.regions.MessageRects[static_cast<size_t>(b->region)], b->image);
  });
}

void m_MouseDown_frmMessageBox(Game& game, int32_t) {
  Guard(game.log, "m_MouseDown_frmMessageBox", [&] {
    const BoxButton* b = ButtonAt(game, PointerX(game), PointerY(game));
    // A press off every button still records region 0, so a later release on a button does not
    // count as a click.
    CommonPress(game, b ? b->region : 0, b ? b->image : kNoImage);
  });
}

void m_MouseUp_frmMessageBox(Game& game, int32_t) {
  Guard(game.log, "m_MouseUp_frmMessageBox", [&] {
    SetButtonImage(game, kImageMenu, kButtonHidden);
    const BoxButton* b = ButtonAt(game, PointerX(game), PointerY(game));
    if (!b) {
      HighlightReset(game);
      return;
    }
    // Only a release on the button the press began on answers the box. Pressing Yes and releasing
    // on No leaves the result None, and the loop keeps running.
    if (game.res.HighlightSprite.Region_MouseDown == b->region) game.ui.box.MessageResult = b->result;
  });
}

// Draw order puts the lit image under the button sprites and the text over everything.
void DrawMessageBox(Game& game) {
  Resources& r = game.res;
  RenderDevice& device = *game.platform.render;
  Render(r.MessageBoxPanel, device, game.log);
  if (r.HighlightSprite.Active) RenderButtonImage(game);
  for (const BoxButton& b : ButtonsOf(game.ui.box.MessageBoxType))
    Render(r.MessageButtons[static_cast<size_t>(b.sprite)], device, game.log);
  DrawBitMapText(game, game.ui.box.MessageText, kTextX, kTextY, kAlignCenter, kTextColor, kWrap);
}

}  // namespace flumox
