// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes saved games: any bytes as Game.dat, each mode's section of the player loaded as a game.
// A game that loads has its pieces on the grid, one to a cell.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "flow/flow_hooks.h"
#include "flow/saved_game.h"
#include "platform/headless/headless_platform.h"
#include "state/game.h"
#include "storage/archive.h"
#include "ui/ui_hooks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace flumox;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Element tree;
  ReadElement(bytes, tree);
  for (int16_t mode = kModePuzzle; mode <= kModeArcade; ++mode) {
    Platform platform = CreateHeadlessPlatform();
    Game game(platform);
    InstallFlowHooks(game);
    InstallUiHooks(game);
    for (size_t i = 0; i < game.res.Textures.size(); ++i) game.res.Textures[i] = static_cast<TextureId>(1000 + i);
    // A folder that is not there: the options a load stores are kept in memory, never written.
    game.stores.GameData.Init("/nonexistent-flumox-fuzz/Game.dat");
    game.stores.GameData.DeSerialize(tree);
    game.app.CurrentPlayer = "Tester";
    game.app.GameMode = static_cast<GameModeId>(mode);
    // Offered at the difficulty the section holds, the only one it can load at.
    game.app.Difficulty = SavedGameDifficulty(game) != 0 ? SavedGameDifficulty(game) : int16_t{1};
    if (!LoadGame(game)) continue;
    std::set<int32_t> cells;
    for (const LayoutEntry& e : RestingPieces(game))
      if (e.cell < 1 || e.cell > 81 || !cells.insert(e.cell).second) std::abort();
  }
  return 0;
}
