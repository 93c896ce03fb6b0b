// SPDX-License-Identifier: GPL-3.0-or-later
// Seeds from the clock for the random numbers, kept by a recorded game and given back by its playback.
#include "board/clock_seed.h"

#include "state/game.h"

namespace flumox {

uint32_t ClockSeed(Game& game, bool mixFixedSeed) {
  ReplaySession& r = game.replay;
  if (r.playing) {
    if (r.nextSeed < r.replay.seeds.size()) return r.replay.seeds[r.nextSeed++];
    r.ranOutOfSeeds = true;
    return 0;
  }
  Clock& clock = *game.platform.clock;
  uint32_t seed = static_cast<uint32_t>(clock.WallTime()) ^ static_cast<uint32_t>(clock.Counter());
  if (mixFixedSeed && game.fixedSeed) seed ^= *game.fixedSeed;
  if (r.recording) r.replay.seeds.push_back(seed);
  return seed;
}

}  // namespace flumox
