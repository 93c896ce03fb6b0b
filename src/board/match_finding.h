// SPDX-License-Identifier: GPL-3.0-or-later
// After a shot: groups, scores, praise, retired colours, the next pieces and the floating texts.
#pragma once

#include <cstdint>
#include <string>

#include "state/board_state.h"

namespace flumox {

struct Game;

// Text effects of AddPopUpText.
inline constexpr int16_t kTextRise = 1;
inline constexpr int16_t kTextBob = 2;
inline constexpr int16_t kTextSway = 3;

inline constexpr int32_t kScoreTextColor = 0xFFFF00;

// key and key2: the pieces the shot brought to rest. An empty key (a Blaster that left the
// grid) looks for no group; the colours, the next pieces and the messages are still settled.
void FindMatches(Game& game, const std::string& key, const std::string& key2);
void PraiseGroup(Game& game, int16_t combo, int32_t size, MessageQueue& queue);
void PlayRandomPraise(Game& game);
void AddPopUpText(Game& game, const std::string& text, float x, float y, int16_t effect, int32_t color);

}  // namespace flumox
