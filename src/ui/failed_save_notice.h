// The one notice that a change could not be written to disk.
#pragma once

namespace flumox {

struct Game;

// When a data file could not be written, says so in the message box the first time; play
// stands still while it is up. Call it where a box may be asked: not from inside a store.
void TellFailedSave(Game& game);

}  // namespace flumox
