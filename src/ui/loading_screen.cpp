// SPDX-License-Identifier: GPL-3.0-or-later
// Green blocks along the bottom of the splash picture, one more every few loading steps.
#include "ui/loading_screen.h"

#include "core/guard.h"
#include "gfx/bar_blocks.h"
#include "gfx/sprite_render.h"
#include "state/game.h"

namespace flumox {
namespace {

constexpr int32_t kFirstBlockX = 382;
constexpr int32_t kBlockY = 438;
constexpr int32_t kLoadingBlockColor = 0x00FF00;

}  // namespace

void DrawLoadingProgress(Game& game, double fraction) {
  Guard(game.log, "DrawLoadingProgress", [&] {
    cSprite& s = game.res.ProgressBlockSprite;
    const int32_t blocks = BarBlocks(fraction);
    for (int32_t k = 0; k < blocks; ++k) {
      s.LocationX = kFirstBlockX + kBarBlockSpacing * k;
      s.LocationY = kBlockY;
      s.FrameCurrent = 0;
      s.Color = kLoadingBlockColor;
      s.SetVertexes(game.log);
      Render(s, *game.platform.render, game.log);
    }
  });
}

}  // namespace flumox
