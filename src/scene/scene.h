// SPDX-License-Identifier: GPL-3.0-or-later
// One whole frame: device check, backdrop, layers, frame-rate text, present.
#pragma once

#include <cstdint>

namespace flumox {

struct Game;

inline constexpr uint32_t kFrameRateTextColor = 0xFFCCCCFF;

// False when the device is lost and the frame was skipped.
bool CheckDevice(Game& game);
// One frame: the update, then the drawing unless the game was asked not to draw.
void RenderScene(Game& game);
// Everything a frame moves on, whether it is drawn or not.
void UpdateScene(Game& game);
// Draws and presents the current state; moves nothing on.
void DrawScene(Game& game);

}  // namespace flumox
