// SPDX-License-Identifier: GPL-3.0-or-later
// The hit regions of every screen, built from the panels' rest positions.
#pragma once

#include <cstdint>
#include <span>

#include "platform/types.h"
#include "ui/region_tables.h"

namespace flumox {

struct Game;

// Rest positions of the panels; the regions inside them are offsets from these corners.
inline constexpr int32_t kPanelRestX = 282;
inline constexpr int32_t kPanelRestY = 98;
inline constexpr int32_t kLowPanelRestY = 162;

// Region numbers of the start-up menu, the players panels and the message box.
inline constexpr int32_t kStartupPlayNow = 1;
inline constexpr int32_t kStartupOptions = 2;
inline constexpr int32_t kStartupTutorial = 3;
inline constexpr int32_t kStartupHelp = 4;
inline constexpr int32_t kStartupHighScores = 5;
inline constexpr int32_t kStartupExit = 6;
inline constexpr int32_t kPlayersRows = 5;
inline constexpr int32_t kPlayersFirstDelete = 6;
inline constexpr int32_t kPlayersNew = 11;
inline constexpr int32_t kPlayersOk = 12;
inline constexpr int32_t kPlayersClose = 13;
inline constexpr int32_t kNewPlayerNameBox = 1;
inline constexpr int32_t kNewPlayerOk = 2;
inline constexpr int32_t kNewPlayerClose = 3;
inline constexpr int32_t kMessageOk = 1;
inline constexpr int32_t kMessageYes = 2;
inline constexpr int32_t kMessageNo = 3;
inline constexpr int32_t kMessageText = 4;
inline constexpr int32_t kMessageYes3 = 5;
inline constexpr int32_t kMessageNo3 = 6;
inline constexpr int32_t kMessageDelete3 = 7;

void BuildRegions(Game& game);

// The region among rects[first..last] that holds the point; with overlaps the last one
// tested wins. 0 when none.
int32_t LastRegionAt(std::span<const Rect> rects, int32_t first, int32_t last, int32_t x, int32_t y);
// The first region holding the point in the given order of numbers. 0 when none.
int32_t FirstRegionAt(std::span<const Rect> rects, std::initializer_list<int32_t> order, int32_t x, int32_t y);
bool Inside(const Rect& r, int32_t x, int32_t y);
// A press on a page over the board: its own region (0 when none) wins over the menu bar's
// buttons. A press off every region is remembered too, so a release on a button needs its own
// press.
void PagePress(Game& game, int32_t onPage);

}  // namespace flumox
