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
// A 640 x 480 client area, centred on the screen.
void ResizeWindowedForm(Game& game);

}  // namespace flumox
