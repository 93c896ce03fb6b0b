// SPDX-License-Identifier: GPL-3.0-or-later
// The state of the game being played: score, counters, pieces, mode clocks and play flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/keyed_collection.h"
#include "platform/window_timer.h"

namespace flumox {

inline constexpr int32_t kBasePoints = 50;
// The two window timers of the main window.
inline constexpr int32_t kLevelTimerInterval = 1000;  // ms: one second of the level clock
inline constexpr int32_t kAddinTimerInterval = 500;   // ms: one half-second of the add-in clock

// Values of GameMode.
enum GameModeId : int16_t {
  kModePuzzle = 0,
  kModeFrantic = 1,
  kModeArcade = 2,
};

struct GameState {
  int32_t Score = 0;
  int32_t ScoreBeforeBonus = 0;
  int32_t EndBonus = 0;
  int32_t BonusShown = 0;
  int32_t BasePoints = kBasePoints;
  int32_t PointsPerPiece = kBasePoints;
  int32_t ChainPoints = 0;
  int16_t ComboCount = 0;

  int32_t TotalLaunches = 0;
  int32_t TotalHits = 0;
  int32_t TotalMisses = 0;
  int32_t TotalPops = 0;
  int32_t TotalCombos = 0;
  int32_t TotalMoreFour = 0;

  // Puzzle.
  int16_t MissesLeft = 0;
  int16_t MissCycle = 0;
  int16_t MissDigits = 0;
  int16_t PuzzleStage = 1;
  bool LastColorWarned = false;
  int16_t Backdrop = 0;
  bool WarningGlowOn = false;  // mirrors the warning glow sprite's Active

  int16_t ThisPiece = 0;
  int16_t NextPiece = 0;

  // Frantic.
  int16_t FranticLevel = 0;
  int32_t AddInInterval = 0;
  int32_t AddInCountdown = 0;
  int16_t AddInCount = 0;
  bool AddInPending = false;

  // Frantic and Arcade level clock; Arcade levels.
  int32_t LevelSeconds = 0;
  int32_t LevelTimer = 0;
  int16_t ArcadeLevel = 0;
  int32_t LevelColors = 0;
  int32_t LevelPieces = 0;
  int32_t LevelBlockers = 0;
  int32_t LevelHoles = 0;
  bool BandFinalLevel = false;
  int32_t PowerUpInterval = 0;
  int32_t TimeBonusPerSecond = 0;
  int32_t TimeBonus = 0;
  int32_t LevelStartScore = 0;
  int32_t LevelPoints = 0;
  int32_t GameId = 0;

  float BarTarget = 1.0f;
  bool ShowingFinalScore = false;
  bool HighScoreRecorded = false;

  // Bobbing title of the level and final-score panels.
  float TitleBobBase = 0;
  int32_t TitleBobY = 0;
  float TitleBobStep = 1.0f;

  // Cell numbers of the two outer rings, the only cells an Arcade level leaves empty.
  KeyedCollection<int32_t> BorderCells;

  // Created disabled; a tick only decrements LevelTimer or AddInCountdown.
  WindowTimer tmrLevel{kLevelTimerInterval};
  WindowTimer tmrAddin{kAddinTimerInterval};

  // Set by the launch, read when a running game is left.
  bool GameHasMoves = false;

  // Scripted play and the tutorial drive the board through these.
  bool ScriptedPlay = false;
  std::vector<std::string> PlayScript;  // read from position 1
  int16_t ScriptPos = 1;
  bool ScriptAimed = false;
  int16_t ScriptLauncher = 0;
  bool TutorialRunning = false;
  bool TutorialWaitSettle = false;
  int16_t TutorialStep = 0;
  std::vector<std::string> TutorialScript;  // the tutorial's lines, 1-based by TutorialStep
  std::string TutorialLine;  // the current line's text or command
};

}  // namespace flumox
