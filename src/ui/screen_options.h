// The options panel: tile set, volumes, full screen, and Continue back to where play resumes.
#pragma once

#include <cstdint>

namespace flumox {

struct Game;

void m_MouseMove_frmOptions(Game& game, int32_t x, int32_t y);
void m_MouseDown_frmOptions(Game& game, int32_t button);
void m_MouseUp_frmOptions(Game& game, int32_t button);
// Continue: back to the game, its card, the final-score panel, the saved game offer or the players.
void OptionsContinue(Game& game);
// Re-reads mode, difficulty and tile set for the boxes.
void SetChecks(Game& game);
void DrawChecks(Game& game);
// The music and effects knobs.
void RenderSliderKnobs(Game& game);

}  // namespace flumox
