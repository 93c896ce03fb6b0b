// SPDX-License-Identifier: GPL-3.0-or-later
// The board's state: the grid tables, the collections of pieces and sprites, the shot flags.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/keyed_collection.h"
#include "core/sprite.h"
#include "platform/types.h"

namespace flumox {

inline constexpr int16_t kCellsPerSide = 9;
inline constexpr int32_t kCellSize = 32;
inline constexpr int32_t kGridOriginX = 267;
inline constexpr int32_t kGridOriginY = 85;
inline constexpr int16_t kLaunchersPerSide = kCellsPerSide;
inline constexpr int16_t kLauncherCount = 4 * kLaunchersPerSide;

// One floating text waiting to be shown at the end of the shot.
struct QueuedMessage {
  std::string text;
  int32_t color = 0;
};
using MessageQueue = std::vector<QueuedMessage>;

struct BoardState {
  // Lays out the grid, so the tables are valid from the start.
  BoardState();

  // Grid (cells 1..81; hit regions are these rectangles).
  std::vector<Rect> CellRects;  // 1-based, entry 0 unused
  int32_t GridLeft = 0, GridTop = 0, GridRight = 0, GridBottom = 0;
  Rect GridRegion{};
  Rect GridClipRect{};

  // Launchers 1..36 and the cells in front of them: Lanes[k][i] is the k-th cell of lane i.
  std::array<Rect, kLauncherCount + 1> LauncherRects{};
  std::array<Rect, kLauncherCount + 1> LauncherBodyRects{};
  std::array<std::array<int16_t, kLauncherCount + 1>, kCellsPerSide + 1> Lanes{};

  // Collections; an empty optional is one that does not exist.
  std::optional<KeyedCollection<cSprite>> Tiles;
  KeyedCollection<cSprite> Sparkles;
  KeyedCollection<cSprite> Shooters;
  KeyedCollection<cSprite> ShooterBodies;
  std::optional<KeyedCollection<cSprite>> MouseArrows;
  std::optional<KeyedCollection<cSprite>> Trails;
  KeyedCollection<cPopUpText> PopUpTexts;
  KeyedCollection<int16_t> ActiveColors;

  cSprite NextPreview;

  // The shot in progress.
  bool ShotMoving = false;
  bool TilesGrowing = false;
  bool TrailsHoming = false;
  int32_t KeyCounter = 0;
  std::string FirstHitKey;
  int32_t FirstHitX = -1;
  int32_t FirstHitY = -1;
  int16_t PressedLauncher = 0;
  std::string HoveredLauncherKey;  // the last launcher the pointer passed over
};

// Fills the cell tables and the grid bounds for a square grid. Defined here so that a Game
// can be built by code that does not link the board engine.
inline void BuildGrid(BoardState& board, int16_t cellsPerSide, int32_t cellWidth,
                      int32_t cellHeight, int32_t originX, int32_t originY) {
  const int32_t cells = cellsPerSide * cellsPerSide;
  board.CellRects.assign(cells + 1, Rect{});
  for (int32_t n = 1; n <= cells; ++n) {
    const int32_t left = originX + ((n - 1) % cellsPerSide) * cellWidth;
    const int32_t top = originY + ((n - 1) / cellsPerSide) * cellHeight;
    board.CellRects[n] = Rect{left, top, left + cellWidth, top + cellHeight};
  }
  board.GridLeft = board.CellRects[1].left;
  board.GridTop = board.CellRects[1].top;
  board.GridRight = board.CellRects[cells].right;
  board.GridBottom = board.CellRects[cells].bottom;
  board.GridRegion = Rect{board.GridLeft, board.GridTop, board.GridRight, board.GridBottom};
  board.GridClipRect = Rect{board.GridLeft - 1, board.GridTop - 1, board.GridRight + 1,
                            board.GridBottom + 1};
}

inline BoardState::BoardState() {
  BuildGrid(*this, kCellsPerSide, kCellSize, kCellSize, kGridOriginX, kGridOriginY);
}

}  // namespace flumox
