// The loading screen's progress blocks.
#pragma once

namespace flumox {

struct Game;

void InitProgressSprite(Game& game);
void DrawLoadingProgress(Game& game, double fraction);

}  // namespace flumox
