// SPDX-License-Identifier: GPL-3.0-or-later
// The ring of launchers: creating and reloading them, pulling them back, and the helper arrows.
#pragma once

#include <cstdint>

#include "core/sprite.h"

namespace flumox {

struct Game;

inline constexpr int16_t kNoLauncher = 0;

void InitShooters(Game& game);
void AddShooterBody(Game& game, const cSprite& launcher);
void SetShooters(Game& game);
void PressLauncher(Game& game, int16_t n);
void ReleaseLauncher(Game& game, int16_t n, bool keepPosition);
void SetMouseArrows(Game& game, const cSprite& launcher);

// Frames of a launcher's housing by its Direction: at rest, and lit (hovered, pressed, or shown
// by the tutorial as the next to fire).
int16_t RestingHousingFrame(int16_t direction);
int16_t LitHousingFrame(int16_t direction);

// The number (1..36) of the launcher whose tile or housing rectangle holds the point; the last
// match wins, as with overlapping hit regions. kNoLauncher when none.
int16_t LauncherAt(const Game& game, int32_t x, int32_t y);

}  // namespace flumox
