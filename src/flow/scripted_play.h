// SPDX-License-Identifier: GPL-3.0-or-later
// Scripted play: a play script fixes the start board, the shots, the next pieces and add-ins.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace flumox {

struct Game;

// The start board from script items 3 and 4; the next item read is item 5. The caller has
// set ThisPiece and NextPiece from items 1 and 2.
void LayScriptBoard(Game& game);
// The next launcher key ("K" + number) at or after ScriptPos, without reading it; "" if none.
std::string NextScriptLauncher(const Game& game);
// Fires the scripted launcher (during the tutorial, the one named by the next script item).
void DemoShooterLaunch(Game& game);

// The readers. Each takes the item at ScriptPos and moves on by one. An item that is missing
// or of another kind is left where it is, logged under the reader's routine, and the reader
// reports nothing, so the caller keeps what unscripted play gives.
bool ReadScriptPiece(Game& game, int16_t& piece);
std::optional<std::string> ReadScriptAddIn(Game& game);

}  // namespace flumox
