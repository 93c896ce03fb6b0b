// SPDX-License-Identifier: GPL-3.0-or-later
// The play screens: the board's launchers, the pause button, the menu bar and the level cards.
#pragma once

#include <cstdint>

namespace flumox {

struct Game;

void m_MouseMove_Game(Game& game, int32_t x, int32_t y);
void m_MouseDown_Game(Game& game, int32_t button);
void m_MouseUp_Game(Game& game, int32_t button);
// A release on Menu after a press on it, or the tutorial's end.
void MenuAction(Game& game);
// The final-score panel goes and the play-again question is asked.
void AskPlayAgain(Game& game);
// Yes starts the same game anew; anything else goes back to the title screen.
void PlayAgainAnswer(Game& game, int16_t answer);
// The pause button: pauses and asks, or resumes.
void TogglePause(Game& game);
// The window lost the keyboard or was minimised: timed play pauses as the pause button
// pauses it, so the player comes back to the pause box and clocks that stood still.
void PauseForFocusLoss(Game& game);
// Options or Exit from the menu bar: play is suspended first.
void SuspendPlay(Game& game);
// The cells of the game-select screen, unlit and at rest.
void RestoreSelectGameCells(Game& game);

}  // namespace flumox
