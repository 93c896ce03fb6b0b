// SPDX-License-Identifier: GPL-3.0-or-later
// The screens' state: which screen is up, its panels, and the pause flags.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace flumox {

enum InterfaceId : int16_t {
  ifNone = 0,
  ifGame = 1,
  ifLoading = 2,
  ifHelp = 4,
  ifHighScores = 5,
  ifStartup = 7,
  ifOptions = 8,
  ifPlayers = 9,
  ifNewPlayer = 10,
  ifGameOver = 16,
  ifGetReady = 18,
  ifLevelComplete = 19,
  ifSelectGame = 20,
  ifStartTutorial = 21,
  ifRecords = 22,  // a player's statistics, from the high-score page
};

inline constexpr int16_t kLastInterfaceId = ifRecords;
inline constexpr int16_t kPanelIdle = 0;
inline constexpr int16_t kPanelOpening = 1;
inline constexpr int16_t kPanelClosing = 2;

struct ScreenState {
  InterfaceId ActiveInterface = ifNone;
  InterfaceId PreviousInterface = ifNone;
  std::array<int16_t, kLastInterfaceId + 1> PanelState{};
  std::array<int32_t, kLastInterfaceId + 1> PanelSize{};
  InterfaceId LastCardInterface = ifNone;
  bool HelpShown = false;
  bool HighScoresShown = false;
  bool RecordsShown = false;
  bool GameRunning = false;
  std::string PraiseText;
  bool GamePaused = false;  // the pause button: nothing moves
  bool MenuPaused = false;  // a panel is up over play: the board stands still
};

}  // namespace flumox
