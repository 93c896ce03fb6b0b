// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a Puzzle game or an Arcade level, and a lost game thrown off the board.
#include <cmath>

#include "audio/sound_slots.h"
#include "board/tile_model.h"
#include "flow/arcade_levels.h"
#include "flow/game_flow.h"
#include "flow/game_looks.h"
#include "flow/high_scores.h"
#include "flow/mode_clock.h"
#include "state/game.h"

namespace flumox {
namespace {

// The Puzzle bonus grows with the points per launch and the hits per launch.
constexpr double kPointsPerLaunchWeight = 2500;
constexpr int32_t kLastLevelBonus = 100000;

// (points + N(points / launches x 2500)) x hits / launches, to the nearest whole number.
// With no launch counted (scripted play) there is nothing to measure, and no bonus.
int32_t PuzzleBonus(int32_t points, int32_t launches, int32_t hits) {
  if (launches == 0) return 0;
  const double perLaunch = static_cast<double>(points) / launches;
  const double hitRate = static_cast<double>(hits) / launches;
  const int32_t a = RoundLong(perLaunch * kPointsPerLaunchWeight);
  return RoundLong((static_cast<double>(points) + a) * hitRate);
}

void ShowFinalScore(Game& game) {
  GameState& s = game.state;
  SetWarningGlow(game, false);
  PlaySound(game.sounds, kSlotMusicEnd);
  game.screen.GameRunning = false;
  s.ShowingFinalScore = true;
  s.TitleBobY = 0;
  HighScore_Check(game);
}

}  // namespace

void BoardCleared(Game& game) {
  GameState& s = game.state;
  if (game.app.GameMode == kModePuzzle) {
    s.ScoreBeforeBonus = s.Score;
    s.BonusShown = 0;
    s.EndBonus = PuzzleBonus(s.ScoreBeforeBonus, s.TotalLaunches, s.TotalHits);
    AddChecked(s.Score, s.EndBonus);
    ShowFinalScore(game);
    return;
  }
  if (game.app.GameMode != kModeArcade) return;
  SetModeTimers(game, false);
  SetWarningGlow(game, false);
  StopSound(game.sounds, kSlotAlarm);
  s.TimeBonus = MultiplyChecked<int32_t>(s.LevelTimer, s.TimeBonusPerSecond);
  s.LevelPoints = RoundLong(static_cast<double>(s.Score) + s.TimeBonus - s.LevelStartScore);
  AddChecked(s.Score, s.TimeBonus);
  if (s.ArcadeLevel == kArcadeLevels) {
    s.EndBonus = kLastLevelBonus;
    s.ScoreBeforeBonus = s.Score;
    AddChecked(s.Score, kLastLevelBonus);
    s.BonusShown = 0;
    ShowFinalScore(game);
    return;
  }
  game.hooks.SetActiveInterface(game, ifLevelComplete);
}

void ExplodeBoard(Game& game, int16_t maxRise) {
  SetWarningGlow(game, false);
  PlaySound(game.sounds, kSlotExplode);
  PlaySound(game.sounds, kSlotGameOver);
  if (game.board.Tiles) {
    game.board.Tiles->ForEach([&](cSprite& tile) { KnockTileOff(game, tile, false, true, maxRise); });
  }
  game.hooks.SetActiveInterface(game, ifGameOver);
}

}  // namespace flumox
