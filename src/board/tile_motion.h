// SPDX-License-Identifier: GPL-3.0-or-later
// The per-frame tile pass: falling, growing, animating and travelling pieces, pushes and stops.
#pragma once

#include <cstdint>
#include <string>

namespace flumox {

struct Game;

// What one pass has found so far; the power-up branches read and write it too.
struct TilePass {
  int16_t growStep = 0;
  float halfStep = 0;
  bool wasGrowing = false;
  bool shotEnded = false;
  std::string stoppedKey;
  std::string followerKey;
  bool tilesAdded = false;
  bool cutShort = false;  // a Blaster left the grid: the remaining pieces wait for the next pass
};

void UpdateTiles(Game& game);
void CheckOutOfGrid(Game& game);

}  // namespace flumox
