// SPDX-License-Identifier: GPL-3.0-or-later
// The play screen: the board's launchers, the pause button, and the menu bar its cards and the
// pages share.
#pragma once

#include <cstdint>

#include "audio/sound_slots.h"
#include "state/game_state.h"
#include "ui/screen_table.h"

namespace flumox {

struct Game;

extern const ScreenRow kGameScreen;

void m_MouseMove_Game(Game& game, int32_t x, int32_t y);
void m_MouseDown_Game(Game& game, int32_t button);
// The release of the play screen, its cards and the pages: the screen's own release off the
// menu bar first, then the menu bar, pause and the launchers.
void m_MouseUp_Game(Game& game, int32_t button);

// Regions of a screen's own that its hover puts over the menu bar's: such a region wins over
// a button.
struct HoverCells {
  int32_t (*at)(const Game&, int32_t x, int32_t y);  // 0 when none
  void (*light)(Game&, int32_t region);
  void (*restore)(Game&);  // every region unlit and at rest
};
// The menu bar's hover, which the play screen, its cards and the pages share.
void HoverMenuBar(Game& game, int32_t x, int32_t y, const HoverCells* cells = nullptr);
// The hover of a card or a page with nothing of its own to light.
void m_MouseMove_Page(Game& game, int32_t x, int32_t y);
// A card's press: the menu bar's, or the grid's in Puzzle.
void m_MouseDown_Card(Game& game, int32_t button);
// A card's keys: a click anywhere on it, or the menu bar.
KeyTargets CardTargets(const Game& game);
// A level card's row: the menu bar works on it, and a click anywhere else does what its
// release does.
constexpr ScreenRow CardRow(InterfaceId id, void (*enter)(Game&), void (*update)(Game&), void (*draw)(Game&),
                            bool (*release)(Game&)) {
  return {.id = id, .enter = enter, .update = update, .draw = draw, .move = m_MouseMove_Page,
          .down = m_MouseDown_Card, .up = m_MouseUp_Game, .targets = CardTargets, .release = release,
          .movesOnItsOwn = true};
}
// The music of play in the mode.
SoundSlot ModeMusic(GameModeId mode);

// A release on Menu after a press on it, or the tutorial's end.
void MenuAction(Game& game);
// The final-score panel goes and the play-again question is asked.
void AskPlayAgain(Game& game);
// Yes starts the same game anew; anything else goes back to the title screen.
void PlayAgainAnswer(Game& game, int16_t answer);
// The pause button: pauses and asks, or resumes.
void TogglePause(Game& game);
// The window lost the keyboard or was minimised: timed play pauses as the pause button
// pauses it, so the player comes back to the pause box and clocks that stood still.
void PauseForFocusLoss(Game& game);
// Options or Exit from the menu bar: play is suspended first.
void SuspendPlay(Game& game);

}  // namespace flumox
