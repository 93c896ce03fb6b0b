// SPDX-License-Identifier: GPL-3.0-or-later
// Each fixed sprite's sheet, size, place and first frame.
#include "gfx/fixed_sprites.h"

#include "core/guard.h"
#include "gfx/select_card.h"
#include "state/game.h"

namespace flumox {
namespace {

constexpr int32_t kPanelX = 282;  // round(BoardCenterX - 128)
constexpr int32_t kPanelY = 98;   // round(BoardCenterY - 128)
constexpr int32_t kLowPanelY = 162;  // round(BoardCenterY - 64)
constexpr int32_t kPanelSize = 256;
// The bomb marker is clipped to this rectangle in InitArrowSprites.
constexpr Rect kGridClipRect{266, 84, 556, 374};
constexpr int32_t kBackdropWidth = 423;
constexpr int32_t kBackdropHeight = 422;
constexpr int32_t kFirstBackdrop = 1;  // the backdrop number rides in the sprite's Index
constexpr float kWarningGlowSpeed = 0.3f;
constexpr float kCheckArrowSpeed = 0.15f;
constexpr int32_t kSelectCellSize = 128;
// The banner slides at the same speed, 16, as the select-game tiles.
constexpr float kSelectSlideSpeed = 16;

// The defaults describe one 256-pixel frame at 0,0 on frame 0, inactive and unclipped, so each
// call names only what differs. Designated initializers must keep the fields in their declared
// order.
struct SheetPlacement {
  TextureSlot texture;
  int32_t perRow = 1;
  int32_t total = 1;
  int32_t rows = 0;  // for a sheet whose cells are not square: its rows of frames
  float width = kPanelSize, height = kPanelSize;
  int32_t x = 0, y = 0;
  float frame = 0;
  bool active = false;
  bool clip = false;
};

// Make sets every field from the placement and rebuilds the vertexes last, so a field changed
// after Make shows only after another SetVertexes.
void Make(Game& game, cSprite& s, const SheetPlacement& place) {
  s = cSprite{};
  s.Init(game.res.Textures[place.texture], game.app.BoardRect);
  s.FramesPerRow = place.perRow;
  s.FramesTotal = place.total;
  s.AnimDimensions = 1.0f / static_cast<float>(place.perRow);
  // Leaving rows at 0 keeps the fresh sprite's vertical frame size.
  if (place.rows > 0) s.AnimDimensionsY = 1.0f / static_cast<float>(place.rows);
  s.Width = place.width;
  s.Height = place.height;
  s.LocationX = place.x;
  s.LocationY = place.y;
  // The start position is also the placement; BuildSelectGame overwrites it for the tiles.
  s.StartX = static_cast<float>(place.x);
  s.StartY = static_cast<float>(place.y);
  s.FrameCurrent = place.frame;
  s.Active = place.active;
  s.Clip = place.clip;
  s.RHW = 1;
  s.ScaleSize = 1;
  s.Color = 0xFFFFFF;
  s.SetVertexes(game.log);
}

}  // namespace

void InitPanelSprites(Game& game) {
  Resources& r = game.res;
  // The screen panels share one corner, show frame 1 and start inactive.
  Make(game, r.StartupPanel, {.texture = kTextureStartupPanel, .x = kPanelX, .y = kPanelY, .frame = 1});
  Make(game, r.StartupOverlay, {.texture = kTextureStartupOverlay, .x = kPanelX, .y = kPanelY, .frame = 1});
  Make(game, r.MeterBack, {.texture = kTextureProgressBack, .x = 281, .y = 218, .frame = 1, .active = true});
  Make(game, r.OptionsPanel, {.texture = kTextureOptionsPanel, .x = kPanelX, .y = kPanelY, .frame = 1});
  Make(game, r.OptionsOverlay, {.texture = kTextureOptionsOverlay, .x = kPanelX, .y = kPanelY, .frame = 1});
  Make(game, r.MenuBarOverlay, {.texture = kTextureMenuBarOverlay, .x = 0, .y = 224, .frame = 2, .active = true});
  Make(game, r.MainOverlay, {.texture = kTextureMainOverlay, .x = 1, .y = 115, .active = true});
  Make(game, r.MainTitle, {.texture = kTextureMainTitle, .x = 0, .y = 10, .active = true});
  // Knobs are numbered from 1, so index 0 is not set here; each knob starts at 300,300 in a
  // 32-pixel cell.
  for (int32_t k = 1; k <= kSliderKnobCount; ++k)
    Make(game, r.SliderKnobs[k], {.texture = kTextureSlider, .width = 32, .height = 32, .x = 300, .y = 300});
  Make(game, r.PlayersPanel, {.texture = kTexturePlayersPanel, .x = kPanelX, .y = kPanelY, .frame = 1});
  Make(game, r.PlayersOverlay, {.texture = kTexturePlayersOverlay, .x = kPanelX, .y = kPanelY, .frame = 1});
  Make(game, r.NewPlayerPanel, {.texture = kTextureNewPlayerPanel, .x = kPanelX, .y = kLowPanelY, .frame = 1});
  Make(game, r.NewPlayerOverlay, {.texture = kTextureNewPlayerOverlay, .x = kPanelX, .y = kLowPanelY, .frame = 1});
  Make(game, r.MessageBoxPanel, {.texture = kTextureMessageBox, .x = kPanelX, .y = kLowPanelY, .frame = 1});
  // Button i shows frame i of the 2-by-2 sheet and sits at 0,0 until it is placed.
  for (int32_t i = 0; i < kMessageButtonCount; ++i)
    Make(game, r.MessageButtons[i],
         {.texture = kTextureMessageButtons, .perRow = 2, .total = 4, .width = 128, .height = 128, .frame = static_cast<float>(i)});
  // The highlight and the selection share one sheet, on frames 0 and 2.
  Make(game, r.HighlightSprite,
       {.texture = kTextureHighlights, .perRow = 4, .total = 16, .width = 64, .height = 64, .x = kPanelX, .y = kPanelY});
  Make(game, r.SelectionSprite,
       {.texture = kTextureHighlights, .perRow = 4, .total = 16, .width = 64, .height = 64, .x = kPanelX, .y = kPanelY, .frame = 2});
  Make(game, r.WarningGlow, {.texture = kTextureWarningGlow, .perRow = 4, .total = 8, .width = 64, .height = 64, .frame = 1});
  // The glow loops over all eight frames, 0 to 7.
  r.WarningGlow.StartFrame = 0;
  r.WarningGlow.EndFrame = 7;
  r.WarningGlow.SetAnimSpeed(kWarningGlowSpeed);
  Make(game, r.HighScoreOverlaySprite, {.texture = kTextureHighScoreOverlay, .x = kPanelX, .y = 25, .frame = 1});
  Make(game, r.HelpOverlaySprite, {.texture = kTextureHelpOverlay, .x = kPanelX, .y = 25, .frame = 1});
  Make(game, r.GameTextSprite, {.texture = kTextureGameText, .perRow = 4, .total = 16, .width = 64, .height = 64, .active = true});
  // The 128-by-32 cells are not square: two per row over four rows make the eight frames, so each
  // frame is a quarter of the sheet's height.
  Make(game, r.WatchButtonSprite,
       {.texture = kTextureWatchButtons, .perRow = 2, .total = 8, .rows = 4, .width = 128, .height = 32, .active = true});
  // Only the frame differs from the defaults, leaving one 256-pixel frame at 0,0.
  Make(game, r.ButtonImageSprite, {.texture = kTextureButtonImage, .frame = 1});
  Make(game, r.GetReadyLeft, {.texture = kTextureGetReadyLeft, .x = 205, .y = 126, .frame = 1});
  Make(game, r.GetReadyRight, {.texture = kTextureGetReadyRight, .x = 459, .y = 126, .frame = 1});
}

void InitCheckSprite(Game& game) {
  Make(game, game.res.CheckSprite, {.texture = kTextureChecks, .perRow = 2, .total = 2, .width = 32, .height = 32, .active = true});
  game.res.CheckSprite.SetAnimSpeed(kCheckArrowSpeed);
}

void InitArrowSprites(Game& game) {
  Resources& r = game.res;
  Make(game, r.TutorialArrow, {.texture = kTextureArrows, .perRow = 2, .total = 4, .width = 64, .height = 64, .active = true});
  r.TutorialArrow.SetAnimSpeed(kCheckArrowSpeed);
  Make(game, r.BombMarker, {.texture = kTextureBombMarker, .width = 128, .height = 128, .active = true, .clip = true});
  // FramesPerColumn and the clip rectangle are set after Make has built the vertexes, so the
  // vertexes are rebuilt below.
  r.BombMarker.FramesPerColumn = 1;
  r.BombMarker.SetClipRect(kGridClipRect);
  r.BombMarker.SetVertexes(game.log);
}

void InitGameOverSprite(Game& game) {
  // The game-over panel sits 22 pixels below the low panels, at y 184.
  Make(game, game.res.GameOverSprite, {.texture = kTextureGameOver, .x = kPanelX, .y = kLowPanelY + 22, .frame = 1});
}

void InitPointerSprites(Game& game) {
  Make(game, game.res.PointerSprite, {.texture = kTexturePointer, .width = 32, .height = 32, .frame = 1, .active = true});
}

void InitProgressSprite(Game& game) {
  Make(game, game.res.ProgressBlockSprite,
       {.texture = kTextureProgress, .perRow = 2, .total = 4, .width = 32, .height = 32, .active = true});
}

void InitBackGround(Game& game) {
  Guard(game.log, "InitBackGround", [&] {
    Resources& r = game.res;
    Make(game, r.Background, {.texture = kTextureBackground, .width = kScreenWidth, .height = kScreenHeight, .active = true});
    Make(game, r.BoardBackdrop,
         {.texture = kTextureBackdrop1, .width = kBackdropWidth, .height = kBackdropHeight, .x = kBoardRect.left,
          .y = kBoardRect.top, .active = true});
    // The backdrop number is stored as text, "1".
    r.BoardBackdrop.Index = std::to_string(kFirstBackdrop);
  });
}

void BuildSelectGame(Game& game) {
  Resources& r = game.res;
  // Top-left corners of the nine cells; cell 9 sits one pixel above cells 7 and 8.
  constexpr std::array<std::pair<int32_t, int32_t>, kSelectGameCellCount + 1> kCells{{
      {0, 0}, {355, 184}, {435, 184}, {512, 184}, {355, 310}, {435, 310}, {512, 310},
      {355, 57}, {435, 57}, {512, 56}}};
  // Cell i spans 128 pixels right and down from its corner. Entry 0 of these tables is a
  // placeholder, because the cells run from 1 to kSelectGameCellCount.
  for (int32_t i = 1; i <= kSelectGameCellCount; ++i)
    r.SelectGameRects[i] = {kCells[i].first, kCells[i].second, kCells[i].first + kSelectCellSize,
                            kCells[i].second + kSelectCellSize};
  // The card drawn in a cell reacts all over, and nothing else of the cell does.
  for (int32_t i = 1; i <= kSelectGameCellCount; ++i) {
    const Rect& c = r.SelectGameRects[i];
    // The card's rectangle, offset by the cell's corner, is the region that reacts.
    r.SelectGameRegions[i] = {c.left + kSelectCardLeft, c.top + kSelectCardTop, c.left + kSelectCardLeft + kSelectCardWidth,
                              c.top + kSelectCardTop + kSelectCardHeight};
  }

  struct TileStart {
    int32_t x, y;
    float vx, vy;
    int32_t frame;
  };
  // Each tile starts away from its cell, with speed 16 along one axis; its frame is 1, 2 or 3
  // according to its column.
  constexpr std::array<TileStart, kSelectGameCellCount + 1> kStarts{{{0, 0, 0, 0, 0},
                                                                     {71, 184, 16, 0, 1},
                                                                     {435, -114, 0, 16, 2},
                                                                     {622, 184, 16, 0, 3},
                                                                     {71, 310, 16, 0, 1},
                                                                     {435, 438, 0, 16, 2},
                                                                     {622, 310, 16, 0, 3},
                                                                     {71, 57, 16, 0, 1},
                                                                     {435, -114, 0, 16, 2},
                                                                     {622, 56, 16, 0, 3}}};
  for (int32_t i = 1; i <= kSelectGameCellCount; ++i) {
    cSprite& s = r.SelectGameCells[i];
    const TileStart& t = kStarts[i];
    Make(game, s, {.texture = kTextureDifficulty, .perRow = 2, .total = 4, .width = kSelectCellSize, .height = kSelectCellSize,
                   .x = t.x, .y = t.y, .frame = static_cast<float>(t.frame)});
    // This overwrites the launch point Make stored, so StartX and StartY hold the cell's resting
    // corner; it must come after Make.
    s.StartX = static_cast<float>(r.SelectGameRects[i].left);
    s.StartY = static_cast<float>(r.SelectGameRects[i].top);
    s.SetVelocityX(t.vx);
    s.SetVelocityY(t.vy);
    s.Launching = true;
  }
  struct TitleStart {
    TextureSlot texture;
    int32_t x, y;
    float vx;
    int32_t frame;
  };
  constexpr TitleStart kTitles[] = {{kTextureTitles1, 215, 221, -1, 0}, {kTextureTitles2, 212, 345, 1, 1}, {kTextureTitles3, 215, 90, 1, 2}};
  // The titles keep their launch point as their start, unlike the tiles, and drift at speed 1.
  for (int32_t i = 0; i < 3; ++i) {
    cSprite& s = r.SelectGameTitles[i];
    const TitleStart& t = kTitles[i];
    Make(game, s, {.texture = t.texture, .perRow = 2, .total = 4, .width = kSelectCellSize,
                   .height = kSelectCellSize, .x = t.x, .y = t.y, .frame = static_cast<float>(t.frame)});
    s.SetVelocityX(t.vx);
    s.Launching = true;
  }
  // The banner starts inactive on frame 0.
  Make(game, r.SelectGameBanner, {.texture = kTextureSelectGame, .x = kPanelX, .y = 25});
  r.SelectGameBanner.SetVelocityX(kSelectSlideSpeed);
  r.SelectGameBanner.Launching = true;
  // The flag is active from the start and drifts at speed 1.
  Make(game, r.SelectGameFlag, {.texture = kTextureFlag, .x = 198, .y = 226, .active = true});
  r.SelectGameFlag.SetVelocityX(1);
  r.SelectGameFlag.Launching = true;
}

}  // namespace flumox
