// SPDX-License-Identifier: GPL-3.0-or-later
// Arcade levels: the band table, the level layout and the step from one level to the next.
#include "flow/arcade_levels.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "audio/sound_slots.h"
#include "board/launchers.h"
#include "board/tile_model.h"
#include "core/random.h"
#include "flow/board_filling.h"
#include "flow/game_looks.h"
#include "flow/level_colors.h"
#include "state/game.h"

namespace flumox {
namespace {

constexpr int32_t kDifficulties = 3;

struct Band {
  std::array<int32_t, kDifficulties> levelSeconds;     // Easy, Medium, Hard
  std::array<int32_t, kDifficulties> powerUpInterval;  // launches between power-ups
  int32_t levelColors;
  int32_t timeBonusPerSecond;
  int32_t pointsPerPiece;
};

// Indexed by band - 1.
constexpr std::array<Band, kArcadeLevels / kLevelsPerBand> kBands{{
    {{85, 75, 65}, {5, 6, 7}, 2, 100, 50},
    {{120, 110, 100}, {6, 7, 8}, 3, 200, 100},
    {{180, 170, 160}, {7, 8, 9}, 4, 300, 150},
    {{240, 230, 220}, {8, 9, 10}, 5, 400, 200},
    {{300, 290, 280}, {9, 10, 11}, 6, 500, 250},
}};

// A level's place r (1..8) in its band sets its board: 8r pieces, 2(r - 1) blockers (but 1
// on the first level), 7 holes in the outer rings, and only 3 on the last level, which is full.
constexpr int32_t kPiecesPerPlace = 8;
constexpr int32_t kBlockersPerPlace = 2;
constexpr int32_t kFirstPlaceBlockers = 1;
constexpr int32_t kLevelHoles = 7;
constexpr int32_t kFinalLevelHoles = 3;

// A failed step of the layout is tried again, but not for ever.
constexpr int32_t kInitLevelStepTries = 3;

// Sets the band's values and the level's board size for level L at difficulty d (1..3).
void ApplyLevel(Game& game, int16_t level, int16_t d) {
  GameState& s = game.state;
  const ArcadeLevelValues v = ArcadeLevelValuesOf(level, d);
  s.LevelSeconds = v.levelSeconds;
  s.PowerUpInterval = v.powerUpInterval;
  s.LevelColors = v.levelColors;
  s.TimeBonusPerSecond = v.timeBonusPerSecond;
  s.PointsPerPiece = v.pointsPerPiece;
  s.LevelPieces = v.levelPieces;
  s.LevelBlockers = v.levelBlockers;
  s.BandFinalLevel = v.bandFinalLevel;
  s.LevelHoles = v.levelHoles;
}

bool KnownDifficulty(int16_t d) { return d >= 1 && d <= kDifficulties; }

// Every level colour on the board: distinct random coloured pieces take the colours in order.
void ShowEveryLevelColor(Game& game) {
  KeyedCollection<cSprite>& tiles = Existing(game.board.Tiles);
  const KeyedCollection<int16_t>& colors = game.board.ActiveColors;
  int32_t coloured = 0;
  tiles.ForEach([&](const cSprite& t) { coloured += t.Tile_Color != tcBlocker; });
  const int32_t wanted = std::min({game.state.LevelColors, colors.Count(), coloured});
  std::vector<std::string> chosen;
  std::unordered_set<std::string> seen;
  while (static_cast<int32_t>(chosen.size()) < wanted) {
    const int16_t pos = RandomInt(game.random, 1, static_cast<int16_t>(tiles.Count()));
    if (tiles.At(pos).Tile_Color == tcBlocker) continue;
    const std::string& key = tiles.KeyAt(pos);
    if (seen.insert(key).second) chosen.push_back(key);
  }
  for (size_t i = 0; i < chosen.size(); ++i)
    SetTileKind(game, tiles.Item(chosen[i]), colors.At(static_cast<int32_t>(i) + 1), tsResting, kFrameStart, false);
}

}  // namespace

int16_t ArcadeBand(int16_t level) {
  if (level < 1 || level > kArcadeLevels) Raise(kErrSubscript);
  return static_cast<int16_t>((level - 1) / kLevelsPerBand + 1);
}

ArcadeLevelValues ArcadeLevelValuesOf(int16_t level, int16_t difficulty) {
  const int16_t band = ArcadeBand(level);
  if (difficulty < 1 || difficulty > kDifficulties) Raise(kErrSubscript);
  const Band& b = kBands[static_cast<size_t>(band - 1)];
  const auto di = static_cast<size_t>(difficulty - 1);
  const int32_t place = level - kLevelsPerBand * band + kLevelsPerBand;
  const bool final = place == kLevelsPerBand;
  return {.levelSeconds = b.levelSeconds[di],
          .powerUpInterval = b.powerUpInterval[di],
          .levelColors = b.levelColors,
          .timeBonusPerSecond = b.timeBonusPerSecond,
          .pointsPerPiece = b.pointsPerPiece,
          .levelPieces = kPiecesPerPlace * place,
          .levelBlockers = place == 1 ? kFirstPlaceBlockers : kBlockersPerPlace * (place - 1),
          .levelHoles = final ? kFinalLevelHoles : kLevelHoles,
          .bandFinalLevel = final};
}

void SetArcadeLevel(Game& game) {
  GameState& s = game.state;
  StopSound(game.sounds, kSlotAlarm);
  SetWarningGlow(game, false);
  if (KnownDifficulty(game.app.Difficulty)) {
    ApplyLevel(game, s.ArcadeLevel, game.app.Difficulty);
    SetBackdrop(game, ArcadeBand(s.ArcadeLevel));
  }
  s.LevelTimer = s.LevelSeconds;
}

void SetFirstArcadeLevel(Game& game) {
  GameState& s = game.state;
  s.ArcadeLevel = 1;
  if (KnownDifficulty(game.app.Difficulty)) {
    ApplyLevel(game, s.ArcadeLevel, game.app.Difficulty);
  } else {
    ApplyLevel(game, s.ArcadeLevel, 1);
    s.LevelSeconds = s.PowerUpInterval = 0;
  }
  s.LevelTimer = s.LevelSeconds;
}

void Game_InitLevel(Game& game) {
  GameState& s = game.state;
  BoardState& board = game.board;
  const std::array<std::function<void()>, 7> steps{{
      [&] {
        board.Tiles.emplace();
        board.Sparkles = {};
      },
      [&] {
        s.LevelPoints = 0;
        s.TotalLaunches = 0;
        s.LevelStartScore = s.Score;
      },
      [&] { ReseedFromClock(game); },
      [&] { PickLevelColors(game, s.LevelColors); },
      [&] { AddLevelTiles(game, s.LevelPieces, s.LevelBlockers, s.LevelHoles); },
      [&] { ShowEveryLevelColor(game); },
      [&] {
        InitShooters(game);
        SetShooters(game);
      },
  }};
  for (const auto& step : steps) {
    bool done = false;
    for (int32_t attempt = 0; attempt < kInitLevelStepTries && !done; ++attempt)
      done = Guard(game.log, "Game_InitLevel", step);
    // A step that keeps failing would fail the ones after it too: the level stays as it is.
    if (!done) return;
  }
}

void AdvanceLevel(Game& game) {
  GameState& s = game.state;
  AddChecked(s.ArcadeLevel, 1);
  SetArcadeLevel(game);
  Game_InitLevel(game);
  game.hooks.SetActiveInterface(game, ifGetReady);
}

}  // namespace flumox
