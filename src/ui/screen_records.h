// SPDX-License-Identifier: GPL-3.0-or-later
// The records page: a player's statistics, reached from the high-score page.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"
#include "ui/screen_table.h"

namespace flumox {

struct Game;

extern const ScreenRow kRecordsScreen;

// Whose statistics the page shows: the chosen player, else the one last chosen.
std::string RecordsPlayer(const Game& game);

// The figures' two columns: a label from the left x, its figure right-aligned at the right x.
inline constexpr int32_t kRecordsLeftLabelX = 218, kRecordsLeftFigureX = 410;
inline constexpr int32_t kRecordsRightLabelX = 420, kRecordsRightFigureX = 606;

// The page's watch buttons: block 0..2 (Arcade, Puzzle, Frantic), the last game or the best.
inline constexpr int32_t kRecordsWatchButtons = 6;
Rect RecordsWatchRect(int32_t button);

void EnterRecords(Game& game);
void UpdateRecords(Game& game);
void RenderRecords(Game& game);
void m_MouseDown_Records(Game& game, int32_t button);
void m_MouseUp_Records(Game& game, int32_t button);

}  // namespace flumox
