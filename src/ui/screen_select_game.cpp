// SPDX-License-Identifier: GPL-3.0-or-later
// The game-select screen's handlers and drawing.
#include "ui/screen_select_game.h"

#include <cmath>

#include "gfx/sprite_render.h"
#include "state/game.h"
#include "core/guard.h"
#include "flow/game_reset.h"
#include "flow/records.h"
#include "gfx/fixed_sprites.h"
#include "ui/highlight.h"
#include "ui/key_navigation.h"
#include "ui/mouse_input.h"
#include "ui/pointer_position.h"
#include "ui/regions.h"
#include "ui/saved_game_offers.h"
#include "ui/screen_game.h"
#include "ui/screen_startup.h"
#include "ui/screens.h"

namespace flumox {
namespace {

// Cells 1 to 9 index SelectGameCells, SelectGameRegions and kSlides; index 0 is unused.
constexpr int32_t kFirstCell = 1, kLastCell = 9;
constexpr int32_t kCellsPerRow = 3;
// A pressed cell moves this many pixels right and down until the release restores it.
constexpr int32_t kPressedShift = 5;
constexpr int32_t kFlagX = 198;
// Each flag's y and colour; a single flag sprite is drawn at all three.
constexpr std::array<std::pair<int32_t, int32_t>, 3> kFlags{{{58, 0x00FF00}, {185, 0xFFFF00}, {310, 0xFF0000}}};
// A title turns back once it is this many pixels from its start.
constexpr float kTitleSway = 10;
constexpr float kCellSlideStep = 16;

// Which way each cell slides in: +1/-1 on x or y.
struct Slide {
  int32_t dx, dy;
};
// Entry k is cell k's direction of travel. Only one axis moves: x when dx is non-zero, otherwise
// y.
constexpr std::array<Slide, 10> kSlides{{{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {1, 0}, {0, -1}, {-1, 0}, {1, 0}, {0, 1}, {-1, 0}}};

int32_t RegionAt(const Game& game, int32_t x, int32_t y) {
  int32_t r = LastRegionAt(game.res.SelectGameRegions, kFirstCell, kLastCell, x, y);
  const int32_t b = LastRegionAt(game.ui.regions.MenuBarRects, kMenuBarMenu, kMenuBarExit, x, y);
  // A menu bar button under the pointer wins over a cell.
  return b != 0 ? b : r;  // a button wins over a cell
}

void ChooseCell(Game& game, int32_t k) {
  // Cells run row by row, one mode per row and one difficulty per column; k = 6 gives mode 1,
  // difficulty 3. When OfferResume returns true, nothing is saved and no game starts here.
  game.app.GameMode = static_cast<GameModeId>((k - 1) / kCellsPerRow);
  game.app.Difficulty = static_cast<int16_t>((k - 1) % kCellsPerRow + 1);
  if (OfferResume(game)) return;
  game.stores.GameData.SaveSetting(kOptionsSection, "Difficulty", Value::Integer(game.app.Difficulty));
  game.stores.GameData.SaveSetting(kOptionsSection, "Mode", Value::Integer(game.app.GameMode));
  BeginGameRecord(game);
  Game_Reset(game);
  SetActiveInterface(game, ifGetReady);
}

// Puts each cell back on the plain texture at its start place, undoing a press. A cell still
// sliding is also placed at rest, so its next SlideCell ends the slide.
void RestoreSelectGameCells(Game& game) {
  for (int32_t k = kFirstCell; k <= kLastCell; ++k) {
    cSprite& cell = game.res.SelectGameCells[static_cast<size_t>(k)];
    cell.SetTexture(game.res.Textures[kTextureDifficulty]);
    cell.LocationX = static_cast<int32_t>(cell.StartX);
    cell.LocationY = static_cast<int32_t>(cell.StartY);
    cell.SetVertexes(game.log);
  }
}

int32_t CellAt(const Game& game, int32_t x, int32_t y) {
  return LastRegionAt(game.res.SelectGameRegions, kFirstCell, kLastCell, x, y);
}

void LightCell(Game& game, int32_t k) {
  cSprite& cell = game.res.SelectGameCells[static_cast<size_t>(k)];
  cell.SetTexture(game.res.Textures[kTextureDifficultyHighlight]);
  cell.SetVertexes(game.log);
}

// The callbacks HoverMenuBar uses to hit-test, light and restore the cells.
constexpr HoverCells kCells{CellAt, LightCell, RestoreSelectGameCells};

void EnterSelectGame(Game& game) {
  BuildSelectGame(game);
  game.state.TitleBobY = 0;
}

void m_MouseMove_SelectGame(Game& game, int32_t x, int32_t y) {
  Guard(game.log, "m_MouseMove_Game", [&] { HoverMenuBar(game, x, y, &kCells); });
}

KeyTargets SelectGameTargets(const Game& game) {
  KeyTargets s;
  for (int32_t k = kFirstCell; k <= kLastCell; ++k) s.targets.push_back(KeyButton(game.res.SelectGameRegions[static_cast<size_t>(k)]));
  AddMenuBar(s);
  return s;
}

// The vertexes are rebuilt before each draw because places and colours change between frames.
void Draw(Game& game, cSprite& s) {
  s.SetVertexes(game.log);
  Render(s, *game.platform.render, game.log);
}

void SlideCell(Game& game, int32_t k) {
  cSprite& cell = game.res.SelectGameCells[static_cast<size_t>(k)];
  if (!cell.Launching) return;
  const Slide& slide = kSlides[static_cast<size_t>(k)];
  // 16 pixels per update at TimeScale 1, scaled and rounded.
  const auto step = static_cast<int32_t>(std::nearbyint(kCellSlideStep * game.clock.TimeScale));
  if (slide.dx != 0) {
    const auto rest = static_cast<int32_t>(cell.StartX);
    // short_ stays true until the cell reaches or passes its rest place in its direction of
    // travel; then the cell snaps there and stops launching.
    const bool short_ = slide.dx > 0 ? cell.LocationX < rest : cell.LocationX > rest;
    if (short_) {
      cell.LocationX += slide.dx * step;
    } else {
      cell.LocationX = rest;
      cell.Launching = false;
    }
  } else {
    const auto rest = static_cast<int32_t>(cell.StartY);
    const bool short_ = slide.dy > 0 ? cell.LocationY < rest : cell.LocationY > rest;
    if (short_) {
      cell.LocationY += slide.dy * step;
    } else {
      cell.LocationY = rest;
      cell.Launching = false;
    }
  }
}

}  // namespace

void m_MouseDown_SelectGame(Game& game, int32_t button) {
  Guard(game.log, "m_MouseDown_SelectGame", [&] {
    const int32_t r = RegionAt(game, PointerX(game), PointerY(game));
    if (r >= kFirstCell && r <= kLastCell) {
      cSprite& cell = game.res.SelectGameCells[static_cast<size_t>(r)];
      cell.SetTexture(game.res.Textures[kTextureDifficultyHighlight]);
      cell.LocationX += kPressedShift;
      cell.LocationY += kPressedShift;
      cell.SetVertexes(game.log);
    } else if (r != 0) {
      // A menu bar button's image index is its offset from kMenuBarMenu.
      SetButtonImage(game, r - kMenuBarMenu, kButtonPressed);
    }
    cSprite& h = game.res.HighlightSprite;
    if (h.Region_HighLight >= kMenuBarMenu) h.FrameCurrent = 1;
    // The pressed region, 0 when none, is what the release compares against.
    h.Region_MouseDown = r;
  });
}

void m_MouseUp_SelectGame(Game& game, int32_t button) {
  Guard(game.log, "m_MouseUp_SelectGame", [&] {
    // Cells are restored before hit-testing, so no release leaves a cell shifted or lit.
    RestoreSelectGameCells(game);
    const int32_t x = PointerX(game), y = PointerY(game);
    const int32_t d = game.res.HighlightSprite.Region_MouseDown;
    for (int32_t k = kFirstCell; k <= kLastCell; ++k) {
      if (!Inside(game.res.SelectGameRegions[static_cast<size_t>(k)], x, y)) continue;
      // A release over any cell ends here, whatever the button; only a release on the pressed cell
      // chooses it.
      if (d == k) ChooseCell(game, k);
      return;
    }
    // The menu bar answers only the left button.
    if (button != LeftButton(game)) return;
    const RegionTables& t = game.ui.regions;
    if (Inside(t.MenuBarRects[kMenuBarMenu], x, y)) {
      if (d == kMenuBarMenu) MenuAction(game);
    } else if (Inside(t.MenuBarRects[kMenuBarOptions], x, y)) {
      if (d != kMenuBarOptions) return;
      // Play is suspended before Options or Exit runs.
      SuspendPlay(game);
      EnterOptions(game, false, false, false);
    } else if (Inside(t.MenuBarRects[kMenuBarExit], x, y)) {
      if (d != kMenuBarExit) return;
      SuspendPlay(game);
      ExitGame(game);
    } else {
      HighlightReset(game);
    }
  });
}

void RenderSelectGame(Game& game) {
  Resources& r = game.res;
  RenderDevice& device = *game.platform.render;
  // The highlight is drawn first, under everything. On a menu bar button (a region above the
  // cells), the button image replaces the highlight sprite.
  if (r.HighlightSprite.Active) {
    if (r.HighlightSprite.Region_HighLight > kLastCell)
      RenderButtonImage(game);
    else
      Render(r.HighlightSprite, device, game.log);
  }
  Draw(game, r.SelectGameBanner);
  for (const auto& [y, color] : kFlags) {
    r.SelectGameFlag.LocationX = kFlagX;
    r.SelectGameFlag.LocationY = y;
    r.SelectGameFlag.Color = color;
    Draw(game, r.SelectGameFlag);
  }
  for (cSprite& title : r.SelectGameTitles) Draw(game, title);
  for (int32_t k = kFirstCell; k <= kLastCell; ++k) Draw(game, r.SelectGameCells[static_cast<size_t>(k)]);
}

void UpdateSelectGame(Game& game) {
  for (cSprite& title : game.res.SelectGameTitles) {
    // Titles drift by their velocity and reverse once they are kTitleSway pixels to either side of
    // their start.
    title.LocationX = static_cast<int32_t>(std::nearbyint(title.LocationX + title.VelocityX()));
    if (title.LocationX <= title.StartX - kTitleSway || title.LocationX >= title.StartX + kTitleSway)
      title.SetVelocityX(-title.VelocityX());
  }
  // Every cell steps on each update; SlideCell skips cells that have finished launching.
  for (int32_t k = kFirstCell; k <= kLastCell; ++k) SlideCell(game, k);
}

const ScreenRow kSelectGameScreen{
    .id = ifSelectGame,
    .enter = EnterSelectGame,
    .update = UpdateSelectGame,
    .draw = RenderSelectGame,
    .move = m_MouseMove_SelectGame,
    .down = m_MouseDown_SelectGame,
    .up = m_MouseUp_SelectGame,
    .targets = SelectGameTargets,
    .movesOnItsOwn = true,
    .hidesBoard = true,
};

}  // namespace flumox
