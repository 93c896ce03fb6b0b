// SPDX-License-Identifier: GPL-3.0-or-later
// Playing a recorded game back through the same frame code and dispatchers that recorded it.
#include "app/replay_play.h"

#include "app/input_gate.h"
#include "audio/sound_slots.h"
#include "flow/game_looks.h"
#include "flow/game_reset.h"
#include "flow/mode_clock.h"
#include "flow/replays.h"
#include "flow/saved_game.h"
#include "scene/scene.h"
#include "state/game.h"
#include "ui/message_box.h"
#include "ui/options.h"
#include "ui/screen_game.h"
#include "ui/screen_table.h"
#include "ui/screens.h"

namespace flumox {

bool StartPlayback(Game& game, const Replay& replay) {
  ReplaySession& r = game.replay;
  r.recording = false;
  r.playing = true;
  r.replay = replay;
  r.nextStep = r.nextSeed = 0;
  r.ranOutOfSeeds = false;
  game.app.CurrentPlayer = replay.player;
  game.app.GameMode = static_cast<GameModeId>(replay.mode);
  game.app.Difficulty = replay.difficulty;
  game.app.TileSet = replay.tileSet;
  game.record.active = false;
  cSprite& pointer = game.res.PointerSprite;
  pointer.LocationX = replay.pointerX;
  pointer.LocationY = replay.pointerY;
  pointer.SetVertexes(game.log);
  game.state.GameId = 0;
  if (replay.savedGame.empty()) {
    // As both ways into a new game do once its recording has begun.
    Game_Reset(game);
  } else {
    // A saved game was taken up over what the start-up menu had set: that reset's seed is not
    // the recording's. The board comes from the saved keys, loaded from the random numbers
    // (and with the seeds) the recording's loading had; play goes on from the numbers it left.
    r.playing = false;
    Game_Reset(game);
    r.playing = true;
    if (!RestoreReplayRandomState(game, replay, false) || !LoadGameFrom(game, replay.savedGame) ||
        !RestoreReplayRandomState(game, replay, true)) {
      StopPlayback(game);
      return false;
    }
  }
  SetActiveInterface(game, ifGetReady);
  return true;
}

bool PlayReplayFrame(Game& game) {
  ReplaySession& r = game.replay;
  const std::vector<ReplayStep>& steps = r.replay.steps;
  while (r.playing && r.nextStep < steps.size() && !game.app.Ended) {
    const ReplayStep s = steps[r.nextStep++];
    PlayStep(game, s);
    if (s.item == ReplayItem::Frame) return true;
    // The answered box's loop returned here when it was recorded: so it does now.
    if (s.item == ReplayItem::BoxReturned && MessageBoxAnswered(game)) return true;
  }
  return false;
}

void RecordingRanOut(Game& game) {
  if (!game.replay.watching) {
    StopPlayback(game);
    return;
  }
  if (game.ui.box.MessageBoxShown) game.ui.box.MessageResult = kMsgResultNo;
  // The last picture stands: drawn again, nothing moved on.
  if (game.drawFrames && CheckDevice(game)) DrawScene(game);
}

void StartWatching(Game& game) {
  ReplaySession& r = game.replay;
  r.watchRequested = false;
  r.leaveRequested = false;
  r.watching = true;
  r.watcher = game.app.CurrentPlayer;
  const Replay replay = r.replay;
  if (!StartPlayback(game, replay)) EndWatching(game);  // checked when chosen: not met in play
}

void EndWatching(Game& game) {
  ReplaySession& r = game.replay;
  StopPlayback(game);
  r.watching = r.leaveRequested = false;
  SetModeTimers(game, false);
  StopSound(game.sounds, kSlotAlarm);
  SetWarningGlow(game, false);
  game.screen.GamePaused = game.screen.MenuPaused = false;
  ReadStoredChoices(game);  // the watched game's mode and difficulty were only borrowed
  game.app.CurrentPlayer = r.watcher;
  Game_Reset(game);
  PlaySound(game.sounds, kSlotMusicMenu);
  SetActiveInterface(game, ReplayWatchScreen());
}

void StopPlayback(Game& game) {
  game.replay.playing = false;
  // A question the recording left open is closed without an answer that acts.
  if (game.ui.box.MessageBoxShown) game.ui.box.MessageResult = kMsgResultNo;
}

}  // namespace flumox
