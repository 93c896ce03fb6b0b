// SPDX-License-Identifier: GPL-3.0-or-later
// The render device's set-up: adapter and mode tables, creation with fall-backs, resets.
#pragma once

#include <cstdint>

#include "state/render_setup_state.h"

namespace flumox {

struct Game;

bool D3DUtil_Init(Game& game, int32_t adapter, int32_t deviceType);
bool BuildAdapterList(Game& game);
bool InitWindowed(Game& game, int32_t adapter, int32_t deviceType, bool allowReference);
bool InitFullScreen(Game& game, int32_t adapter, int32_t modeIndex, int32_t deviceType, bool allowReference);
void SetRenderStates(Game& game);
bool ResetDevice(Game& game);
bool ResetFullScreen(Game& game);
bool ResetWindowed(Game& game);
void D3DUtil_Cleanup(Game& game);

// Enumeration helpers, exposed for tests.
int32_t FindFormat(const RenderSetup& setup, int32_t adapter, int32_t deviceType, int32_t format);
int32_t FindMode(const RenderSetup& setup, int32_t adapter, int32_t deviceType, const ModeRecord& mode);
bool Is32BitFormat(int32_t format);
bool Is16BitFormat(int32_t format);

}  // namespace flumox
