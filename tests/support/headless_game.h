// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh Game on the headless machine, with its own temporary data directory and every hook
// installed as start-up installs them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "flow/flow_hooks.h"
#include "platform/headless/headless_platform.h"
#include "state/game.h"
#include "ui/ui_hooks.h"

namespace flumox::testing {

// mkdtemp fills in the XXXXXX of the pattern's own buffer and creates that directory; if it fails,
// the system temp directory itself is returned.
inline std::filesystem::path MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "flumox-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return std::filesystem::temp_directory_path();
  return pattern;
}

// Members start in declaration order, so dir and platform exist before the Game built from
// platform.
struct HeadlessGame {
  explicit HeadlessGame(std::unique_ptr<RenderDevice> device = CreateSurfaceRenderDevice())
      : dir(MakeTempDir()),
        platform(CreateHeadlessPlatform(std::move(device))),
        game(std::make_unique<Game>(platform)) {
    game->paths.data = dir.string();
    game->paths.media = FLUMOX_MEDIA_DIR;
    game->app.BoardRect = kBoardRect;
    game->app.BoardCenterX = 410;
    game->app.BoardCenterY = 226;
    game->log.path = (dir / "DebugLog.txt").string();
    InstallFlowHooks(*game);
    InstallUiHooks(*game);
  }
  // The error_code form of remove_all reports failure there instead of throwing from the
  // destructor.
  ~HeadlessGame() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // static_cast does no runtime check, so these accessors hold only while platform's parts really
  // are these headless types.
  VirtualClock& clock() { return static_cast<VirtualClock&>(*platform.clock); }
  HeadlessWindow& window() { return static_cast<HeadlessWindow&>(*platform.window); }
  RecordingSoundDevice& sound() { return static_cast<RecordingSoundDevice&>(*platform.sound); }

  std::filesystem::path dir;
  Platform platform;
  std::unique_ptr<Game> game;
};

}  // namespace flumox::testing
