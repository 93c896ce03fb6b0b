// SPDX-License-Identifier: GPL-3.0-or-later
// What the screens keep between events: hit regions, the pointer, the message box, the players.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"
#include "state/high_score_rows.h"
#include "state/records_state.h"

namespace flumox {

// Message box types and answers.
inline constexpr int16_t kMsgTypeOk = 1;
inline constexpr int16_t kMsgTypeYesNoDelete = 3;
inline constexpr int16_t kMsgTypeYesNo = 4;
inline constexpr int16_t kMsgResultNone = 0;
inline constexpr int16_t kMsgResultOk = 1;
inline constexpr int16_t kMsgResultDelete = 2;
inline constexpr int16_t kMsgResultYes = 6;
inline constexpr int16_t kMsgResultNo = 7;

// Every table is 1-based, as the region numbers the handlers test.
struct RegionTables {
  std::array<Rect, 7> StartupRects{};
  std::array<Rect, 17> OptionsRects{};  // 4..9, 15, 16
  std::array<Rect, 14> PlayersRects{};
  std::array<Rect, 4> NewPlayerRects{};
  std::array<Rect, 8> MessageRects{};
  Rect CreditsButtonRect{};
  Rect KeysButtonRect{};
  std::array<Rect, 13> MenuBarRects{};  // 4..7, 10..12
  std::array<Rect, 5> HighScoreRects{};  // 4: the records button
};

struct MessageBoxState {
  bool MessageBoxShown = false;
  int16_t MessageBoxType = 0;
  std::string MessageText;
  int16_t MessageResult = kMsgResultNone;
};

// The full-screen mouse: an absolute position kept from the relative motion of each poll.
struct MouseObject {
  int32_t lMouseX = 0, lMouseY = 0;
  int32_t StateX = 0, StateY = 0;
  std::array<uint8_t, 4> buttons{};
  int32_t reportedX = 0, reportedY = 0;
};

struct PlayerEntry {
  std::string name;   // the key, exactly as typed
  std::string value;  // the name without its outer blanks
};

struct UiState {
  RegionTables regions;
  MessageBoxState box;
  std::optional<MouseObject> objMouse;  // held in full screen only
  bool ButtonHeld = false;
  bool PuzzleHintArmed = false;
  bool OptionsFromLevelComplete = false;
  bool OptionsFromGetReady = false;
  bool OptionsFromFinalScore = false;
  bool ShowingCredits = false;
  bool ShowingKeys = false;        // the help screen's page of keys, controller, pausing and power-ups
  bool KeysButtonHovered = false;
  std::vector<HighScoreBlock> HighScoreBlocks;  // the page as this frame's update read it
  std::string RecordsPlayerName;                // the records page as this frame's update read it
  std::vector<PlayerStats> RecordsShown;        // Arcade, Puzzle, Frantic
  std::array<bool, 6> RecordsReplays{};         // per block, its last and best game can be watched
  std::vector<PlayerEntry> PlayerList;
  std::string NewPlayerName;
  bool DebugKeys = false;  // debug.dat's Debug switch
  int32_t SaveFailuresTold = 0;  // how many of the failed saves the player has been told of
};

}  // namespace flumox
