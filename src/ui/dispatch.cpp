// SPDX-License-Identifier: GPL-3.0-or-later
// Each screen names its three pointer handlers once, in one table, instead of a switch per event.
#include "ui/dispatch.h"

#include <array>

#include "state/game.h"
#include "core/guard.h"
#include "board/launchers.h"
#include "board/launching.h"
#include "flow/game_looks.h"
#include "core/random.h"
#include "storage/value.h"
#include "ui/key_navigation.h"
#include "ui/message_box.h"
#include "ui/mouse_input.h"
#include "ui/screen_game.h"
#include "ui/screen_help.h"
#include "ui/screen_high_scores.h"
#include "ui/screen_options.h"
#include "ui/screen_players.h"
#include "ui/screen_records.h"
#include "ui/screen_select_game.h"
#include "ui/screen_startup.h"
#include "ui/screens.h"

namespace flumox {
namespace {

constexpr int32_t kKeyF = 70, kKeyB = 66, kKeyL = 76;
constexpr int16_t kFirstBackdrop = 1, kLastBackdrop = 5;
constexpr int32_t kDebugLauncherTries = 37;

struct ScreenHandlers {
  InterfaceId id;
  void (*down)(Game&, int32_t);
  void (*move)(Game&, int32_t, int32_t);
  void (*up)(Game&, int32_t);
};

constexpr std::array<ScreenHandlers, 11> kHandlers{{
    {ifGame, m_MouseDown_Game, m_MouseMove_Game, m_MouseUp_Game},
    {ifGetReady, m_MouseDown_Game, m_MouseMove_Game, m_MouseUp_Game},
    {ifLevelComplete, m_MouseDown_Game, m_MouseMove_Game, m_MouseUp_Game},
    {ifHelp, m_MouseDown_Help, m_MouseMove_Game, m_MouseUp_Help},
    {ifHighScores, m_MouseDown_HighScores, m_MouseMove_Game, m_MouseUp_HighScores},
    {ifRecords, m_MouseDown_Records, m_MouseMove_Game, m_MouseUp_Records},
    {ifStartup, m_MouseDown_frmStartup, m_MouseMove_frmStartup, m_MouseUp_frmStartup},
    {ifOptions, m_MouseDown_frmOptions, m_MouseMove_frmOptions, m_MouseUp_frmOptions},
    {ifPlayers, m_MouseDown_frmPlayers, m_MouseMove_frmPlayers, m_MouseUp_frmPlayers},
    {ifNewPlayer, m_MouseDown_frmNewPlayer, m_MouseMove_frmNewPlayer, m_MouseUp_frmNewPlayer},
    {ifSelectGame, m_MouseDown_SelectGame, m_MouseMove_Game, m_MouseUp_SelectGame},
}};

const ScreenHandlers* HandlersOf(int16_t id) {
  for (const ScreenHandlers& h : kHandlers)
    if (h.id == id) return &h;
  return nullptr;  // the loading screen, the game-over picture and the tutorial's start
}

bool PointerIgnored(const Game& game) { return game.app.StartingUp || game.app.LoadingResources; }

// Esc on a panel does what the panel's own way back does.
using WayBack = void (*)(Game&);
WayBack PanelWayBack(int16_t id) {
  switch (id) {
    case ifOptions: return OptionsContinue;
    case ifPlayers: return PlayersClose;
    case ifNewPlayer: return NewPlayerClose;
    default: return nullptr;
  }
}

void FireRandomLauncher(Game& game) {
  BoardState& board = game.board;
  if (board.ShotMoving || board.TilesGrowing) return;
  const auto count = static_cast<int16_t>(board.Shooters.Count());
  if (count == 0) return;
  for (int32_t attempt = 0; attempt < kDebugLauncherTries; ++attempt) {
    cSprite& launcher = board.Shooters.At(RandomInt(game.random, 1, count));
    if (!launcher.Active) continue;
    // Fired as a click would, but the launcher stays loaded.
    LaunchNewTile(game, static_cast<float>(launcher.LocationX), static_cast<float>(launcher.LocationY),
                  launcher.Tile_Color, launcher.Direction);
    return;
  }
}

}  // namespace

void DispatchMouseMove(Game& game, int32_t x, int32_t y) {
  Guard(game.log, "DispatchMouseMove", [&] {
    game.pictureChanged = true;
    if (PointerIgnored(game)) return;
    cSprite& pointer = game.res.PointerSprite;
    pointer.LocationX = x;
    pointer.LocationY = y;
    pointer.SetVertexes(game.log);
    if (game.ui.box.MessageBoxShown) {
      m_MouseMove_frmMessageBox(game, x, y);
      return;
    }
    if (const ScreenHandlers* h = HandlersOf(game.screen.ActiveInterface)) h->move(game, x, y);
  });
}

void DispatchMouseDown(Game& game, int32_t button) {
  Guard(game.log, "DispatchMouseDown", [&] {
    game.pictureChanged = true;
    game.ui.ButtonHeld = true;
    if (game.ui.box.MessageBoxShown) {
      m_MouseDown_frmMessageBox(game, button);
      return;
    }
    if (const ScreenHandlers* h = HandlersOf(game.screen.ActiveInterface)) h->down(game, button);
  });
}

void DispatchMouseUp(Game& game, int32_t button) {
  Guard(game.log, "DispatchMouseUp", [&] {
    game.pictureChanged = true;
    game.ui.ButtonHeld = false;
    if (game.ui.box.MessageBoxShown)
      m_MouseUp_frmMessageBox(game, button);
    else if (const ScreenHandlers* h = HandlersOf(game.screen.ActiveInterface))
      h->up(game, button);
    // A release ends the press wherever it lands: a press kept on would let a later release
    // over that button act, though the press in between went to a launcher.
    game.res.HighlightSprite.Region_MouseDown = 0;
  });
}

void HandleKeyDown(Game& game, int32_t key, int32_t) {
  Guard(game.log, "HandleKeyDown", [&] {
    if (game.app.StartingUp) return;
    if (game.state.ShowingFinalScore) {
      AskPlayAgain(game);
      return;
    }
    MessageBoxState& box = game.ui.box;
    if (box.MessageBoxShown && box.MessageBoxType == kMsgTypeOk && key == kKeyEnter) {
      box.MessageResult = kMsgResultOk;
      return;
    }
    if (key == kKeyAlt) return;
    if (box.MessageBoxShown && NavigateMessageBox(game, key)) return;
    if (const WayBack back = PanelWayBack(game.screen.ActiveInterface); back && key == kKeyEscape) {
      back(game);
      return;
    }
    switch (game.screen.ActiveInterface) {
      case ifGame:
        if (box.MessageBoxShown) return;
        if (key != kKeyEscape) {
          NavigateScreen(game, key);
          return;
        }
        if (game.state.TutorialRunning) return;
        SuspendPlay(game);
        EnterOptions(game, false, false, false);
        return;
      case ifHelp:
        // The arrows turn the pages; any other key leaves, as it always has (the help pages
        // have no buttons for Space to press).
        if (key == kKeyLeft || key == kKeyRight) {
          TurnHelpPage(game, key == kKeyRight ? 1 : -1);
          return;
        }
        game.ui.ShowingCredits = false;
        game.ui.ShowingKeys = false;
        SetActiveInterface(game, ifStartup);
        return;
      case ifHighScores:
        // The arrows and Space reach the page's buttons (the records among them); any
        // other key, and Space with no button lit, leaves as on the help pages.
        if (!box.MessageBoxShown && !NavigateScreen(game, key)) SetActiveInterface(game, ifStartup);
        return;
      case ifRecords:
        if (!box.MessageBoxShown) RecordsKey(game, key);
        return;
      case ifNewPlayer:
        if (key == kKeyEnter) NewPlayerOk(game);
        return;
      default:
        if (!box.MessageBoxShown) NavigateScreen(game, key);
        return;
    }
  });
}

bool HandleWindowModeKey(Game& game, int32_t key, int32_t shift) {
  const bool modeKey = key == kKeyF11 || (key == kKeyEnter && (shift & kModAlt) != 0);
  if (!modeKey) return false;
  // Swallowed even while starting up, so it never reaches the design's keys as an Enter.
  if (!game.app.StartingUp && !game.app.LoadingResources) game.hooks.SwitchWindowMode(game);
  return true;
}

void HandlePadButton(Game& game, int32_t button) {
  switch (button) {
    case kPadUp: HandleKeyDown(game, kKeyUp, 0); return;
    case kPadDown: HandleKeyDown(game, kKeyDown, 0); return;
    case kPadLeft: HandleKeyDown(game, kKeyLeft, 0); return;
    case kPadRight: HandleKeyDown(game, kKeyRight, 0); return;
    case kPadA: HandleKeyDown(game, kKeySpace, 0); return;
    case kPadB:
      // Exactly what the Esc key sends: the key and the control character it types.
      HandleKeyDown(game, kKeyEscape, 0);
      HandleKeyPress(game, kKeyEscape);
      return;
    default: return;
  }
}

void HandleDebugKeys(Game& game, int32_t key) {
  Guard(game.log, "HandleDebugKeys", [&] {
    if (!game.ui.DebugKeys || game.screen.ActiveInterface != ifStartup) return;
    switch (key) {
      case kKeyF:
        game.app.ShowFrameRate = !game.app.ShowFrameRate;
        game.stores.Debug.SaveSetting("Options", "FrameRate", game.app.ShowFrameRate ? "True" : "False");
        break;
      case kKeyB:
        SetBackdrop(game, RandomInt(game.random, kFirstBackdrop, kLastBackdrop));
        break;
      case kKeyL:
        FireRandomLauncher(game);
        break;
      default:
        break;
    }
  });
}

void HandleKeyPress(Game& game, int32_t character) {
  Guard(game.log, "HandleKeyPress", [&] {
    if (game.app.StartingUp) return;
    if (game.screen.ActiveInterface == ifNewPlayer) EditNewPlayerName(game, character);
  });
}

}  // namespace flumox
