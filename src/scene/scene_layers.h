// SPDX-License-Identifier: GPL-3.0-or-later
// The scene's per-frame animation steps and the layers it draws, one routine each.
#pragma once

namespace flumox {

struct Game;

void AnimateShooters(Game& game);
void AnimateSparkles(Game& game);
void UpdateTrails(Game& game);
void UpdatePopUpTexts(Game& game);
// The backdrop zooms out of the board's centre until it covers the board.
void UpdateBoardBackdrop(Game& game);
void DrawBoardBackdrop(Game& game);
// The status bar glides toward the game's target.
void UpdateBar(Game& game);
void DrawBar(Game& game);
void RenderSparkles(Game& game);
void RenderMouseArrows(Game& game);
void RenderTrails(Game& game);
void RenderTiles(Game& game);
void RenderShooters(Game& game);
void RenderFallingTiles(Game& game);
void RenderPopUpTexts(Game& game);
void RenderGameOver(Game& game);
void DrawScore(Game& game);
void DrawPauseState(Game& game);
void DrawPointer(Game& game);

}  // namespace flumox
