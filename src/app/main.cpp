// The game: the real machine under the game's start-up and loop.
#include "app/paths.h"
#include "app/startup.h"
#include "platform/sdl/sdl_platform.h"
#include "state/game.h"

int main() {
  flumox::Platform platform = flumox::CreateSdlPlatform();
  flumox::Game game(platform);
  game.paths = flumox::ResolvePaths(flumox::ExecutableDir(), "", "");
  return flumox::Form_Load(game);
}
