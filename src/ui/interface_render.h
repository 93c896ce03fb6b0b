// SPDX-License-Identifier: GPL-3.0-or-later
// The menu panels' zoom and the drawing of whatever screen is up, the message box over it.
#pragma once

namespace flumox {

struct Game;

// The zoom of the start-up, options and players panels.
void UpdateActiveInterface(Game& game);
// The panel being left, shrinking back into the board.
void DrawClosingPanel(Game& game);
// What the active screen moves on each frame, drawn or not: sliding cells, bobbing titles.
void UpdateInterface(Game& game);
// A page of the active screen covering the board, under the pop-up texts.
void DrawPage(Game& game);
// The active screen's panel, button image and texts, then the message box, then the menu bar.
void RenderInterface(Game& game);
// A page of the active screen drawn over the left panel's score, labels and counter.
void DrawPageOnTop(Game& game);
// The active screen places or animates its sprites every frame.
bool ScreenMovesOnItsOwn(const Game& game);
// The active screen shows only the next piece of the board.
bool BoardHidden(const Game& game);

}  // namespace flumox
