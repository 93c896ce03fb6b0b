// SPDX-License-Identifier: GPL-3.0-or-later
// The tutorial: its two parts' lines, its start, and the step that runs them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace flumox {

struct Game;

// Arrow directions of a text line: the arrow points up, down, left or right at its tip.
inline constexpr int16_t kArrowNone = 0;
inline constexpr int16_t kArrowUp = 1;
inline constexpr int16_t kArrowDown = 2;
inline constexpr int16_t kArrowLeft = 3;
inline constexpr int16_t kArrowRight = 4;

// A line is "text|box x|box y|arrow|tip x|tip y|bounce speed", or a command ("SET", "PULL",
// "FIRE", "ARCADE") whose other fields are not read.
const std::vector<std::string>& PuzzleTutorialLines();
const std::vector<std::string>& ArcadeTutorialLines();

// From the title screen: the Puzzle board, its first line, then the play screen.
void StartTutorial(Game& game);
// Load the part's lines; the Puzzle part also runs its first step.
void Tutorial_Puzzle(Game& game);
void Tutorial_Arcade(Game& game);

}  // namespace flumox
