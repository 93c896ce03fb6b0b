// SPDX-License-Identifier: GPL-3.0-or-later
// The play screens' handlers: launchers pressed and fired, the menu bar, pause, cards and panels.
#include "ui/screen_game.h"

#include <string>

#include "state/game.h"
#include "audio/sound_slots.h"
#include "core/guard.h"
#include "board/board_types.h"
#include "board/launchers.h"
#include "board/launching.h"
#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "flow/arcade_levels.h"
#include "flow/high_scores.h"
#include "flow/mode_clock.h"
#include "flow/records.h"
#include "flow/game_looks.h"
#include "ui/highlight.h"
#include "ui/key_navigation.h"
#include "ui/message_box.h"
#include "ui/mouse_input.h"
#include "ui/pointer_position.h"
#include "ui/regions.h"
#include "ui/saved_game_offers.h"
#include "ui/screen_startup.h"
#include "ui/screen_table.h"
#include "ui/screens.h"
#include "core/words.h"

namespace flumox {
namespace {

constexpr int32_t kFirstCell = 1, kLastCell = 9;
// PauseButtonFrame shows the hovered frame (8) while the pointer is over the pause region in a
// timed mode and the normal frame (4) otherwise. TogglePause puts it back to normal after its box
// closes, because the pointer may have left the button by then.
constexpr int16_t kPauseFrameNormal = 4, kPauseFrameHovered = 8;
// Where the keys start on the play screen: the middle of the top row.
constexpr int16_t kFirstLitLauncher = 5;
// N_ only marks the text for translation; _ translates it when the question is actually shown.
constexpr const char* kEndGameQuestion = N_("End this game?");
constexpr const char* kLauncherHint =
    N_("Click the launchers around the outside of the board to launch pieces into the board.");

// The check relies on Menu to Exit being one unbroken run of region numbers. It tells a press that
// began on the bar apart from one on a cell or a launcher.
bool IsMenuBarButton(int32_t r) { return r >= kMenuBarMenu && r <= kMenuBarExit; }

// A launcher is hit in either of its two rects. Both arrays are indexed directly by the launcher
// number, from 1 to kLauncherCount.
bool OnLauncher(const Game& game, int16_t n, int32_t x, int32_t y) {
  return Inside(game.board.LauncherRects[static_cast<size_t>(n)], x, y) ||
         Inside(game.board.LauncherBodyRects[static_cast<size_t>(n)], x, y);
}

// Every mode except Puzzle has clocks and the pause button.
bool TimedMode(const Game& game) { return game.app.GameMode != kModePuzzle; }

// Each move first puts every housing back to its resting frame, then lights the housings under the
// pointer. So a housing the pointer has left goes dark again.
void HoverLaunchers(Game& game, int32_t x, int32_t y) {
  BoardState& board = game.board;
  board.MouseArrows.emplace();
  board.ShooterBodies.ForEach([&](cSprite& body) {
    body.FrameCurrent = RestingHousingFrame(body.Direction);
    body.SetVertexes(game.log);
    // The text of the key after its first character is read as the launcher number.
    const int16_t n = static_cast<int16_t>(std::stoi(body.Index.substr(1)));
    if (!OnLauncher(game, n, x, y)) return true;
    // The hovered key is recorded even when no launcher sprite exists under that key.
    board.HoveredLauncherKey = body.Index;
    if (!board.Shooters.Contains(body.Index)) return true;
    const cSprite& launcher = board.Shooters.Item(body.Index);
    SetMouseArrows(game, launcher);
    // Only an active launcher lights its housing; an inactive one stays at rest while still
    // showing the arrows.
    if (launcher.Active) {
      body.FrameCurrent = LitHousingFrame(body.Direction);
      body.SetVertexes(game.log);
    }
    return true;
  });
}

void EnterGame(Game& game) {
  // The drawn pointer shows only when the game is not windowed.
  game.res.PointerSprite.Active = game.app.WindowedMode ? false : true;
  game.screen.GameRunning = true;
  // Only Frantic and Arcade start their clocks here; Puzzle has none.
  if (game.app.GameMode == kModeFrantic || game.app.GameMode == kModeArcade) SetModeTimers(game, true);
  PlaySound(game.sounds, ModeMusic(game.app.GameMode));
  game.screen.LastCardInterface = ifGame;
}

// The release off the menu bar while the final score is up asks to play again.
bool GameRelease(Game& game) {
  // True tells m_MouseUp_Game that the release is taken; false lets it go on to the menu bar and
  // the launchers.
  if (!game.state.ShowingFinalScore) return false;
  AskPlayAgain(game);
  return true;
}

void GameKey(Game& game, int32_t key) {
  // While a box is up, keys do nothing on this screen.
  if (game.ui.box.MessageBoxShown) return;
  if (key != kKeyEscape) {
    NavigateScreen(game, key);
    return;
  }
  // Escape is ignored in the tutorial. Otherwise play is suspended before the options open, and
  // all three flags are false because this is play, not a card.
  if (game.state.TutorialRunning) return;
  SuspendPlay(game);
  EnterOptions(game, false, false, false);
}

KeyTargets GameTargets(const Game& game) {
  KeyTargets s;
  const BoardState& board = game.board;
  for (int16_t n = 1; n <= kLauncherCount; ++n) {
    KeyTarget t = KeyButton(board.LauncherRects[static_cast<size_t>(n)], TargetKind::Launcher);
    t.alt = board.LauncherBodyRects[static_cast<size_t>(n)];
    t.launcher = n;
    s.targets.push_back(t);
  }
  // Targets are counted from 0 while launchers are numbered from 1, so launcher 5 is target 4.
  s.first = kFirstLitLauncher - 1;
  // menuButton is taken before AddMenuBar appends the bar, so it is the index of the bar's first
  // target. The pause button follows the bar, and only outside Puzzle.
  s.menuButton = static_cast<int32_t>(s.targets.size());
  AddMenuBar(s);
  if (game.app.GameMode != kModePuzzle) {
    s.pauseButton = static_cast<int32_t>(s.targets.size());
    s.targets.push_back(KeyButton(kPauseRegion));
  }
  // In the tutorial a click anywhere reads on.
  s.pressUnlit = game.state.TutorialRunning;
  return s;
}

// The press the play screen shares with its cards: the grid in Puzzle arms the hint, the menu
// bar takes a press; false when the press goes on to the launchers.
bool PressOffLaunchers(Game& game, int32_t button) {
  // A press with any other button is consumed and never reaches the launchers.
  if (button != LeftButton(game)) return true;
  const int32_t x = PointerX(game), y = PointerY(game);
  // Each left press clears the flag first, so only a press on the grid arms the hint that the
  // release shows.
  game.ui.PuzzleHintArmed = false;
  if (Inside(game.board.GridRegion, x, y) && game.app.GameMode == kModePuzzle) {
    game.ui.PuzzleHintArmed = true;
    return true;
  }
  // The bar is tested in the order Exit, Options, Menu; 0 means no button is under the pointer.
  const int32_t b = FirstRegionAt(game.ui.regions.MenuBarRects, {kMenuBarExit, kMenuBarOptions, kMenuBarMenu}, x, y);
  // In the tutorial only Menu reacts. Any other press, even one on a launcher, is swallowed.
  if (game.state.TutorialRunning && b != kMenuBarMenu) return true;
  if (b == 0) return false;
  SetButtonImage(game, b - kMenuBarMenu, kButtonPressed);
  cSprite& h = game.res.HighlightSprite;
  // Frame 1 together with Region_MouseDown marks a press. m_MouseUp_Game acts on a bar button only
  // when the release lands on the same button that was pressed.
  h.FrameCurrent = 1;
  h.Region_MouseDown = b;
  h.SetVertexes(game.log);
  return true;
}

void ReleaseInPlay(Game& game, int32_t x, int32_t y) {
  BoardState& board = game.board;
  // While paused, the pressed launcher is not released here, though m_MouseUp_Game still clears
  // PressedLauncher after this call.
  if (game.screen.GamePaused) return;
  const int16_t n = board.PressedLauncher;
  if (n != kNoLauncher) ReleaseLauncher(game, n, false);
  // While a shot moves or tiles grow, the release only lifts the launcher and never fires it.
  if (board.ShotMoving || board.TilesGrowing) return;
  // A launcher fires only when the release is over the same launcher that was pressed and that
  // launcher is active.
  if (n != kNoLauncher && OnLauncher(game, n, x, y)) {
    const std::string key = Key(n);
    if (board.Shooters.Contains(key) && board.Shooters.Item(key).Active) {
      FireLauncher(game, n);
      return;
    }
  }
  // The hint needs both a press that armed it on the grid and a release that is also on the grid.
  if (Inside(board.GridRegion, x, y) && game.app.GameMode == kModePuzzle && game.ui.PuzzleHintArmed)
    ShowMessageBox(game, _(kLauncherHint), kMsgTypeOk);
}

void AdvanceTutorial(Game& game) {
  GameState& state = game.state;
  // After a shot the board moves the tutorial on once it is still; a click in the frame the
  // shot comes to rest would otherwise run the next line and the board then skip it.
  if (game.board.ShotMoving || game.board.TilesGrowing || state.TutorialWaitSettle) return;
  // With a script of 3 lines, step 3 becomes 4, which is past the size. The tutorial then ends
  // through MenuAction, which clears the tutorial flags.
  ++state.TutorialStep;
  if (state.TutorialStep <= static_cast<int16_t>(state.TutorialScript.size())) {
    TutorialSet(game);
    return;
  }
  MenuAction(game);
}

}  // namespace

void PlayAgainAnswer(Game& game, int16_t answer) {
  if (answer == kMsgResultYes) {
    // The id is cleared before the record is begun, so the new game gets a record of its own; the
    // reset comes after.
    game.state.GameId = 0;
    BeginGameRecord(game);
    Game_Reset(game);
    SetActiveInterface(game, ifGetReady);
  } else {
    // Any answer other than Yes forgets the player and returns to the title screen.
    game.ui.OptionsFromFinalScore = false;
    game.app.CurrentPlayer.clear();
    SetActiveInterface(game, ifStartup);
  }
}

void SuspendPlay(Game& game) {
  // GamePaused is cleared so a suspended game is not also in the pause state.
  game.screen.MenuPaused = true;
  game.screen.GamePaused = false;
  if (TimedMode(game)) SetModeTimers(game, false);
  if (game.app.WindowedMode) KillMouse(game);
}

void AskPlayAgain(Game& game) {
  game.state.ShowingFinalScore = false;
  // The clocks are stopped in every mode, Puzzle included.
  SetModeTimers(game, false);
  game.res.GameOverSprite.Active = true;
  PlayAgainAnswer(game, ShowMessageBox(game, "", kMsgTypeYesNo));
}

void TogglePause(Game& game) {
  ScreenState& screen = game.screen;
  // Whether the Arcade alarm should sound is read before the pause state changes.
  const bool arcadeAlarm = game.app.GameMode == kModeArcade && game.state.WarningGlowOn;
  if (screen.GamePaused) {
    screen.GamePaused = false;
    SetModeTimers(game, true);
    if (arcadeAlarm) PlaySound(game.sounds, kSlotAlarm);
    return;
  }
  screen.GamePaused = true;
  // The menu music plays while the game is paused.
  PlaySound(game.sounds, kSlotMusicMenu);
  SetModeTimers(game, false);
  // Only Ok resumes here. Any other result leaves the game paused with the clocks stopped, and the
  // next press on Pause resumes it through the branch above.
  if (ShowMessageBox(game, "", kMsgTypeOk) != kMsgResultOk) return;
  PlaySound(game.sounds, game.app.GameMode == kModeArcade ? kSlotMusicArcade : kSlotMusicFrantic);
  screen.GamePaused = false;
  SetModeTimers(game, true);
  game.app.PauseButtonFrame = kPauseFrameNormal;
  if (game.app.GameMode == kModeArcade && game.state.WarningGlowOn) PlaySound(game.sounds, kSlotAlarm);
}

void PauseForFocusLoss(Game& game) {
  Guard(game.log, "PauseForFocusLoss", [&] {
    const ScreenState& screen = game.screen;
    // Only timed play on the play screen counts as something to pause.
    const bool inPlay = screen.ActiveInterface == ifGame && screen.GameRunning && TimedMode(game);
    // Already still: a box, a panel, the pause, the tutorial or the final score.
    if (!inPlay || screen.GamePaused || screen.MenuPaused || game.ui.box.MessageBoxShown ||
        game.state.TutorialRunning || game.state.ShowingFinalScore)
      return;
    TogglePause(game);
  });
}

void MenuAction(Game& game) {
  Guard(game.log, "MenuAction", [&] {
    ScreenState& screen = game.screen;
    GameState& state = game.state;
    // Ending the tutorial makes the game count as not running. It then leaves for the title screen
    // through the last branch, with no question asked.
    if (state.TutorialRunning) {
      state.ScriptedPlay = false;
      state.TutorialRunning = false;
      screen.GameRunning = false;
    }
    if (screen.GameRunning) {
      screen.MenuPaused = true;
      screen.GamePaused = false;
      if (TimedMode(game)) SetModeTimers(game, false);
      CenterPointerOn(game, game.ui.regions.MessageRects[kMessageYes]);
      // With no moves made, the game ends without asking: its record is closed and the player is
      // forgotten.
      if (state.GameHasMoves) {
        const int16_t answer = ShowMessageBox(game, _(kEndGameQuestion), kMsgTypeYesNo);
        if (answer == kMsgResultYes) {
          // The save is offered and the score filed before Game_Reset.
          OfferSave(game);
          HighScore_Check(game);
          Game_Reset(game);
          SetActiveInterface(game, ifStartup);
          screen.MenuPaused = false;
          game.app.CurrentPlayer.clear();
        } else if (screen.ActiveInterface == ifGetReady || screen.ActiveInterface == ifLevelComplete) {
          SetActiveInterface(game, static_cast<InterfaceId>(screen.ActiveInterface));
        } else if (TimedMode(game) && screen.MenuPaused) {
          SetModeTimers(game, true);
          SetActiveInterface(game, ifGame);
        }
      } else {
        EndGameRecord(game);  // filed under the player, who is about to be forgotten
        game.app.CurrentPlayer.clear();
        game.ui.OptionsFromFinalScore = false;
        SetActiveInterface(game, ifStartup);
      }
    } else {
      // After the final score the player is forgotten on the way to the title screen.
      if (state.ShowingFinalScore) game.app.CurrentPlayer.clear();
      SetActiveInterface(game, ifStartup);
    }
    // MenuPaused ends cleared on every path.
    screen.MenuPaused = false;
  });
}

SoundSlot ModeMusic(GameModeId mode) {
  switch (mode) {
    case kModeFrantic: return kSlotMusicFrantic;
    case kModeArcade: return kSlotMusicArcade;
    // Puzzle, and any mode not named above, gets the puzzle music.
    default: return kSlotMusicPuzzle;
  }
}

void HoverMenuBar(Game& game, int32_t x, int32_t y, const HoverCells* cells) {
  const GameState& state = game.state;
  const RegionTables& t = game.ui.regions;
  int32_t r = LastRegionAt(t.MenuBarRects, kMenuBarMenu, kMenuBarExit, x, y);
  if (cells != nullptr) {
    const int32_t cell = cells->at(game, x, y);
    if (cell != 0) r = cell;  // a cell wins over a button
  }
  cSprite& h = game.res.HighlightSprite;
  // With nothing under the pointer, the highlight goes out and every cell is put back to rest.
  if (r == 0) {
    HighlightOut(game);
    if (cells != nullptr) cells->restore(game);
    return;
  }
  if (state.TutorialRunning && r != kMenuBarMenu) return;  // in the tutorial only Menu reacts
  // Frame 1 means pressed. Hovering the same region keeps the pressed look; moving to another
  // region drops it.
  if (h.Active && h.FrameCurrent == 1) {
    if (h.Region_HighLight == r) return;
    HighlightOut(game);
    if (cells != nullptr) cells->restore(game);
  }
  if (IsMenuBarButton(r)) {
    SetButtonImage(game, r - kMenuBarMenu, kButtonHovered);
    // The highlight is sized to the button's rect, and frame 0 is the hover frame.
    const Rect& rect = t.MenuBarRects[static_cast<size_t>(r)];
    h.LocationX = rect.left;
    h.LocationY = rect.top;
    h.Width = static_cast<float>(rect.Width());
    h.Height = static_cast<float>(rect.Height());
    h.FrameCurrent = 0;
    // The beep plays only when the region changes, so resting on a button does not repeat it.
    if (h.Region_HighLight != r) PlaySound(game.sounds, kSlotBeep);
    h.Region_HighLight = r;
    h.Active = true;
    h.Clip = false;
    h.SetVertexes(game.log);
  } else {
    if (h.Region_HighLight != r) PlaySound(game.sounds, kSlotBeep);
    h.Region_HighLight = r;
    // This branch is reached only when a cell was found, so cells is not null here.
    cells->light(game, r);
  }
}

void m_MouseMove_Page(Game& game, int32_t x, int32_t y) {
  Guard(game.log, "m_MouseMove_Game", [&] { HoverMenuBar(game, x, y); });
}

void m_MouseMove_Game(Game& game, int32_t x, int32_t y) {
  Guard(game.log, "m_MouseMove_Game", [&] {
    // Launchers are not hovered during scripted play, while paused or while a button is held.
    if (!game.state.ScriptedPlay && !game.screen.GamePaused && !game.ui.ButtonHeld) HoverLaunchers(game, x, y);
    if (TimedMode(game)) game.app.PauseButtonFrame = Inside(kPauseRegion, x, y) ? kPauseFrameHovered : kPauseFrameNormal;
    HoverMenuBar(game, x, y);
  });
}

void m_MouseDown_Card(Game& game, int32_t button) {
  // A card has no launchers, so the press's result is not used.
  Guard(game.log, "m_MouseDown_Game", [&] { PressOffLaunchers(game, button); });
}

void m_MouseDown_Game(Game& game, int32_t button) {
  Guard(game.log, "m_MouseDown_Game", [&] {
    if (PressOffLaunchers(game, button)) return;
    if (game.state.ScriptedPlay || game.screen.GamePaused) return;
    const int32_t x = PointerX(game), y = PointerY(game);
    // Every launcher under the pointer is pressed, and the last one found becomes PressedLauncher.
    for (int16_t i = 1; i <= kLauncherCount; ++i) {
      if (!OnLauncher(game, i, x, y)) continue;
      game.board.PressedLauncher = i;
      PressLauncher(game, i);
    }
  });
}

KeyTargets CardTargets(const Game& game) {
  KeyTargets s;
  // The whole board rect is one target.
  s.targets.push_back(KeyButton(game.app.BoardRect));  // a click anywhere on the card
  AddMenuBar(s);
  s.pressUnlit = true;
  return s;
}

void m_MouseUp_Game(Game& game, int32_t button) {
  Guard(game.log, "m_MouseUp_Game", [&] {
    if (button != LeftButton(game)) return;
    const int32_t x = PointerX(game), y = PointerY(game);
    const int32_t d = game.res.HighlightSprite.Region_MouseDown;
    const int16_t active = game.screen.ActiveInterface;
    const ScreenRow& screen = ActiveScreen(game);
    // A release from a press that did not begin on a bar button goes first to the screen's own
    // release. A bar press on a startup page forgets the player before the bar acts.
    if (!IsMenuBarButton(d)) {
      if (screen.release && screen.release(game)) return;
    } else if (screen.startupPage) {
      game.app.CurrentPlayer.clear();
    }
    const RegionTables& t = game.ui.regions;
    // A release over a bar button acts only when the press was on the same button. Either way it
    // never reaches the launchers.
    if (Inside(t.MenuBarRects[kMenuBarMenu], x, y)) {
      if (d == kMenuBarMenu) MenuAction(game);
      return;
    }
    if (Inside(t.MenuBarRects[kMenuBarOptions], x, y)) {
      if (d != kMenuBarOptions) return;
      SuspendPlay(game);
      // The flags tell the options which screen they came from: the Level Complete card, the Get
      // Ready card, or the final score on the play screen.
      EnterOptions(game, active == ifLevelComplete, active == ifGetReady,
                   active == ifGame && game.state.ShowingFinalScore);
      return;
    }
    if (Inside(t.MenuBarRects[kMenuBarExit], x, y)) {
      if (d != kMenuBarExit) return;
      SuspendPlay(game);
      ExitGame(game);
      return;
    }
    // After a toggle the release still goes on; ReleaseInPlay then returns at once if the game is
    // paused.
    if (Inside(kPauseRegion, x, y) && TimedMode(game)) TogglePause(game);
    if (!game.state.TutorialRunning) {
      ReleaseInPlay(game, x, y);
      game.board.PressedLauncher = kNoLauncher;
      return;
    }
    // In the tutorial, a release anywhere off the bar reads on.
    AdvanceTutorial(game);
  });
}

const ScreenRow kGameScreen{
    .id = ifGame,
    .enter = EnterGame,
    .draw = DrawLitButton,
    .move = m_MouseMove_Game,
    .down = m_MouseDown_Game,
    .up = m_MouseUp_Game,
    .key = GameKey,
    .targets = GameTargets,
    .release = GameRelease,
};

}  // namespace flumox
