// SPDX-License-Identifier: GPL-3.0-or-later
// Labels beside and under the board: what is being played, at which difficulty and level.
#include "ui/status_labels.h"

#include <array>
#include <string>

#include "gfx/sprite_render.h"
#include "state/game.h"
#include "core/guard.h"
#include "gfx/bitmap_text.h"
#include "ui/region_tables.h"

namespace flumox {
namespace {

constexpr int32_t kGreen = 0x00FF00;

// Indexed by GameMode.
constexpr std::array<const char*, 3> kModeNames{"Puzzle", "Frantic", "Arcade"};
// The mode name sits 5 right of its box's centre, one pixel below its top.
constexpr int32_t kModeNameDx = 5;
constexpr int32_t kModeNameDy = 1;

// The labels' 64-pixel cells stand this far above the board's bottom edge.
constexpr int32_t kLabelRise = 35;
constexpr int16_t kLevelCaptionFrame = 3;
constexpr int32_t kLevelCaptionX = 571;
constexpr int32_t kLevelNumberX = 586;
constexpr int32_t kLevelNumberY = 417;

// Indexed by Difficulty - 1. The label's frame and its x in either corner (Medium is wider);
// Frantic's shown level counts from the difficulty's first level.
struct DifficultyLabel {
  int16_t frame;
  int32_t leftX;
  int32_t rightX;
  int16_t franticFirstLevel;
};
constexpr std::array<DifficultyLabel, 3> kDifficultyLabels{{
    {0, 215, 569, 0},
    {1, 207, 561, 2},
    {2, 215, 569, 4},
}};

void DrawLabel(Game& game, int16_t frame, int32_t x) {
  cSprite& label = game.res.GameTextSprite;
  label.FrameCurrent = frame;
  label.LocationX = x;
  label.LocationY = game.app.BoardRect.bottom - kLabelRise;
  label.SetVertexes(game.log);
  Render(label, *game.platform.render, game.log);
}

void DrawModeName(Game& game) {
  const int16_t mode = game.app.GameMode;
  if (mode < 0 || mode >= static_cast<int16_t>(kModeNames.size())) return;
  const Rect& box = kMenuBarRects[kMenuBarModeName];
  DrawBMTextLarge(game, kModeNames[static_cast<size_t>(mode)], box.left + box.Width() / 2 + kModeNameDx,
                  box.top + kModeNameDy, kAlignCenter, kGreen, 0);
}

void DrawCornerLabels(Game& game) {
  const int16_t d = game.app.Difficulty;
  if (d < 1 || d > static_cast<int16_t>(kDifficultyLabels.size())) return;
  const DifficultyLabel& label = kDifficultyLabels[static_cast<size_t>(d - 1)];
  DrawLabel(game, label.frame, label.leftX);
  const GameState& s = game.state;
  switch (game.app.GameMode) {
    case kModeArcade:
      DrawLabel(game, kLevelCaptionFrame, kLevelCaptionX);
      DrawBitMapText(game, std::to_string(s.ArcadeLevel), kLevelNumberX, kLevelNumberY, kAlignCenter, kGreen);
      break;
    case kModeFrantic:
      DrawLabel(game, kLevelCaptionFrame, kLevelCaptionX);
      DrawBitMapText(game, std::to_string(s.FranticLevel - label.franticFirstLevel), kLevelNumberX, kLevelNumberY,
                     kAlignLeft, kGreen);
      break;
    case kModePuzzle:
      DrawLabel(game, label.frame, label.rightX);
      break;
    default:
      break;
  }
}

}  // namespace

void RenderStatusLabels(Game& game) {
  Guard(game.log, "RenderStatusLabels", [&] {
    DrawModeName(game);
    if (game.screen.GameRunning && !game.state.ScriptedPlay) DrawCornerLabels(game);
  });
}

}  // namespace flumox
