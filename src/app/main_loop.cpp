// The main loop paces itself by sleeping to the next frame's deadline instead of spinning.
#include "app/main_loop.h"

#include <cmath>

#include "app/frame_clock.h"
#include "app/startup.h"
#include "core/guard.h"
#include "flow/mode_clock.h"
#include "scene/scene.h"
#include "state/game.h"

namespace flumox {

void RunFrame(Game& game) {
  Clock& clock = *game.platform.clock;
  BeginFrame(game.clock, game.app.GameMode == kModePuzzle, clock.FixedStep());
  RenderScene(game);
  ++game.frameNumber;
  EndFrame(game.clock, clock.TickCount());
}

void PumpMessages(Game& game) {
  Event event;
  Window& window = *game.platform.window;
  while (!game.app.Ended && window.PollEvent(event)) {
    switch (event.type) {
      case EventType::Close:
        Form_QueryUnload(game, true);
        Form_Unload(game);
        break;
      case EventType::Minimized:
        game.app.Minimized = true;
        break;
      case EventType::Restored:
        game.app.Minimized = false;
        break;
      default:
        // Pointer and keyboard events are ignored until start-up has finished.
        break;
    }
  }
  if (!game.app.Ended) DeliverTimerTicks(game);
}

void MainLoop(Game& game) {
  const bool ran = Guard(game.log, "MainLoop", [&] {
    Clock& clock = *game.platform.clock;
    FrameClock& fc = game.clock;
    game.app.MainLoopRunning = true;
    WriteToLog(game.log, "Starting Main Loop");
    fc.PerfFrequency = clock.Frequency();
    fc.PerfStart = clock.Counter();
    fc.SecondStart = clock.TickCount();
    fc.FramesPerSecond = kFramesPerSecondAtStart;
    fc.NextFrameDue = 0;
    while (game.app.MainLoopRunning && !game.app.Ended) {
      ReadElapsed(fc, clock.Counter());
      if (fc.ElapsedMs >= fc.NextFrameDue) RunFrame(game);
      PumpMessages(game);
      if (!game.app.MainLoopRunning || game.app.Ended) break;
      // Rounded up, so waking at the target always finds the frame due.
      clock.SleepUntil(fc.PerfStart + static_cast<int64_t>(std::ceil(fc.NextFrameDue * fc.PerfFrequency / 1000)));
    }
  });
  // Closing the window ends the program outright, without the log's closing lines.
  if (game.app.Ended) return;
  if (ran) Guard(game.log, "MainLoop", [&] { CloseFile(game.log); });
  Form_QueryUnload(game, false);
  Form_Unload(game);
}

}  // namespace flumox
