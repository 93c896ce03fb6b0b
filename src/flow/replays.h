// SPDX-License-Identifier: GPL-3.0-or-later
// Recording a player's games: the last and the best game of each mode, each in a small file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "storage/replay_file.h"

namespace flumox {

struct Game;

enum class ReplayKind : uint8_t { Last, Best };

// What a replay carries to tell the build that made it.
std::string ReplayBuild();
// Replays/<player>-<mode>-last.replay beside the data files; the name is written so that no
// two players' files can meet.
std::filesystem::path ReplayPath(const Game& game, std::string_view player, int16_t mode, ReplayKind kind);

// A new game of a player begins: its recording starts here, before its board is laid.
void BeginReplayRecording(Game& game);
// A saved game is about to be taken up: its recording starts from the saved game's keys and
// the random numbers as they stand, so that the seeds loading it draws are kept too.
void BeginResumedReplayRecording(Game& game);
// It was loaded: the random numbers as play finds them are kept with it.
void ResumedReplayLoaded(Game& game);
// Whether a replay is what its place says: a game of `player` in `mode`. A copy with
// another name or mode written inside is refused, with the reason for a player.
bool ReplayIsFrom(const Replay& replay, std::string_view player, int16_t mode, std::string& why);
// Whether a replay's start can be set up (a resumed game's keys and random numbers read);
// false with the reason for a player.
bool ReplayStartReadable(const Replay& replay, std::string& why);
// The random numbers as a resumed game's recording found them before loading, or after.
bool RestoreReplayRandomState(Game& game, const Replay& replay, bool afterLoad);
// Before an input that does not come inside a message box's own loop.
void MarkReplayInput(Game& game);
void RecordReplayStep(Game& game, const ReplayStep& step);
// The game has ended: a game left through a question ends before the input that asked it.
// Written as the player's last game of the mode, and as the best when it scored more.
void EndReplayRecording(Game& game, bool finished);
// The game was changed behind the inputs' back (the runner laid a board): no replay of it
// could play back, so none is kept.
void AbandonReplayRecording(Game& game);
// The resting pieces as one layout string in cell order.
std::string BoardLayout(const Game& game);

// Removes what saves of replays cut short by a crash or a kill left in Replays/ (at start,
// with the data files' leftovers).
void RemoveLeftoverReplayTemps(const Game& game);
// A player's replay files go with the player.
void DeletePlayerReplays(Game& game, std::string_view player);

}  // namespace flumox
