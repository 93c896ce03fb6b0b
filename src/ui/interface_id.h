// Screen ids: which of the game's screens is up.
#pragma once

#include <cstdint>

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
};

struct ScreenState {
  int16_t ActiveInterface = ifNone;
  int16_t PreviousInterface = ifNone;
  bool GameRunning = false;
  bool GamePaused = false;  // the pause button: nothing moves
  bool MenuPaused = false;  // a panel is up over play: the board stands still
};

}  // namespace flumox
