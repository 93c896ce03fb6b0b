// SPDX-License-Identifier: GPL-3.0-or-later
// Level colours: distinct random colours keyed by their number; clock seeding.
#include "flow/level_colors.h"

#include "board/clock_seed.h"
#include "board/tile_model.h"
#include "state/game.h"

namespace flumox {

void PickLevelColors(Game& game, int32_t n) {
  KeyedCollection<int16_t>& colors = game.board.ActiveColors;
  colors = {};
  if (n > kLastColor - kFirstColor + 1) Raise(kErrInvalidCall);
  while (colors.Count() < n) {
    const int16_t color = RandomInt(game.random, kFirstColor, kLastColor);
    AddToUniqueCollection(colors, color, ColorKey(color));
  }
}

void ReseedFromClock(Game& game) {
  game.random.Seed(ClockSeed(game, true));
}

}  // namespace flumox
