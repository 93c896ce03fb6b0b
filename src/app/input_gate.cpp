// SPDX-License-Identifier: GPL-3.0-or-later
// The one way into the game: every input and every frame is kept for the replay, then dispatched.
#include "app/input_gate.h"

#include "app/frame_clock.h"
#include "app/startup.h"
#include "flow/replays.h"
#include "platform/window_timer.h"
#include "scene/scene.h"
#include "state/game.h"
#include "ui/dispatch.h"
#include "ui/screen_game.h"

namespace flumox {
namespace {

// Recorded buttons count from 1 (left); full screen numbers the device's buttons from 0.
int32_t DeviceButton(const Game& game, int32_t logical) { return game.app.WindowedMode ? logical : logical - 1; }

// A frame at its time scale: as BeginFrame set it while recording, from the recording in playback.
void RunFrameAt(Game& game, float scale) {
  SetTimeScale(game.clock, game.app.GameMode == kModePuzzle, scale);
  RenderScene(game);
  ++game.frameNumber;
}

// The player's input while a replay plays: it only leaves a watched one.
void PassWhilePlaying(Game& game, const ReplayStep& s) {
  const bool leaves = s.item == ReplayItem::KeyDown || s.item == ReplayItem::MouseUp || s.item == ReplayItem::Pad;
  if (game.replay.watching && leaves) game.replay.leaveRequested = true;
}

}  // namespace

void PlayStep(Game& game, const ReplayStep& s) {
  if (s.item != ReplayItem::Frame && s.item != ReplayItem::BoxReturned) game.pictureChanged = true;  // as an event read
  switch (s.item) {
    case ReplayItem::MouseMove: DispatchMouseMove(game, s.a, s.b); return;
    case ReplayItem::MouseDown: DispatchMouseDown(game, DeviceButton(game, s.a)); return;
    case ReplayItem::MouseUp: DispatchMouseUp(game, DeviceButton(game, s.a)); return;
    case ReplayItem::KeyDown: HandleKeyDown(game, s.a, s.b); return;
    case ReplayItem::Char: HandleKeyPress(game, s.a); return;
    case ReplayItem::Pad: HandlePadButton(game, s.a); return;
    case ReplayItem::FocusLost: PauseForFocusLoss(game); return;
    case ReplayItem::LevelTick: --game.state.LevelTimer; return;
    case ReplayItem::AddinTick: --game.state.AddInCountdown; return;
    case ReplayItem::Frame: RunFrameAt(game, s.scale); return;
    case ReplayItem::BoxReturned: return;  // the box's own loop returns
  }
}

void PassInput(Game& game, const ReplayStep& step) {
  if (game.replay.playing) {
    PassWhilePlaying(game, step);
    return;
  }
  if (step.item != ReplayItem::Frame && step.item != ReplayItem::BoxReturned) MarkReplayInput(game);
  RecordReplayStep(game, step);
  PlayStep(game, step);
}

void PassCloseCommand(Game& game) {
  // Not a step of the game: a game it ends is kept up to before it, like one left by Menu.
  MarkReplayInput(game);
  if (Form_QueryUnload(game, true)) Form_Unload(game);
}

void PassTimerTicks(Game& game) {
  Clock& clock = *game.platform.clock;
  if (TimerDue(game.state.tmrLevel, clock)) PassInput(game, {.item = ReplayItem::LevelTick});
  if (TimerDue(game.state.tmrAddin, clock)) PassInput(game, {.item = ReplayItem::AddinTick});
}

}  // namespace flumox
