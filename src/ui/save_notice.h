// SPDX-License-Identifier: GPL-3.0-or-later
// Telling the player that a change of theirs did not reach the disk, every time it happens.
#pragma once

namespace flumox {

struct Game;

inline constexpr const char* kSaveFailedText =
    "Your latest changes could not be saved. Please make sure the disk is not full and the "
    "game's folder can be written to.";
inline constexpr const char* kQuitUnsavedText =
    "Your latest changes could not be saved. Please make sure the disk is not full and the "
    "game's folder can be written to. Quit anyway?";

// After a frame: when a save has failed since the player was last told, the message box says so.
void NoticeFailedSave(Game& game);
// Before the program ends: when a save has failed untold, asks whether to quit anyway. True
// when the program may end (nothing failed, or Yes, which also makes the exit status 1).
bool QuitAfterFailedSave(Game& game);

}  // namespace flumox
