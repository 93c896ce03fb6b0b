// SPDX-License-Identifier: GPL-3.0-or-later
// Telling the player, once, that a change of theirs did not reach the disk.
#pragma once

namespace flumox {

struct Game;

inline constexpr const char* kSaveFailedText =
    "Your latest changes could not be saved. Please make sure the disk is not full and the "
    "game's folder can be written to.";

// After a frame: when a data file's last save failed, the message box says so, once.
void NoticeFailedSave(Game& game);

}  // namespace flumox
