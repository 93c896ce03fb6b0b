// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes what the game does with a Game.dat and a HighScores.dat: any bytes as both, each mode's
// saved game of the player loaded, the options applied, the players listed, scores filed into
// the tables and the score pages read. A game that loads has its pieces on the grid, one to a
// cell, and the options come out in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "flow/flow_hooks.h"
#include "flow/high_scores.h"
#include "flow/saved_game.h"
#include "platform/headless/headless_platform.h"
#include "state/game.h"
#include "storage/archive.h"
#include "ui/options.h"
#include "ui/regions.h"
#include "ui/screen_high_scores.h"
#include "ui/screen_players.h"
#include "ui/ui_hooks.h"

namespace {

using namespace flumox;

constexpr int32_t kFiledScore = 1234;

void Prepare(Game& game, const Element& tree) {
  InstallFlowHooks(game);
  InstallUiHooks(game);
  for (size_t i = 0; i < game.res.Textures.size(); ++i) game.res.Textures[i] = static_cast<TextureId>(1000 + i);
  // A folder that is not there: what the game stores is kept in memory, never written.
  game.stores.GameData.Init("/nonexistent-flumox-fuzz/Game.dat");
  game.stores.GameData.DeSerialize(tree);
  game.stores.HighScores.Init("/nonexistent-flumox-fuzz/HighScores.dat");
  game.stores.HighScores.DeSerialize(tree);
}

void LoadSavedGames(const Element& tree) {
  for (int16_t mode = kModePuzzle; mode <= kModeArcade; ++mode) {
    Platform platform = CreateHeadlessPlatform();
    Game game(platform);
    Prepare(game, tree);
    game.app.CurrentPlayer = "Tester";
    game.app.GameMode = static_cast<GameModeId>(mode);
    // Offered at the difficulty the section holds, the only one it can load at.
    game.app.Difficulty = SavedGameDifficulty(game) != 0 ? SavedGameDifficulty(game) : int16_t{1};
    if (!LoadGame(game)) continue;
    std::set<int32_t> cells;
    for (const LayoutEntry& e : RestingPieces(game))
      if (e.cell < 1 || e.cell > 81 || !cells.insert(e.cell).second) std::abort();
  }
}

void UseTheRest(const Element& tree) {
  Platform platform = CreateHeadlessPlatform();
  Game game(platform);
  Prepare(game, tree);
  BuildRegions(game);
  ReadStoredChoices(game);
  if (game.app.GameMode < kModePuzzle || game.app.GameMode > kModeArcade || game.app.Difficulty < 1 ||
      game.app.Difficulty > 3)
    std::abort();
  LoadPlayers(game);
  game.app.CurrentPlayer = game.ui.PlayerList.empty() ? "Tester" : game.ui.PlayerList.front().name;
  for (int16_t mode = kModePuzzle; mode <= kModeArcade; ++mode) {
    for (int16_t difficulty = 1; difficulty <= 3; ++difficulty) {
      game.app.GameMode = static_cast<GameModeId>(mode);
      game.app.Difficulty = difficulty;
      game.state.Score = kFiledScore;
      game.state.HighScoreRecorded = false;
      HighScore_Check(game);
    }
  }
  for (int16_t page = 1; page <= 3; ++page) {
    game.app.HighScorePage = page;
    HighScorePageBlocks(game);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Element tree;
  ReadElement(bytes, tree);
  LoadSavedGames(tree);
  UseTheRest(tree);
  return 0;
}
