// SPDX-License-Identifier: GPL-3.0-or-later
// Arcade: forty levels in five bands of eight, each laid out fresh and played against a clock.
#pragma once

#include <cstdint>

namespace flumox {

struct Game;

inline constexpr int16_t kArcadeLevels = 40;
inline constexpr int16_t kLevelsPerBand = 8;

// The band (1..5) of an Arcade level (1..40).
int16_t ArcadeBand(int16_t level);

// What the band table and a level's place in its band give a level.
struct ArcadeLevelValues {
  int32_t levelSeconds, powerUpInterval, levelColors, timeBonusPerSecond, pointsPerPiece;
  int32_t levelPieces, levelBlockers, levelHoles;
  bool bandFinalLevel;
};
// Level 1..40 at Difficulty 1..3.
ArcadeLevelValues ArcadeLevelValuesOf(int16_t level, int16_t difficulty);
// The level parameters of ArcadeLevel at the current Difficulty; the alarm stops.
void SetArcadeLevel(Game& game);
// Game_Reset's Arcade start: level 1's parameters, without touching sound or backdrop.
void SetFirstArcadeLevel(Game& game);
// Lays out the board of the current level; the parameters must already be set.
void Game_InitLevel(Game& game);
// A click on the level-complete card: the next level's card.
void AdvanceLevel(Game& game);

}  // namespace flumox
