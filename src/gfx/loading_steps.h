// SPDX-License-Identifier: GPL-3.0-or-later
// The numbered loading steps that fill the texture tables and sound slots behind the loading screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "state/resources.h"

namespace flumox {

struct Game;

inline constexpr int32_t kLastLoadingStep = 69;

// Colour keys: A makes opaque black transparent; B, C and D only match pixels that are
// already fully transparent, so they leave an image as drawn.
inline constexpr uint32_t kKeyA = 0xFF000000;
inline constexpr uint32_t kKeyB = 0x0000FFFF;
inline constexpr uint32_t kKeyC = 0x00FF0000;
inline constexpr uint32_t kKeyD = 0x0000FF00;

// Loads Images/<file> into texture slot; throws a run-time error when the file cannot be used.
void LoadTextureSlot(Game& game, TextureSlot slot, const std::string& file, std::optional<uint32_t> key);
// One loading step (0-69). A failing file ends its step, logged under "LoadDeviceObjects";
// the step still counts, and the last one always ends the loading.
void LoadDeviceObjects(Game& game, int32_t step);

}  // namespace flumox
