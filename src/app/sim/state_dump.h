// SPDX-License-Identifier: GPL-3.0-or-later
// The runner's state dump: the game's state as JSON, for tests and other tools.
#pragma once

#include <string>

namespace flumox {

struct Game;
struct SimScript;

std::string StateDumpJson(Game& game, SimScript& script);
// Writes the dump to path ("-" for standard output).
bool WriteStateDump(Game& game, SimScript& script, const std::string& path);

}  // namespace flumox
