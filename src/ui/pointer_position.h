// SPDX-License-Identifier: GPL-3.0-or-later
// Where the pointer is, as the press and release handlers read it.
#pragma once

#include <cstdint>

#include "state/game.h"

namespace flumox {

inline int32_t PointerX(const Game& game) { return game.res.PointerSprite.LocationX; }
inline int32_t PointerY(const Game& game) { return game.res.PointerSprite.LocationY; }

}  // namespace flumox
