// SPDX-License-Identifier: GPL-3.0-or-later
// What one tile pass costs on a full board while a shot crosses it.
#include <benchmark/benchmark.h>

#include <string>

#include "board/launchers.h"
#include "board/launching.h"
#include "board/tile_model.h"
#include "board/tile_motion.h"
#include "flow/board_filling.h"
#include "flow/flow_hooks.h"
#include "platform/headless/headless_platform.h"
#include "state/game.h"

namespace flumox {
namespace {

constexpr Rect kBoardArea{200, 15, 621, 437};
constexpr int32_t kBoardCentreX = 410;
constexpr int32_t kBoardCentreY = 226;
constexpr float kPuzzleSpeed = 8.0f;
constexpr float kAnimStep = 0.15f;
// The shot is put back here before every pass, half-way down the open column.
constexpr int32_t kShotY = 181;

// Every cell filled except the top eight of column 1, where the shot travels towards the
// piece in cell 73; colours vary so no group is one push away.
std::string FullBoardLayout() {
  std::string layout;
  for (int32_t cell = 1; cell <= 81; ++cell) {
    if ((cell - 1) % 9 == 0 && cell < 73) continue;
    layout += (layout.empty() ? "" : "|") + std::to_string((cell * 7 / 3) % 6 + 1) + std::to_string(cell);
  }
  return layout;
}

// Argument: time scale in tenths; larger frames move the shot further and sweep longer.
void UpdateTilesFullBoard(benchmark::State& state) {
  Platform platform = CreateHeadlessPlatform();
  Game game(platform);
  InstallFlowHooks(game);
  game.app.BoardRect = kBoardArea;
  game.app.BoardCenterX = kBoardCentreX;
  game.app.BoardCenterY = kBoardCentreY;
  game.app.GameMode = kModePuzzle;
  game.screen.GameRunning = true;
  const float timeScale = static_cast<float>(state.range(0)) / 10.0f;
  game.clock.TimeScale = timeScale;
  game.clock.TileSpeed = kPuzzleSpeed * timeScale;
  game.clock.FrameAnimSpeed = kAnimStep * timeScale;

  BoardState& board = game.board;
  board.Tiles.emplace();
  LayLayoutString(game, FullBoardLayout());
  for (int16_t c = kFirstColor; c <= kLastColor; ++c) board.ActiveColors.Add(c, ColorKey(c));
  InitShooters(game);
  game.state.ThisPiece = tcRed;
  SetShooters(game);
  FireLauncher(game, 1);  // launcher 1 is loaded with ThisPiece and fires down
  cSprite& shot = board.Tiles->At(board.Tiles->Count());
  shot.Launching = false;

  for (auto _ : state) {
    shot.LocationY = kShotY;
    UpdateTiles(game);
    benchmark::DoNotOptimize(shot.LocationY);
  }
  if (shot.Tile_State() != tsMoving) state.SkipWithError("the shot stopped: the pass measured something else");
  state.SetItemsProcessed(state.iterations() * board.Tiles->Count());
}
BENCHMARK(UpdateTilesFullBoard)->Arg(10)->Arg(39)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace flumox
