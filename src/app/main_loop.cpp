// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop paces itself by sleeping to the next frame's deadline instead of spinning.
#include "app/main_loop.h"

#include <cmath>
#include <string>

#include "app/frame_clock.h"
#include "app/input_gate.h"
#include "app/replay_play.h"
#include "app/startup.h"
#include "core/guard.h"
#include "flow/mode_clock.h"
#include "flow/game_reset.h"
#include "flow/replays.h"
#include "scene/scene.h"
#include "state/game.h"
#include "ui/dispatch.h"
#include "ui/message_box.h"
#include "ui/mouse_input.h"
#include "ui/save_notice.h"
#include "ui/screen_game.h"
#include "ui/screens.h"

namespace flumox {

namespace {

// How long a minimised game sleeps when nothing happens: a few wakings a second.
constexpr int32_t kMinimizedWaitMs = 250;

// The game-over picture is up: ask whether to play again.
void AnswerGameOver(Game& game) {
  SetModeTimers(game, false);
  const int16_t answer = ShowMessageBox(game, "", kMsgTypeYesNo);
  if (!game.app.Ended) PlayAgainAnswer(game, answer);
}

// Minimised or hidden there is no picture to make; timed play has paused itself, and the rest
// waits where it stands. Only the frame deadline moves on, so the loop still sleeps.
bool NothingToDraw(Game& game) { return game.app.Minimized || game.platform.window->IsMinimized(); }

// Sleeps until the next frame is due.
void SleepToNextFrame(Game& game) {
  // Minimised, the frames draw nothing: rather than wake for each, wait for the window.
  if (NothingToDraw(game)) game.platform.window->WaitEvent(kMinimizedWaitMs);
  game.platform.clock->SleepUntil(NextFrameCounter(game.clock));
}

// The frame-rate count; a new rate is a new picture where it is shown.
void EndClockedFrame(Game& game) {
  const int32_t shown = game.clock.FramesPerSecond;
  EndFrame(game.clock, game.platform.clock->TickCount());
  if (game.app.ShowFrameRate && game.clock.FramesPerSecond != shown) game.pictureChanged = true;
}

}  // namespace

void RunFrame(Game& game) {
  Clock& clock = *game.platform.clock;
  if (game.replay.watchRequested) StartWatching(game);
  if (game.replay.watching && game.replay.leaveRequested) EndWatching(game);
  if (game.replay.playing) {
    if (!PlayReplayFrame(game)) RecordingRanOut(game);
    EndFrame(game.clock, clock.TickCount());
    return;
  }
  if (NothingToDraw(game)) {
    EndFrame(game.clock, clock.TickCount());
    return;
  }
  BeginFrame(game.clock, game.app.GameMode == kModePuzzle, clock.FixedStep());
  if (game.screen.ActiveInterface == ifGameOver) {
    AnswerGameOver(game);
    if (game.app.Ended) return;
  }
  PassInput(game, {.item = ReplayItem::Frame, .scale = game.clock.TimeScale});
  if (game.platform.sound) game.platform.sound->Settle();
  EndClockedFrame(game);
  // With logging on, the frame rate is noted once a second (the benchmarks read it there).
  if (game.clock.FrameCount == 1 && game.log.LoggingEnabled)
    WriteToLog(game.log, "Frame rate: " + std::to_string(game.clock.FramesPerSecond) + " at frame " +
                             std::to_string(game.frameNumber));
}

void RunModalFrame(Game& game) {
  Clock& clock = *game.platform.clock;
  FrameClock& fc = game.clock;
  const int64_t counter = clock.Counter();
  ReadElapsed(fc, counter);
  const bool due = FrameDue(fc, counter);
  if (game.replay.playing) {
    // The box was asked by a recorded input: the recording goes on inside its loop.
    if (game.replay.leaveRequested) game.ui.box.MessageResult = kMsgResultNo;
    if (due && game.ui.box.MessageResult == kMsgResultNone) {
      if (!PlayReplayFrame(game)) RecordingRanOut(game);
      EndFrame(fc, clock.TickCount());
    }
    PumpMessages(game);
    if (game.app.Ended || game.ui.box.MessageResult != kMsgResultNone) return;
    SleepToNextFrame(game);
    return;
  }
  if (due && NothingToDraw(game)) {
    EndFrame(fc, clock.TickCount());
  } else if (due) {
    BeginFrame(fc, game.app.GameMode == kModePuzzle, clock.FixedStep());
    PollMouse(game);
    if (game.app.Ended) return;
    PassInput(game, {.item = ReplayItem::Frame, .scale = fc.TimeScale});
    EndClockedFrame(game);
  }
  PumpMessages(game);
  if (game.app.Ended || game.ui.box.MessageResult != kMsgResultNone) return;
  SleepToNextFrame(game);
}

void PumpMessages(Game& game) {
  Event event;
  Window& window = *game.platform.window;
  while (!game.app.Ended && window.PollEvent(event)) {
    game.pictureChanged = true;
    switch (event.type) {
      case EventType::Close:
        PassCloseCommand(game);
        break;
      case EventType::Minimized:
        game.app.Minimized = true;
        PassInput(game, {.item = ReplayItem::FocusLost});
        break;
      case EventType::Restored:
        game.app.Minimized = false;
        break;
      case EventType::FocusLost:
        PassInput(game, {.item = ReplayItem::FocusLost});
        break;
      case EventType::PadButton:
        PassInput(game, {.item = ReplayItem::Pad, .a = event.button});
        break;
      case EventType::MouseMove:
        if (game.app.WindowedMode) PassInput(game, {.item = ReplayItem::MouseMove, .a = event.x, .b = event.y});
        break;
      case EventType::MouseDown:
      case EventType::MouseUp:
        // Full screen reads the buttons from the mouse device instead.
        if (game.app.StartingUp || event.y < 0 || !game.app.WindowedMode) break;
        PassInput(game, {.item = event.type == EventType::MouseDown ? ReplayItem::MouseDown : ReplayItem::MouseUp,
                         .a = event.button});
        break;
      case EventType::KeyDown:
        // The window's mode is the player's own, even while a replay is watched.
        if (HandleWindowModeKey(game, event.key, event.shift)) break;
        PassInput(game, {.item = ReplayItem::KeyDown, .a = event.key, .b = event.shift});
        if (!game.replay.playing) HandleDebugKeys(game, event.key);
        break;
      case EventType::Char:
        PassInput(game, {.item = ReplayItem::Char, .a = event.key});
        break;
      default:
        break;
    }
  }
  if (!game.app.Ended) PassTimerTicks(game);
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
    fc.LastFrameAt.reset();
    while (game.app.MainLoopRunning && !game.app.Ended) {
      const int64_t counter = clock.Counter();
      ReadElapsed(fc, counter);
      if (FrameDue(fc, counter)) RunFrame(game);
      if (game.app.Ended) break;
      NoticeFailedSave(game);
      if (game.app.Ended) break;
      if (!game.replay.playing || game.replay.watching) PollMouse(game);
      if (!game.app.MainLoopRunning || game.app.Ended) break;
      PumpMessages(game);
      if (!game.app.MainLoopRunning || game.app.Ended) break;
      SleepToNextFrame(game);
    }
  });
  // Closing the window ends the program outright, without the log's closing lines.
  if (game.app.Ended) return;
  if (ran) Guard(game.log, "MainLoop", [&] { CloseFile(game.log); });
  Form_QueryUnload(game, false);
  Form_Unload(game);
}

}  // namespace flumox
