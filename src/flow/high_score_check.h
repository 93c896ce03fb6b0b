// The score check at the end of a game, as the flow and the screens call it.
#pragma once

namespace flumox {

struct Game;

// Files the score in the high-score tables. The tables are not in the game yet, so for now
// the check files nothing.
inline void HighScore_Check(Game&) {}

}  // namespace flumox
