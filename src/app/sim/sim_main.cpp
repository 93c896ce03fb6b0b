// SPDX-License-Identifier: GPL-3.0-or-later
// flumox-sim: the real game on the headless machine, driven by a script.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/paths.h"
#include "app/sim/sim_script.h"
#include "app/replay_play.h"
#include "app/startup.h"
#include "flow/replays.h"
#include "storage/replay_file.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/scaled_surface.h"
#include "state/game.h"

namespace {

// The exit statuses: 2 for a bad command line or an input that cannot be read or played, 3 when
// the drawing check fails, and 1 when a replay's end differs from the recorded one.
constexpr int kUsageStatus = 2;
constexpr int kCheckFailedStatus = 3;
constexpr int kReplayDiffersStatus = 1;
// A frame of 640 x 480 times this is already a 5K screen.
constexpr double kMostScale = 8;

// Prints to standard error unless given another stream, and returns the usage status so a caller
// can return it at once; --help passes standard output and exits with 0 instead.
int Usage(std::ostream& out = std::cerr) {
  out << "usage: flumox-sim [--home DIR] [--seed N] [--media DIR] [--scale N] [--language CODE]\n"
         "                  [--draw-every-frame] [--check-drawing] [--version] [SCRIPT|-]\n"
         "       flumox-sim [--home DIR] [--media DIR] [--language CODE] --replay FILE\n";
  return kUsageStatus;
}

// What a developer needs from a replay a player sent: did it end as it did for them?
void ReportReplay(flumox::Game& game, const flumox::Replay& replay) {
  const int32_t score = game.state.Score;
  const std::string board = flumox::BoardLayout(game);
  const bool sameScore = score == replay.score, sameBoard = board == replay.board;
  std::cout << "replay: " << replay.steps.size() << " steps, mode " << replay.mode << ", difficulty "
            << replay.difficulty << "\n"
            << "final score: " << score << ", recorded " << replay.score << (sameScore ? " (the same)" : " (DIFFERENT)")
            << "\n"
            << "final board: " << (sameBoard ? "the same" : "DIFFERENT: " + board + " against " + replay.board) << "\n";
  if (game.replay.ranOutOfSeeds) std::cout << "the game asked for more random seeds than were recorded\n";
  // Running out of recorded seeds counts as a mismatch even when score and board agree; the status
  // set here is returned ahead of the one from Form_Load.
  const bool same = sameScore && sameBoard && !game.replay.ranOutOfSeeds;
  std::cout << (same ? "the replay matched\n" : "the replay did NOT match\n") << std::flush;
  if (!same) game.app.exitStatus = kReplayDiffersStatus;
}

}  // namespace

int main(int argc, char** argv) {
  std::string home, media, language, scriptPath = "-", replayPath;
  std::optional<uint32_t> seed;
  bool drawEveryFrame = false, checkDrawing = false;
  double scale = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but comes last fails its own test and falls to the
    // unknown-option branch, which prints the usage.
    const bool hasValue = i + 1 < argc;
    if (arg == "--home" && hasValue) {
      home = argv[++i];
    } else if (arg == "--media" && hasValue) {
      media = argv[++i];
    } else if (arg == "--language" && hasValue) {
      language = argv[++i];
    } else if (arg == "--seed" && hasValue) {
      // Only plain decimal digits that fit: no sign, no blanks, nothing silently wrapped.
      const std::string_view text = argv[++i];
      uint32_t v = 0;
      // from_chars rejects a leading sign or blank and reports values above 4294967295 as out of
      // range; the end check rejects trailing text, so "12x" parses 12 but is refused.
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        std::cerr << "flumox-sim: --seed takes a whole number from 0 to 4294967295, not \""
                  << flumox::Printable(text) << "\"\n";
        return kUsageStatus;
      }
      seed = v;
    } else if (arg == "--replay" && hasValue) {
      replayPath = argv[++i];
    } else if (arg == "--scale" && hasValue) {
      // Frames and shots at 640N x 480N; the script still speaks in the game's pixels.
      const std::string text = argv[++i];
      char* end = nullptr;
      scale = std::strtod(text.c_str(), &end);
      // The range test is negated as a whole so that NaN, which fails every comparison, is refused
      // as well; "1e0" passes as 1.
      if (text.empty() || end != text.c_str() + text.size() || !(scale >= 1 && scale <= kMostScale)) {
        std::cerr << "flumox-sim: --scale takes a factor from 1 to " << kMostScale << ", not \""
                  << flumox::Printable(text) << "\"\n";
        return kUsageStatus;
      }
    } else if (arg == "--draw-every-frame") {
      drawEveryFrame = true;
    } else if (arg == "--check-drawing") {
      // Checking the drawing needs every frame drawn, so it turns that on too.
      drawEveryFrame = checkDrawing = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage(std::cout);
      return 0;
    } else if (arg == "--version") {
      std::cout << flumox::VersionText();
      return 0;
    } else if (arg.size() > 1 && arg[0] == '-' && arg.rfind("--", 0) == 0) {
      return Usage();
    } else {
      scriptPath = arg;
    }
  }

  flumox::SimScript script;
  flumox::Replay replay;
  // With a replay the script is never loaded. The replay must read, come from this very build and
  // have a readable start before any platform is made.
  if (!replayPath.empty()) {
    std::string why;
    if (!flumox::ReadReplayFile(replayPath, replay, why)) {
      std::cerr << "flumox-sim: the replay " << flumox::Printable(replayPath) << " cannot be played: " << why << "\n";
      return kUsageStatus;
    }
    if (replay.build != flumox::ReplayBuild()) {
      std::cerr << "flumox-sim: the replay " << flumox::Printable(replayPath)
                << " cannot be played: it was made by another build of the game (" << flumox::Printable(replay.build)
                << "; this is " << flumox::ReplayBuild() << ")\n";
      return kUsageStatus;
    }
    if (!flumox::ReplayStartReadable(replay, why)) {
      std::cerr << "flumox-sim: the replay " << flumox::Printable(replayPath) << " cannot be played: " << why << "\n";
      return kUsageStatus;
    }
  } else if (std::string error; !flumox::LoadScript(script, scriptPath, error)) {
    std::cerr << "flumox-sim: cannot read script " << flumox::Printable(scriptPath) << ": " << error << "\n";
    return kUsageStatus;
  }

  flumox::Platform platform = flumox::CreateHeadlessPlatform(flumox::CreateScaledSurfaceRenderDevice(scale));
  if (checkDrawing) flumox::CheckSurfaceDrawing(*platform.render);
  flumox::Game game(platform);
  game.paths = flumox::ResolvePaths(flumox::ExecutableDir(), media, home);
  game.fixedSeed = seed;
  flumox::SetUpLanguage(game.paths, language);
  game.checkUnmarked = checkDrawing;
  // The headless platform's clock is a VirtualClock; the onIdle callback set below drives the
  // whole run.
  auto& clock = static_cast<flumox::VirtualClock&>(*platform.clock);
  // Frames no shot will see are only updated: a long run costs a fraction of drawing them.
  game.drawFrames = drawEveryFrame || flumox::ShotBeforeNextFrame(script);
  bool replayStarted = false;
  // In replay mode playback starts once, only when the main loop runs and start-up is over. Once
  // playback has stopped, the result is reported and the loop is ended by clearing
  // MainLoopRunning.
  clock.onIdle = [&] {
    if (!replayPath.empty()) {
      if (!replayStarted && game.app.MainLoopRunning && !game.app.StartingUp) {
        replayStarted = true;
        // A failed start stops the loop with the usage status, and replayStarted stays true, so
        // this branch is not tried again.
        if (!flumox::StartPlayback(game, replay)) {
          std::cerr << "flumox-sim: the replay's saved game could not be set up\n";
          game.app.exitStatus = kUsageStatus;
          game.app.MainLoopRunning = false;
        }
      } else if (replayStarted && !game.replay.playing && game.app.MainLoopRunning) {
        ReportReplay(game, replay);
        game.app.MainLoopRunning = false;
      }
      // The early return keeps the script runner out of replay mode.
      return;
    }
    flumox::RunScriptUntilFrame(game, script);
    // Recomputed after each run of the script, so only the frame a shot will see is drawn.
    game.drawFrames = drawEveryFrame || flumox::ShotBeforeNextFrame(script);
  };

  // After the game ends, the texts of the message boxes the headless window collected are printed
  // to standard error.
  const int status = flumox::Form_Load(game);
  auto& window = static_cast<flumox::HeadlessWindow&>(*platform.window);
  for (const std::string& message : window.messages)
    std::cerr << "flumox-sim: message box: " << flumox::Printable(message) << "\n";
  if (checkDrawing) {
    const flumox::DrawingCheck check = flumox::SurfaceDrawingCheck(*platform.render);
    std::cerr << "flumox-sim: drawing check: " << check.framesChecked << " frames compared, "
              << check.framesDiffering << " differ; " << check.framesPresented << " changed, "
              << check.pixelsRedrawn / std::max<int64_t>(check.framesPresented, 1) << " pixels redrawn a changed frame";
    if (!check.firstDifference.empty()) std::cerr << "; first: " << check.firstDifference;
    std::cerr << "\n";
    // A check that compared no frames fails as well as one where frames differ.
    if (check.framesDiffering != 0 || check.framesChecked == 0) return kCheckFailedStatus;
  }
  // A status the game set (a replay mismatch or a failed replay start) wins. Otherwise the run
  // succeeds when Form_Load returned 0 or the script finished, and any other Form_Load status is
  // passed on.
  if (game.app.exitStatus != 0) return game.app.exitStatus;
  return status == 0 || script.finished ? 0 : status;
}
