// SPDX-License-Identifier: GPL-3.0-or-later
// The few calls that run upward: each higher layer installs its routines here at start-up,
// and the lower layer calls them by the routine's own name (game.hooks.CountMiss(game)).
#pragma once

#include <cstdint>

#include "core/hook.h"
#include "state/board_state.h"
#include "state/screen_state.h"
#include "storage/replay_file.h"

namespace flumox {

struct Game;

// The mode clock's answer to the board's frame.
struct ModeClockResult {
  bool tilesAdded = false;       // the clock added pieces this frame
  bool boardUpdateEnds = false;  // the game ended; the rest of the frame's board update is skipped
};

struct Hooks {
  // The game flow's answers to the board (installed by InstallFlowHooks).
  Hook<ModeClockResult(Game&)> UpdateModeClock{"UpdateModeClock"};
  Hook<void(Game&)> CountMiss{"CountMiss"};
  Hook<void(Game&, MessageQueue&)> SetPuzzlePoints{"SetPuzzlePoints"};
  Hook<void(Game&)> BoardCleared{"BoardCleared"};
  Hook<void(Game&, int16_t)> ExplodeBoard{"ExplodeBoard"};
  Hook<void(Game&)> TutorialSet{"TutorialSet"};
  Hook<bool(Game&, int16_t&)> ReadScriptPiece{"ReadScriptPiece"};

  // The screens, for the flow (installed by InstallUiHooks).
  Hook<void(Game&, InterfaceId)> SetActiveInterface{"SetActiveInterface"};

  // One frame of the modal message box's own loop; app installs it with the message box.
  Hook<void(Game&)> RunModalFrame{"RunModalFrame"};
  // The one way into the game for an input read below app (the full-screen mouse): kept for
  // the replay, then dispatched (app's PassInput).
  Hook<void(Game&, const ReplayStep&)> PassInput{"PassInput"};
  // The options panel's full-screen box: app rebuilds the devices in the other window mode.
  Hook<void(Game&)> SwitchWindowMode{"SwitchWindowMode"};
  // A recorded game has just been written; optional: a tool that keeps every game (the soak)
  // installs it.
  Hook<void(Game&, const Replay&)> ReplayRecorded{"ReplayRecorded"};
};

}  // namespace flumox
