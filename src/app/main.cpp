// The game: the real machine under the game's start-up and loop.
#include <cstdlib>
#include <string>

#include "app/paths.h"
#include "app/startup.h"
#include "platform/sdl/sdl_platform.h"
#include "state/game.h"

int main(int argc, char** argv) {
  std::string language;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--language" && i + 1 < argc) language = argv[++i];
    else if (arg.rfind("--language=", 0) == 0) language = arg.substr(11);
  }
  flumox::Platform platform = flumox::CreateSdlPlatform();
  flumox::Game game(platform);
  game.paths = flumox::ResolvePaths(flumox::ExecutableDir(), "", "");
  flumox::SetUpLanguage(game.paths, language);
  return flumox::Form_Load(game);
}
