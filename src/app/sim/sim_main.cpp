// flumox-sim: the real game on the headless machine, driven by a script.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/paths.h"
#include "app/sim/sim_script.h"
#include "app/startup.h"
#include "platform/headless/headless_platform.h"
#include "state/game.h"

namespace {

constexpr int kUsageStatus = 2;

int Usage() {
  std::cerr << "usage: flumox-sim [--home DIR] [--seed N] [--media DIR] [SCRIPT|-]\n";
  return kUsageStatus;
}

}  // namespace

int main(int argc, char** argv) {
  std::string home, media, scriptPath = "-";
  std::optional<uint32_t> seed;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--home" && hasValue) {
      home = argv[++i];
    } else if (arg == "--media" && hasValue) {
      media = argv[++i];
    } else if (arg == "--seed" && hasValue) {
      char* end = nullptr;
      const unsigned long v = std::strtoul(argv[++i], &end, 10);
      if (*end != '\0') return Usage();
      seed = static_cast<uint32_t>(v);
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else if (arg.size() > 1 && arg[0] == '-' && arg.rfind("--", 0) == 0) {
      return Usage();
    } else {
      scriptPath = arg;
    }
  }

  flumox::SimScript script;
  if (!flumox::LoadScript(script, scriptPath)) {
    std::cerr << "flumox-sim: cannot read script " << scriptPath << "\n";
    return kUsageStatus;
  }

  flumox::Platform platform = flumox::CreateHeadlessPlatform();
  flumox::Game game(platform);
  game.paths = flumox::ResolvePaths(flumox::ExecutableDir(), media, home);
  game.fixedSeed = seed;
  auto& clock = static_cast<flumox::VirtualClock&>(*platform.clock);
  clock.onIdle = [&] { flumox::RunScriptUntilFrame(game, script); };

  const int status = flumox::Form_Load(game);
  auto& window = static_cast<flumox::HeadlessWindow&>(*platform.window);
  for (const std::string& message : window.messages) std::cerr << "flumox-sim: message box: " << message << "\n";
  if (game.app.exitStatus != 0) return game.app.exitStatus;
  return status == 0 || script.finished ? 0 : status;
}
