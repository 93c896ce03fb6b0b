// SPDX-License-Identifier: GPL-3.0-or-later
// The headless runner's script: one command per line, fed to the game between frames.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace flumox {

struct Game;

struct SimScript {
  std::vector<std::string> lines;
  size_t next = 0;            // index of the next line to run
  int32_t pendingFrames = 0;  // frames to let pass before reading on
  bool untilIdle = false;
  int32_t untilIdleLeft = 0;
  bool changedSinceFrame = false;  // input or a new board that no frame has yet taken in
  std::deque<std::function<void()>> steps;  // a multi-frame command's remaining parts
  int32_t pointerX = 0, pointerY = 0;
  size_t soundsReported = 0;  // sound calls already listed by a dump
  bool finished = false;
};

// Reads a script file ("-" for standard input); false, with the reason, when it cannot be read.
bool LoadScript(SimScript& script, const std::string& path, std::string& error);
// Text for an error message: control characters and backslashes written as escapes, so a
// stray byte of a script or an argument cannot drive the terminal.
std::string Printable(std::string_view text);
// Runs commands until the game should draw its next frame. Called from the virtual clock.
void RunScriptUntilFrame(Game& game, SimScript& script);
// Whether a `shot` may run between the coming frame and the one after it: the runner draws
// only those frames. It errs towards drawing (an `until-idle` may take no frame at all).
bool ShotBeforeNextFrame(const SimScript& script);

}  // namespace flumox
