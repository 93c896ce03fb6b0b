// SPDX-License-Identifier: GPL-3.0-or-later
// The frame loop: a frame when one is due, then the window's messages, then sleep.
#pragma once

namespace flumox {

struct Game;

void MainLoop(Game& game);
// One frame: time scale, the game-over question, the scene, the frame-rate count.
void RunFrame(Game& game);
// One pass of the message box's own loop: a frame when one is due, the messages, the wait.
void RunModalFrame(Game& game);
// Window events, timer ticks and the close command.
void PumpMessages(Game& game);

}  // namespace flumox
