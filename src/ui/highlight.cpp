// SPDX-License-Identifier: GPL-3.0-or-later
// One hover/press/release pattern for every screen, so buttons feel the same everywhere.
#include "ui/highlight.h"

#include "gfx/sprite_render.h"
#include "state/game.h"
#include "audio/sound_slots.h"
#include "core/guard.h"
#include "ui/regions.h"

namespace flumox {
namespace {

// Sets up a single shared ButtonImageSprite to show one button image, and tints it white when
// hovered or yellow when pressed. The image is either a whole 256-pixel picture at a fixed place
// chosen by its index range, or one frame of a two-per-row message sheet laid over that message
// button. CommonHover and CommonPress move HighlightSprite over a region and record which region
// is hovered and which was pressed. DrawLitButton draws the image only while HighlightSprite is
// active.
constexpr int32_t kImageSize = 256;
constexpr int32_t kMenuBarImageX = 0, kMenuBarImageY = 224;
constexpr int32_t kFirstMessageImage = kImageMessageOk;
constexpr int32_t kLastImage = kImageMessageDelete;
constexpr int32_t kMessageSheetPerRow = 2;
constexpr int32_t kMessageSheetFrames = 4;
constexpr int32_t kHoveredColor = 0xFFFFFF;
constexpr int32_t kPressedColor = 0xFFFF00;
constexpr float kHoveredFrame = 0;
constexpr float kPressedFrame = 1;

struct ImagePlace {
  int32_t x, y;
};

// Indices up to kImageExit sit on the menu bar at (0, 224), those up to kImagePlayersOk at the
// panel rest place, and the rest at the low panel rest place. SetButtonImage only calls this for
// indices below the first message image.
ImagePlace PlaceOf(int32_t index) {
  if (index <= kImageExit) return {kMenuBarImageX, kMenuBarImageY};
  if (index <= kImagePlayersOk) return {kPanelRestX, kPanelRestY};
  return {kPanelRestX, kLowPanelRestY};
}

}  // namespace

void SetButtonImage(Game& game, int32_t index, int16_t state) {
  Guard(game.log, "SetButtonImage", [&] {
    // An out-of-range index leaves the sprite as it was, ButtonState included.
    if (index < 0 || index > kLastImage) return;
    cSprite& s = game.res.ButtonImageSprite;
    const TextureId texture = game.res.HighlightTextures[static_cast<size_t>(index)];
    s.Init(texture, game.app.BoardRect);
    if (index < kFirstMessageImage) {
      const ImagePlace at = PlaceOf(index);
      s.FramesPerRow = 1;
      s.FramesTotal = 1;
      s.AnimDimensions = s.AnimDimensionsY = 1;
      s.FrameCurrent = 0;
      s.Width = s.Height = kImageSize;
      s.LocationX = at.x;
      s.LocationY = at.y;
    } else {
      // Message images count from kImageMessageOk. kImageMessageNo (17) takes MessageButtons[2]
      // and frame 2, the first cell of the sheet's second row, since each frame spans half the
      // texture in each direction.
      const cSprite& button = game.res.MessageButtons[static_cast<size_t>(index - kFirstMessageImage)];
      s.FramesPerRow = kMessageSheetPerRow;
      s.FramesTotal = kMessageSheetFrames;
      s.AnimDimensions = s.AnimDimensionsY = 1.0f / kMessageSheetPerRow;
      s.FrameCurrent = static_cast<float>(index - kFirstMessageImage);
      s.Width = button.Width;
      s.Height = button.Height;
      s.LocationX = button.LocationX;
      s.LocationY = button.LocationY;
    }
    s.ButtonState = state;
  });
}

void RenderButtonImage(Game& game) {
  cSprite& s = game.res.ButtonImageSprite;
  // Hidden, or any other state, draws nothing.
  if (s.ButtonState != kButtonHovered && s.ButtonState != kButtonPressed) return;
  s.Color = s.ButtonState == kButtonHovered ? kHoveredColor : kPressedColor;
  s.Active = true;
  s.SetVertexes(game.log);
  Render(s, *game.platform.render, game.log);
}

void DrawLitButton(Game& game) {
  if (game.res.HighlightSprite.Active) RenderButtonImage(game);
}

void HighlightOut(Game& game) {
  cSprite& h = game.res.HighlightSprite;
  h.Active = false;
  h.FrameCurrent = kHoveredFrame;
  h.Region_HighLight = 0;
}

void HighlightReset(Game& game) {
  HighlightOut(game);
  game.res.HighlightSprite.Region_MouseDown = 0;
}

void CommonHover(Game& game, int32_t r, const Rect& rect, int32_t image, int32_t inset) {
  cSprite& h = game.res.HighlightSprite;
  if (r == 0) {
    HighlightOut(game);
    return;
  }
  // A press held on a different region is dropped, so the new region shows the hovered look.
  if (h.Active && h.FrameCurrent == kPressedFrame) {
    if (h.Region_HighLight == r) return;  // a held button keeps its pressed look
    HighlightOut(game);
  }
  if (image != kNoImage) SetButtonImage(game, image, kButtonHovered);
  // The inset trims every side. A rect 100 wide with inset 4 gives x = left + 4 and width 92.
  h.LocationX = rect.left + inset;
  h.LocationY = rect.top + inset;
  h.Width = static_cast<float>(rect.Width() - 2 * inset);
  h.Height = static_cast<float>(rect.Height() - 2 * inset);
  h.FrameCurrent = kHoveredFrame;
  // The beep sounds only on entering a new region, so hovering the same region every frame stays
  // silent.
  if (h.Region_HighLight != r) PlaySound(game.sounds, kSlotBeep);
  h.Region_HighLight = r;
  h.Active = true;
  h.SetVertexes(game.log);
}

void CommonPress(Game& game, int32_t r, int32_t image) {
  cSprite& h = game.res.HighlightSprite;
  // With r 0 no image is set, but the pressed frame is still shown and 0 is stored as the
  // mouse-down region.
  if (r != 0 && image != kNoImage) SetButtonImage(game, image, kButtonPressed);
  h.FrameCurrent = kPressedFrame;
  h.Region_MouseDown = r;
  h.SetVertexes(game.log);
}

}  // namespace flumox
