// SPDX-License-Identifier: GPL-3.0-or-later
// The counter box beside the board, the two Arcade level cards and the final-score panels.
#pragma once

#include <cstdint>
#include <string>

namespace flumox {

struct Game;
struct GameState;

// Moves the bobbing title one pixel (not scaled by the frame clock) and turns it 10 pixels
// either side of base; TitleBobY 0 starts it again at base.
void BobTitle(GameState& state, float base);
// Whole minutes, a colon and two-digit seconds: 85 reads "1:25".
std::string ClockText(int32_t seconds);
// What the counter box reads: misses in Puzzle, seconds to the next add-in in Frantic, the
// level clock in Arcade.
std::string CounterText(const Game& game);
// The end bonus as shown climbs 1000 a frame until it reaches EndBonus.
void CountBonus(GameState& state);

// Every frame, on every screen: the warning light when it is on, then the counter text.
void UpdateCounter(Game& game);
void DrawCounter(Game& game);
// The bobbing title of the Arcade cards.
void BobCardTitle(Game& game);
// The Arcade cards, drawn while ifGetReady or ifLevelComplete is up.
void DrawLevelStart(Game& game);
void DrawLevelComplete(Game& game);
// Every frame: the final-score panel while it is up; Arcade hands over to its own panel.
// The update keeps the timers off, bobs the title and counts the bonus up.
void UpdateFinalScore(Game& game);
void DrawFinalScore(Game& game);
void DrawArcadeFinalScore(Game& game);

}  // namespace flumox
