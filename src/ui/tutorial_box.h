// SPDX-License-Identifier: GPL-3.0-or-later
// The tutorial's text box: its wrapped text, the click marker and the bouncing arrow.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/geometry.h"
#include "gfx/bitmap_text.h"

namespace flumox {

struct Game;

// Every frame while the tutorial runs: the box, its line, the click marker and the arrow.
// The update bounces the arrow.
void UpdateTutorial(Game& game);
void DrawTutorial(Game& game);
// The text wrapped and centred inside the box, one small glyph at a time.
void DrawTutorialText(Game& game, std::string_view text, int32_t color);
// The lines of a text inside a line width limit, each with the width that centres it.
std::vector<WrappedLine> TutorialTextLines(std::string_view text, int32_t limit);
// Where the pointer is put when the tutorial starts: at the foot of the box's click marker,
// clear of the text (the Tutorial button it was on lies under the first line).
Rect TutorialPointerSpot(const Game& game);

}  // namespace flumox
