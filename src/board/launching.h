// Firing a launcher: the new moving piece, the shot count and sound, and its trail of dots.
#pragma once

#include <cstdint>

#include "core/sprite.h"

namespace flumox {

struct Game;

void LaunchNewTile(Game& game, float x, float y, int16_t kind, int16_t direction);
void InitTrails(Game& game, const cSprite& tile);

}  // namespace flumox
