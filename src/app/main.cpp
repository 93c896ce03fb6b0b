// SPDX-License-Identifier: GPL-3.0-or-later
// The game: the real machine under the game's start-up and loop.
#include <span>

#include "app/command_line.h"
#include "app/paths.h"
#include "app/startup.h"
#include "platform/sdl/sdl_platform.h"
#include "state/game.h"

int main(int argc, char** argv) {
  // Options are answered before SDL is touched: --help or a typo opens no window, stores nothing.
  const flumox::CommandLine line = flumox::ParseCommandLine(std::span<const char* const>(argv + 1, argc - 1));
  if (const auto status = flumox::AnswerCommandLine(line, "flumox")) return *status;

  flumox::Platform platform = flumox::CreateSdlPlatform();
  flumox::Game game(platform);
  game.paths = flumox::ResolvePaths(flumox::ExecutableDir(), "", "");
  game.app.WindowedThisStart = line.windowed;
  return flumox::Form_Load(game);
}
