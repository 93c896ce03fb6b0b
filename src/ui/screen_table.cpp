// SPDX-License-Identifier: GPL-3.0-or-later
// The table of screens: a new screen is a new file and one more line here.
#include "ui/screen_table.h"

#include <array>

#include "state/game.h"
#include "ui/screen_game.h"
#include "ui/screen_game_over.h"
#include "ui/screen_get_ready.h"
#include "ui/screen_help.h"
#include "ui/screen_high_scores.h"
#include "ui/screen_level_complete.h"
#include "ui/screen_new_player.h"
#include "ui/screen_options.h"
#include "ui/screen_players.h"
#include "ui/screen_records.h"
#include "ui/screen_select_game.h"
#include "ui/screen_start_tutorial.h"
#include "ui/screen_startup.h"

namespace flumox {
namespace {

// The loading screen has no row: nothing reacts while it is up.
constexpr std::array<const ScreenRow*, 13> kScreens{{
    &kGameScreen,
    &kHelpScreen,
    &kHighScoresScreen,
    &kStartupScreen,
    &kOptionsScreen,
    &kPlayersScreen,
    &kNewPlayerScreen,
    &kGameOverScreen,
    &kGetReadyScreen,
    &kLevelCompleteScreen,
    &kSelectGameScreen,
    &kStartTutorialScreen,
    &kRecordsScreen,
}};

constexpr ScreenRow kNoScreen{};

}  // namespace

const ScreenRow& ScreenOf(InterfaceId id) {
  for (const ScreenRow* row : kScreens)
    if (row->id == id) return *row;
  return kNoScreen;
}

const ScreenRow& ActiveScreen(const Game& game) { return ScreenOf(game.screen.ActiveInterface); }

InterfaceId PageOpenedFrom(InterfaceId from) {
  for (const ScreenRow* row : kScreens)
    if (row->openedFrom == from) return row->id;
  return ifNone;
}

InterfaceId ReplayWatchScreen() {
  for (const ScreenRow* row : kScreens)
    if (row->offersReplays) return row->id;
  return ifNone;
}

bool ZoomsPanel(InterfaceId id) { return ScreenOf(id).panel != nullptr; }

}  // namespace flumox
