// SPDX-License-Identifier: GPL-3.0-or-later
// The mode clock: Frantic add-ins and level-ups, the Arcade alarm and time-out, timer ticks.
#include "flow/mode_clock.h"

#include <array>

#include "audio/sound_slots.h"
#include "board/match_finding.h"
#include "board/tile_model.h"
#include "core/random.h"
#include "flow/game_flow.h"
#include "flow/game_looks.h"
#include "flow/records.h"
#include "state/game.h"
#include "core/words.h"

namespace flumox {
namespace {

// Frantic: the glow comes on this many half-seconds before an add-in.
constexpr int32_t kAddInWarning = 2;
// Each level shortens the add-in period by one second, down to one second.
constexpr int32_t kIntervalBase = 22;
constexpr int32_t kIntervalPerLevel = 2;
constexpr int32_t kShortestInterval = 2;
// The level at which a third colour joins, and from which a piece pays more.
constexpr int16_t kThirdColorLevel = 6;
constexpr int16_t kLastLowPointsLevel = 5;
constexpr int32_t kLowLevelPoints = 100;
constexpr int32_t kHighLevelPoints = 200;
constexpr const char* kLevelUpText = N_("Level Up!");
constexpr int32_t kLevelUpColor = 0xFFFF00;

// Pieces per add-in by level; above the last row it stays as it is.
struct AddInCountStep {
  int16_t upToLevel;
  int16_t count;
};
constexpr std::array<AddInCountStep, 3> kAddInCounts{{{4, 3}, {8, 4}, {11, 5}}};

// Arcade: the alarm sounds while the clock reads this many seconds.
constexpr int32_t kAlarmSecond = 10;
constexpr int16_t kTimeOutMaxRise = -10;

float Fraction(int32_t part, int32_t whole) { return static_cast<float>(part) / static_cast<float>(whole); }

void FranticLevelUp(Game& game) {
  GameState& s = game.state;
  PlaySound(game.sounds, kSlotFranticUp);
  AddChecked(s.FranticLevel, 1);
  const FranticLevelValues values = FranticLevelUpValues(s.FranticLevel);
  s.AddInInterval = values.addInInterval;
  SetBackdrop(game, s.FranticLevel);
  AddPopUpText(game, _(kLevelUpText), static_cast<float>(game.app.BoardRect.left),
               static_cast<float>(game.app.BoardCenterY), kTextBob, kLevelUpColor);
  KeyedCollection<int16_t>& colors = game.board.ActiveColors;
  if (s.FranticLevel == kThirdColorLevel && colors.Count() < kLastColor - kFirstColor + 1) {
    for (;;) {
      const int16_t color = RandomInt(game.random, kFirstColor, kLastColor);
      if (AddToUniqueCollection(colors, color, ColorKey(color))) break;
    }
  }
  s.PointsPerPiece = values.pointsPerPiece;
  s.AddInCount = values.addInCount;
  s.LevelTimer = s.LevelSeconds;
}

ModeClockResult FranticClock(Game& game) {
  ModeClockResult result;
  GameState& s = game.state;
  if (!game.screen.GameRunning) return result;
  if (s.AddInCountdown < 1 || s.AddInPending) {
    if (!game.board.ShotMoving && !game.board.TilesGrowing) {
      AddBackTiles(game, s.AddInCount);
      SetWarningGlow(game, false);
      s.AddInCountdown = s.AddInInterval;
      result.tilesAdded = true;
    } else {
      // The add-in waits for the board to be still; its countdown starts over.
      s.AddInPending = true;
      s.AddInCountdown = s.AddInInterval;
    }
  } else if (s.AddInCountdown == kAddInWarning) {
    SetWarningGlow(game, true);
  }
  if (s.LevelTimer <= 0) FranticLevelUp(game);
  if (s.LevelSeconds != 0) s.BarTarget = Fraction(s.LevelTimer, s.LevelSeconds);
  return result;
}

ModeClockResult ArcadeClock(Game& game) {
  ModeClockResult result;
  GameState& s = game.state;
  if (s.LevelTimer > 0) {
    // Only while the level clock runs: a board cleared or lost on the alarm's second must not
    // bring the alarm back on the card or game-over screen that follows.
    if (s.LevelTimer == kAlarmSecond && s.tmrLevel.Enabled) {
      PlaySound(game.sounds, kSlotAlarm);
      SetWarningGlow(game, true);
    }
    if (game.screen.GameRunning && s.LevelSeconds != 0) s.BarTarget = Fraction(s.LevelTimer, s.LevelSeconds);
  } else if (game.screen.GameRunning) {
    StopSound(game.sounds, kSlotAlarm);
    SetWarningGlow(game, false);
    ExplodeBoard(game, kTimeOutMaxRise);
    s.BarTarget = 1;
    result.boardUpdateEnds = true;
  }
  return result;
}

}  // namespace

FranticLevelValues FranticLevelUpValues(int16_t level) {
  FranticLevelValues v{.addInInterval = std::max(kIntervalBase - kIntervalPerLevel * level, kShortestInterval),
                       .addInCount = kAddInCounts.back().count,  // above the table it stays as it was
                       .pointsPerPiece = level > kLastLowPointsLevel ? kHighLevelPoints : kLowLevelPoints};
  for (const AddInCountStep& step : kAddInCounts) {
    if (level <= step.upToLevel) {
      v.addInCount = step.count;
      break;
    }
  }
  return v;
}

ModeClockResult UpdateModeClock(Game& game) {
  CountPlayTime(game);
  switch (game.app.GameMode) {
    case kModeFrantic: return FranticClock(game);
    case kModeArcade: return ArcadeClock(game);
    default: return {};
  }
}

void SetModeTimers(Game& game, bool enabled) {
  Clock& clock = *game.platform.clock;
  SetTimerEnabled(game.state.tmrLevel, clock, enabled);
  SetTimerEnabled(game.state.tmrAddin, clock, enabled);
}

}  // namespace flumox
