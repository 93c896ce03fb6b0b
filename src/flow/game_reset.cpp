// SPDX-License-Identifier: GPL-3.0-or-later
// Game_Reset and the start values of each mode by difficulty.
#include "flow/game_reset.h"

#include <array>

#include "board/launchers.h"
#include "flow/arcade_levels.h"
#include "flow/board_filling.h"
#include "flow/game_looks.h"
#include "flow/puzzle_misses.h"
#include "state/game.h"
#include "state/resources.h"

namespace flumox {
namespace {

constexpr int16_t kFirstBackdrop = 1;
constexpr float kFullBar = 1.0f;
constexpr float kTitleBobStartStep = 1.0f;
constexpr int32_t kDifficulties = 3;

// Start values by mode; the arrays are indexed by Difficulty - 1 (Easy, Medium, Hard).
struct ModeStart {
  TextureSlot overlayTexture;
  std::array<int16_t, kDifficulties> misses;  // MissesLeft and MissCycle
  std::array<int16_t, kDifficulties> franticLevel;
  std::array<int32_t, kDifficulties> addInInterval;  // half-seconds
  int16_t addInCount;
  bool addInPending;  // Frantic's first add-in comes on the first frame of play
  int32_t levelSeconds;  // the same at every difficulty
};

// Indexed by GameMode. The Arcade level values come from the first level of its band table.
constexpr std::array<ModeStart, 3> kModeStarts{{
    {kTextureMainOverlay, kPuzzleCycleMisses, {0, 0, 0}, {0, 0, 0}, 0, false, 0},  // Puzzle
    {kTextureMainOverlay, {0, 0, 0}, {1, 3, 5}, {20, 16, 12}, 4, true, 45},      // Frantic
    {kTextureArcadeOverlay, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, false, 0},         // Arcade
}};

// The mode's start values; a Difficulty outside 1 to 3 leaves those that depend on it at 0.
void SetModeStartValues(Game& game) {
  GameState& s = game.state;
  const int16_t mode = game.app.GameMode;
  if (mode < kModePuzzle || mode > kModeArcade) return;
  const ModeStart& start = kModeStarts[static_cast<size_t>(mode)];
  game.res.MainOverlay.SetTexture(game.res.Textures[start.overlayTexture]);
  const int16_t d = game.app.Difficulty;
  const bool known = d >= 1 && d <= kDifficulties;
  const auto pick = [&](const auto& byDifficulty) { return known ? byDifficulty[static_cast<size_t>(d - 1)] : 0; };
  s.MissesLeft = s.MissCycle = pick(start.misses);
  s.MissDigits = MissDigitsOf(s.MissesLeft, s.MissCycle);
  s.FranticLevel = pick(start.franticLevel);
  s.AddInInterval = pick(start.addInInterval);
  s.AddInCountdown = s.AddInInterval;
  s.AddInCount = start.addInCount;
  s.AddInPending = start.addInPending;
  s.LevelSeconds = s.LevelTimer = start.levelSeconds;
  if (mode == kModeArcade) SetFirstArcadeLevel(game);
}

}  // namespace

FranticStart FranticStartOf(int16_t difficulty) {
  if (difficulty < 1 || difficulty > kDifficulties) Raise(kErrSubscript);
  const ModeStart& start = kModeStarts[kModeFrantic];
  const auto d = static_cast<size_t>(difficulty - 1);
  return {start.franticLevel[d], start.addInInterval[d], start.addInCount, start.levelSeconds};
}

void Game_Reset(Game& game) {
  Guard(game.log, "frmMain.Game_Reset", [&] {
    GameState& s = game.state;
    BoardState& board = game.board;
    board.PopUpTexts = {};

    s.HighScoreRecorded = false;
    s.MissDigits = 0;
    s.Score = 0;
    s.BasePoints = kBasePoints;
    s.ChainPoints = 0;
    s.PointsPerPiece = kBasePoints;
    s.EndBonus = 0;
    s.LastColorWarned = false;

    board.FirstHitKey.clear();
    board.FirstHitX = -1;
    board.FirstHitY = -1;
    s.ComboCount = 0;
    board.ShotMoving = false;
    board.TilesGrowing = false;
    s.ScriptAimed = false;

    s.BarTarget = kFullBar;
    game.res.BarShown = kFullBar;
    s.PuzzleStage = 1;

    s.AddInCountdown = s.LevelTimer = s.AddInInterval = s.LevelSeconds = 0;
    s.AddInCount = s.FranticLevel = 0;
    s.AddInPending = false;

    game.screen.GamePaused = false;
    game.screen.MenuPaused = false;
    s.ScriptLauncher = 0;
    board.KeyCounter = 0;

    s.MissesLeft = s.MissCycle = s.ThisPiece = s.NextPiece = 0;

    s.TotalMisses = s.TotalHits = s.TotalPops = s.TotalLaunches = s.TotalCombos = s.TotalMoreFour = 0;
    s.GameHasMoves = false;

    s.TitleBobBase = 0;
    s.TitleBobY = 0;
    s.TitleBobStep = kTitleBobStartStep;

    board.Trails.reset();

    SetBackdrop(game, kFirstBackdrop);
    game.screen.GameRunning = false;

    SetModeStartValues(game);

    if (game.app.GameMode == kModeArcade) {
      Game_InitLevel(game);
    } else {
      InitTiles(game);
      InitShooters(game);
    }
  });
}

}  // namespace flumox
