// Telling the player, once, that a change of theirs did not reach the disk.
#pragma once

#include "core/words.h"

namespace flumox {

struct Game;

inline constexpr const char* kSaveFailedText =
    N_("Your latest changes could not be saved. Please make sure the disk is not full and the "
       "game's folder can be written to.");

// After a frame: when a data file's last save failed, the message box says so, once.
void NoticeFailedSave(Game& game);

}  // namespace flumox
