// SPDX-License-Identifier: GPL-3.0-or-later
// What the heaviest play frame costs on the software renderer: a full Arcade board of pieces
// and Blockers, a Bomb's debris with its sparkles, a shot's trail and floating texts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/startup.h"
#include "board/board_types.h"
#include "board/match_finding.h"
#include "board/tile_model.h"
#include "flow/board_filling.h"
#include "scene/scene.h"
#include "state/game.h"
#include "state/game_state.h"
#include "support/headless_game.h"
#include "ui/screens.h"

namespace flumox {
namespace {

constexpr int32_t kCells = 81;
constexpr int32_t kRowLength = 9;  // the top row stays open so the launchers above can fire
constexpr int32_t kBlockerEvery = 7;
constexpr int32_t kDebrisPieces = 9;
constexpr int32_t kFloatingTexts = 6;
// Debris falls off the board within about a second: the scene is built again before that.
constexpr int32_t kFramesPerScene = 30;
constexpr int32_t kLevelSecondsFarFromOut = 600;

// Every cell below the top row filled, a Blocker every few cells, the rest in the six colours.
std::string FullBoardLayout() {
  std::string layout;
  for (int32_t cell = kRowLength + 1; cell <= kCells; ++cell) {
    const int32_t kind = cell % kBlockerEvery == 0 ? tcBlocker : kFirstColor + cell % (kLastColor - kFirstColor + 1);
    if (!layout.empty()) layout += '|';
    layout += std::to_string(kind) + std::to_string(cell);
  }
  return layout;
}

void BuildHeavyScene(Game& game) {
  BoardState& board = game.board;
  board.PopUpTexts = {};
  LayBoard(game, tcRed, tcBomb, {FullBoardLayout()});

  // A Bomb went off in the middle: its 3 x 3 pieces are thrown off with sparkles.
  int32_t knocked = 0;
  board.Tiles->ForEach([&](cSprite& tile) {
    if (knocked < kDebrisPieces && tile.LocationX > 350 && tile.LocationY > 180) {
      KnockTileOff(game, tile, true, false, 0);
      ++knocked;
    }
  });
  for (int32_t i = 0; i < kFloatingTexts; ++i)
    AddPopUpText(game, std::to_string((i + 1) * 150), 300.0f + 40.0f * static_cast<float>(i), 200.0f,
                 static_cast<int16_t>(kTextRise + i % 3), kScoreTextColor);
}

void RenderHeavyScene(benchmark::State& state) {
  testing::HeadlessGame headless;
  Game& game = *headless.game;
  game.app.WindowedMode = true;
  InitApp(game);
  if (!game.app.ResourcesLoaded) {
    state.SkipWithError("the game did not finish loading");
    return;
  }
  game.app.GameMode = kModeArcade;
  // The level clock stands far from its end: the measured frames are play, not a time-out.
  game.state.LevelTimer = kLevelSecondsFarFromOut;
  SetActiveInterface(game, ifGame);
  game.screen.GameRunning = true;

  int32_t frame = 0;
  for (auto _ : state) {
    if (frame % kFramesPerScene == 0) {
      state.PauseTiming();
      BuildHeavyScene(game);
      state.ResumeTiming();
    }
    RenderScene(game);
    ++frame;
  }
  // FLUMOX_BENCH_SHOT=FILE keeps the last frame, to see what was measured.
  if (const char* shot = std::getenv("FLUMOX_BENCH_SHOT")) game.platform.render->SaveScreenshot(shot);
}
BENCHMARK(RenderHeavyScene)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace flumox
