// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the loading screen and the orderly end of the program.
#pragma once

#include <cstdint>

namespace flumox {

struct Game;
class DataFile;

inline constexpr const char* kGameTitle = "Flumox";
inline constexpr const char* kLineBreak = "\r\n";

// Every layer's hooks on the context; the first thing start-up does.
void InstallHooks(Game& game);
// The whole start-up followed by the main loop; returns the process exit status.
int Form_Load(Game& game);
void InitApp(Game& game);
bool LoadStep(Game& game, int32_t step);
void InitPraiseWords(Game& game);
// The mouse could not be captured for full screen: the next start is windowed; the program ends.
void EndForLostMouse(Game& game);
// Before the window closes. closeCommand: the player closed it (not the program itself).
// False when the close is called off: a save failed and the player chose to stay.
bool Form_QueryUnload(Game& game, bool closeCommand);
// Releases every device and ends the program: every loop on the stack unwinds.
void Form_Unload(Game& game);

}  // namespace flumox
