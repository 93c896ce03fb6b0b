// One whole frame: device check, backdrop, layers, frame-rate text, present.
#pragma once

#include <cstdint>

namespace flumox {

struct Game;

inline constexpr uint32_t kFrameRateTextColor = 0xFFCCCCFF;

// False when the device is lost and the frame was skipped.
bool CheckDevice(Game& game);
void RenderScene(Game& game);

}  // namespace flumox
