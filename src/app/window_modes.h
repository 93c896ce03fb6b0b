// SPDX-License-Identifier: GPL-3.0-or-later
// Windowed and full-screen play: switching between them and rebuilding what hangs on the device.
#pragma once

namespace flumox {

struct Game;

// The options panel's full-screen box: the device is reset into the other mode, the pointer
// follows (the game's own in full screen, the system's in a window), volumes and boxes stay.
void SwitchWindowMode(Game& game);
// After a switch: the fixed sprites, the knobs and the regions are built anew.
void RestoreDeviceObjects(Game& game);
// The windowed size the window chooses (the player's, or a whole multiple of 640 x 480 the
// desktop holds), centred on the screen.
void ResizeWindowedForm(Game& game);
// The windowed size the player chose by resizing, read at start-up and stored at the end.
void ReadChosenWindowSize(Game& game);
void StoreChosenWindowSize(Game& game);

}  // namespace flumox
