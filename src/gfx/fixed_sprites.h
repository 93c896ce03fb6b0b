// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed sprites of the screens: panels, overlays, buttons, markers, the pointer, the backdrop.
#pragma once

namespace flumox {

struct Game;

void InitPanelSprites(Game& game);
void InitCheckSprite(Game& game);
void InitArrowSprites(Game& game);
void InitGameOverSprite(Game& game);
void InitPointerSprites(Game& game);
void InitProgressSprite(Game& game);
void InitBackGround(Game& game);
void BuildSelectGame(Game& game);

}  // namespace flumox
