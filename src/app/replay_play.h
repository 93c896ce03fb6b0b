// SPDX-License-Identifier: GPL-3.0-or-later
// Playing a recorded game back through the same frame code and dispatchers that recorded it.
#pragma once

#include "storage/replay_file.h"

namespace flumox {

struct Game;

// The game set up as the recorded one began: its options, its pointer, its first board.
// Nothing of it is filed, saved or counted while it plays. False (and nothing plays) when a
// resumed game's start cannot be set up.
bool StartPlayback(Game& game, const Replay& replay);
// The recorded inputs up to and with the next recorded frame, which is drawn; false once the
// recording has run out (the playback is then over).
bool PlayReplayFrame(Game& game);
// The playback ends where it stands.
void StopPlayback(Game& game);
// The recording has run out: the runner's playback ends; one watched on the page holds its
// last picture (a box the recording left up is closed without an answer that acts).
void RecordingRanOut(Game& game);
// The page's playback: started at the top of a frame, and left there back to the page.
void StartWatching(Game& game);
void EndWatching(Game& game);

}  // namespace flumox
