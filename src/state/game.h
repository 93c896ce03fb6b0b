// SPDX-License-Identifier: GPL-3.0-or-later
// The Game context: every subsystem's state in one place, passed by reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/random.h"
#include "platform/platform.h"
#include "state/board_state.h"
#include "state/frame_clock_state.h"
#include "state/game_state.h"
#include "state/records_state.h"
#include "state/replay.h"
#include "state/hooks.h"
#include "state/render_setup_state.h"
#include "state/resources.h"
#include "state/screen_state.h"
#include "state/sound_slots_state.h"
#include "state/ui_state.h"
#include "storage/data_file.h"
#include "storage/ini_file.h"

namespace flumox {

inline constexpr Rect kBoardRect{200, 15, 621, 437};

// Where the game finds its media and keeps its data files.
struct Paths {
  std::string media;  // holds Images/ and Sounds/
  std::string data;   // holds Game.dat, HighScores.dat, debug.dat, DebugLog.txt
  std::string locale;  // holds <language>/LC_MESSAGES/flumox.mo
  std::string wordImages;  // Images/<language>: the pictures with words in this run's language, or ""
  std::string Images() const { return media + "/Images"; }
  std::string Sounds() const { return media + "/Sounds"; }
  std::string Data(const std::string& file) const { return data + "/" + file; }
};

// Start-up and loop flags and the options read at start-up.
// The longest name a player can type.
inline constexpr size_t kMaxNameLength = 11;
// Game.dat's section of the player's choices (mode, difficulty, tile set, volumes, window).
inline constexpr const char* kOptionsSection = "Options";

struct AppState {
  std::string GameTitle;
  bool MainLoopRunning = false;
  bool StartingUp = false;
  bool LoadingResources = false;
  bool ResourcesLoaded = false;
  bool ReacquireMouse = false;
  bool ShowFrameRate = false;
  bool WindowedMode = false;
  std::optional<bool> WindowedThisStart;  // --windowed or --fullscreen: not stored
  bool Minimized = false;
  bool Ended = false;  // the program has ended; every loop on the stack unwinds
  GameModeId GameMode = kModePuzzle;
  int16_t Difficulty = 1;
  int16_t TileSet = 0;
  int16_t HighScorePage = 1;
  std::string CurrentPlayer;  // the chosen player's name; "" when none
  Rect BoardRect{};
  int32_t BoardCenterX = 0;
  int32_t BoardCenterY = 0;
  int16_t PauseButtonFrame = 0;
  int16_t CreditsButtonFrame = 0;
  int16_t ResetButtonFrame = 0;
  std::vector<std::string> PraiseWords;
  int32_t LoadingStep = 0;
  int exitStatus = 0;
};

struct Stores {
  DataFile HighScores;
  DataFile GameData;
  DataFile Records;  // each player's statistics, beside Game.dat
  IniFile Debug;
};

struct Game {
  explicit Game(Platform& p) : platform(p) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Platform& platform;
  Paths paths;
  DebugLog log;
  RandomSource random;
  FrameClock clock;
  AppState app;
  Stores stores;
  SoundSlots sounds;
  Resources res;
  RenderSetup renderSetup;
  ScreenState screen;
  UiState ui;
  BoardState board;
  GameState state;
  GameRecord record;
  ReplaySession replay;
  Hooks hooks;
  std::optional<uint32_t> fixedSeed;  // the headless runner's --seed
  int64_t frameNumber = 0;            // frames drawn since start-up
  bool drawFrames = true;             // the headless runner draws only the frames it shoots
  // Set where something the picture shows changes (input, timer ticks, a step that moved
  // something); a frame with it clear is neither drawn nor presented. Cleared by drawing.
  bool pictureChanged = true;
  bool checkUnmarked = false;  // draw unmarked frames too, for the device to check they did not change
};

}  // namespace flumox
