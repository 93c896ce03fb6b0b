// SPDX-License-Identifier: GPL-3.0-or-later
// Firing a launcher: the new moving piece, the shot count and sound, and its trail of dots.
#pragma once

#include <cstdint>

#include "core/sprite.h"

namespace flumox {

struct Game;

void LaunchNewTile(Game& game, float x, float y, int16_t kind, int16_t direction);
// Launcher n fires its piece as a released click does: the piece sets off from where the
// launcher stands, and the launcher, spent, stays where it is with its housing back in place.
// The runner's click, scripted play and the tests all fire through here.
void FireLauncher(Game& game, int16_t n);
void InitTrails(Game& game, const cSprite& tile);

}  // namespace flumox
