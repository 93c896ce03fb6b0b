// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzle: the miss cycle with its pushes of new pieces, and points by the colours left.
#include "flow/puzzle_misses.h"

#include "board/match_finding.h"
#include "core/checked_math.h"
#include "flow/game_flow.h"
#include "flow/game_looks.h"
#include "state/game.h"

namespace flumox {
namespace {

// A push brings in ten pieces less one for every colour still on the board.
constexpr int16_t kPushBase = 10;
constexpr int16_t kLossMaxRise = -10;

// Points per piece, as multiples of BasePoints, by the number of colours left (index); one
// colour left pays the last-colour rate once the warning has been given.
constexpr std::array<int32_t, 7> kPointsByColorsLeft{0, 6, 5, 4, 3, 2, 1};
constexpr int16_t kLastColorMisses = 3;
constexpr const char* kLastColorText = "Only 3 misses left!";
constexpr int32_t kLastColorTextColor = 0xFF0000;

float Fraction(int32_t part, int32_t whole) { return static_cast<float>(part) / static_cast<float>(whole); }

}  // namespace

int32_t PuzzlePointsPerPiece(int32_t basePoints, int32_t colorsLeft) {
  if (colorsLeft < 1 || colorsLeft >= static_cast<int32_t>(kPointsByColorsLeft.size())) return basePoints;
  return MultiplyChecked<int32_t>(basePoints, kPointsByColorsLeft[static_cast<size_t>(colorsLeft)]);
}

void CountMiss(Game& game) {
  GameState& s = game.state;
  s.ComboCount = 0;
  AddChecked(s.MissesLeft, -1);
  AddChecked(s.TotalMisses, 1);
  if (s.MissCycle != 0) s.BarTarget = Fraction(s.MissesLeft, s.MissCycle);
  if (s.MissesLeft > 0) {
    if (s.MissesLeft == 1) SetWarningGlow(game, true);
  } else {
    SetWarningGlow(game, false);
    const int32_t colors = game.board.ActiveColors.Count();
    if (colors >= 2) {
      AddBackTiles(game, static_cast<int16_t>(kPushBase - colors));
    } else if (colors == 1) {
      ExplodeBoard(game, kLossMaxRise);
    }
    AddChecked(s.MissCycle, -1);
    if (s.MissCycle == 0) {
      AddChecked(s.PuzzleStage, 1);
      const int16_t d = game.app.Difficulty;
      s.MissCycle = (d >= 1 && d <= static_cast<int16_t>(kPuzzleCycleMisses.size())) ? kPuzzleCycleMisses[static_cast<size_t>(d - 1)] : 0;
      SetBackdrop(game, s.PuzzleStage);
    }
    s.MissesLeft = s.MissCycle;
    s.BarTarget = 1;
    if (s.MissesLeft == 1) SetWarningGlow(game, true);
  }
  s.MissDigits = MissDigitsOf(s.MissesLeft, s.MissCycle);
}

void SetPuzzlePoints(Game& game, MessageQueue& queue) {
  GameState& s = game.state;
  const int32_t colors = game.board.ActiveColors.Count();
  if (colors >= 2 && colors < static_cast<int32_t>(kPointsByColorsLeft.size())) {
    s.PointsPerPiece = PuzzlePointsPerPiece(s.BasePoints, colors);
  } else if (colors == 1 && !s.LastColorWarned) {
    s.PointsPerPiece = PuzzlePointsPerPiece(s.BasePoints, 1);
    s.MissesLeft = s.MissCycle = kLastColorMisses;
    queue.push_back(QueuedMessage{kLastColorText, kLastColorTextColor});
    s.MissDigits = MissDigitsOf(s.MissesLeft, s.MissCycle);
    s.LastColorWarned = true;
  }
}

}  // namespace flumox
