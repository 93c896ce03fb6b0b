// SPDX-License-Identifier: GPL-3.0-or-later
// The tutorial's lines, run one step at a time: a text waits for a click, a shot for the board.
#include "flow/tutorial.h"

#include <charconv>
#include <string_view>

#include "audio/sound_slots.h"
#include "board/launchers.h"
#include "core/checked_math.h"
#include "core/guard.h"
#include "core/text_split.h"
#include "flow/game_flow.h"
#include "flow/game_reset.h"
#include "flow/mode_clock.h"
#include "flow/scripted_play.h"
#include "flow/tutorial_boards.h"
#include "state/game.h"
#include "state/screen_state.h"

namespace flumox {
namespace {

constexpr const char* kCommandSet = "SET";
constexpr const char* kCommandPull = "PULL";
constexpr const char* kCommandFire = "FIRE";
constexpr const char* kCommandArcade = "ARCADE";

// Fields of a text line after the text itself.
constexpr size_t kFieldBoxX = 1, kFieldBoxY = 2, kFieldArrow = 3, kFieldTipX = 4, kFieldTipY = 5, kFieldSpeed = 6;

// The arrow sheet holds one frame per direction; the arrow stands on the far side of the tip.
constexpr int32_t kArrowSize = 64;
constexpr int32_t kArrowHalf = kArrowSize / 2;

// The whole text must be a number; empty text or "12a" raises kErrTypeMismatch instead of reading
// 0.
int32_t Number(std::string_view text) {
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) Raise(kErrTypeMismatch);
  return value;
}

// A numeric field; one a line leaves out at its end reads 0.
int32_t Field(const std::vector<std::string>& fields, size_t i) {
  // A text line cut short, such as one ending after the box position, reads 0 for the rest, which
  // gives kArrowNone and no bounce.
  return i < fields.size() ? Number(fields[i]) : 0;
}

// The number after the "K" of a launcher key.
int16_t LauncherNumber(std::string_view key) {
  // Anything shorter than "K" plus a digit raises, including the "" NextScriptLauncher returns
  // when no launcher is left. "K16" gives 16.
  if (key.size() < 2) Raise(kErrSubscript);
  return static_cast<int16_t>(Number(key.substr(1)));
}

void HideTextBox(Game& game) { game.res.MessageBoxPanel.Active = false; }

// The box at its place, and the arrow pointing at its tip, bouncing away from it.
void ShowTextLine(Game& game, const std::vector<std::string>& fields) {
  cSprite& box = game.res.MessageBoxPanel;
  box.LocationX = Field(fields, kFieldBoxX);
  box.LocationY = Field(fields, kFieldBoxY);
  box.Active = true;
  box.SetVertexes(game.log);

  cSprite& arrow = game.res.TutorialArrow;
  // The line "...|285|150|1|592|375|0" gives an up arrow (1) with its tip at (592,375) and speed
  // 0. The arrow then sits at x 560, y 375 and does not move.
  const auto d = static_cast<int16_t>(Field(fields, kFieldArrow));
  const int32_t ax = Field(fields, kFieldTipX), ay = Field(fields, kFieldTipY);
  const auto v = static_cast<float>(Field(fields, kFieldSpeed));
  arrow.Direction = d;
  arrow.Active = d != kArrowNone;
  // Both velocities are zeroed first so the previous line's bounce does not carry into an arrow of
  // another direction.
  arrow.SetVelocityX(0);
  arrow.SetVelocityY(0);
  switch (d) {
    // With no arrow the frame, start point and vertexes are left as they were; the arrow is
    // already inactive.
    case kArrowNone: return;
    // Up: centred on the tip's x with its top edge at the tip, moving at +v along Y.
    case kArrowUp:
      arrow.LocationX = ax - kArrowHalf;
      arrow.LocationY = ay;
      arrow.SetVelocityY(v);
      break;
    // Down: the bottom edge sits at the tip, so it starts a full arrow size above it and moves at
    // -v.
    case kArrowDown:
      arrow.LocationX = ax - kArrowHalf;
      arrow.LocationY = ay - kArrowSize;
      arrow.SetVelocityY(-v);
      break;
    // Left: centred on the tip's y with its left edge at the tip, moving at +v along X; right
    // mirrors this with its right edge at the tip.
    case kArrowLeft:
      arrow.LocationX = ax;
      arrow.LocationY = ay - kArrowHalf;
      arrow.SetVelocityX(v);
      break;
    case kArrowRight:
      arrow.LocationX = ax - kArrowSize;
      arrow.LocationY = ay - kArrowHalf;
      arrow.SetVelocityX(-v);
      break;
    default:
      // An unknown direction is switched off before raising so a half-placed arrow is never shown.
      arrow.Active = false;
      Raise(kErrSubscript);
  }
  // Frames follow the direction numbers minus one: up is frame 0 and right is frame 3.
  arrow.FrameCurrent = d - 1;
  // The placed position is recorded as the start point the arrow's movement begins from.
  arrow.StartX = static_cast<float>(arrow.LocationX);
  arrow.StartY = static_cast<float>(arrow.LocationY);
  arrow.SetVertexes(game.log);
}

}  // namespace

// Built once on first call and returned by reference; Tutorial_Puzzle copies it into
// TutorialScript.
const std::vector<std::string>& PuzzleTutorialLines() {
  static const std::vector<std::string> lines{
      "Let's learn how to play Flumox! You can exit the tutorial at any time by clicking the Menu button|285|150|3|160|395|1",
      "SET|0|0|0|0|0",
      "These are Launchers.  When you click a launcher it launches a piece into the board.|285|150|1|592|375|0",
      "When we launch this piece it'll move up until it hits this red piece...|285|150|1|477|390|1",
      "There's nothing above it so they'll both keep moving until they hit the blue piece.|285|150|4|0|0|0",
      "(These little helper arrows show you where the pieces will go)|285|150|4|470|327|0",
      "PULL|0|0|0|0|0",
      "Click now to launch your first piece!|285|150|0|0|0|0",
      "FIRE|0|0|0|0|0",
      "SET|0|0|0|0|0",
      "Let's launch another one.|285|250|4|214|198|1",
      "This piece will move through the empty space and hit this green...|285|250|4|214|198|1",
      "There's nothing beside it so they'll both keep moving until they hit the yellow.|285|250|0|0|0|0",
      "PULL|0|0|0|0|0",
      "Click now to launch it!|285|250|0|0|0|0",
      "FIRE|0|0|0|0|0|0",
      "The goal in Puzzle Mode is to clear the board by popping groups of four or more pieces of the same color.|285|160|0|0|0|0",
      "SET|0|0|0|0|0",
      "When we launch this blue piece it'll create a group of four and pop them all!|285|160|2|348|58|1",
      "PULL|0|0|0|0|0",
      "Click now to blow them up!...|285|160|2|348|58|1",
      "FIRE|0|0|0|0|0|0",
      "SET|0|0|0|0|0",
      "PULL|0|0|0|0|0",
      "That was Fun! Let's try a few more moves!|285|150|3|589|296|1",
      "FIRE|0|0|0|0|0|0",
      "SET|0|0|0|0|0",
      "PULL|0|0|0|0|0",
      "Launch when ready!|285|150|4|214|296|1",
      "FIRE|0|0|0|0|0|0",
      "SET|0|0|0|0|0",
      "PULL|0|0|0|0|0",
      "Fire away!...|285|150|3|589|296|1",
      "FIRE|0|0|0|0|0|0",
      "This flashing light means there's only one move left before new pieces are added to the board. Each time you don't pop a group this number counts down.|285|150|3|151|353|1",
      "SET|0|0|0|0|0",
      "PULL|0|0|0|0|0",
      "Click now and watch the new pieces enter the board.|285|150|0|0|0|0",
      "FIRE|0|0|0|0|0|0",
      "New pieces slow you down so the fewer misses you make the better.  You'll clear the board faster and get more bonus points when you finish the game!|285|150|0|0|0|0",
      "That's it for Puzzle Mode, Lets learn about Frantic Mode...|285|150|0|0|0|0",
      "In Frantic mode the game starts empty but new pieces are quickly added in.  The longer you play the more 'Frantic' it gets...|285|150|0|0|0|0",
      "Stay alive as long as you can before the game fills up!|285|150|0|0|0|0",
      "Now lets try Arcade Mode!|285|150|0|0|0|0",
      "ARCADE|0|0|0|0|0|0",
  };
  return lines;
}

const std::vector<std::string>& ArcadeTutorialLines() {
  static const std::vector<std::string> lines{
      "In Arcade Mode you must clear each level before the time runs out.|285|150|0|0|0|0",
      "You'll see some new pieces in arcade mode that aren't in the other modes...|285|150|0|0|0|0",
      "SET|0|0|0|0|0",
      "These stone squares are called Blockers.  They don't move when they're hit so you'll have to work around them.|255|150|4|520|292|1",
      "PULL|0|0|0|0|0",
      "FIRE|0|0|0|0|0",
      "The following pieces can really help get you out of a jam...|285|150|0|0|0|0",
      "This piece is a Wild Card.  It'll turn into whichever colored piece it hits.|260|150|3|160|282|1",
      "SET|0|0|0|0|0",
      "PULL|0|0|0|0|0",
      "FIRE|0|0|0|0|0",
      "SET|0|0|0|0|0",
      "PULL|0|0|0|0|0",
      "Click now to launch the wild card.  It'll turn light blue and pop the group!|285|200|3|589|133|1",
      "FIRE|0|0|0|0|0",
      "This is a Bomb. It'll blow up whatever it hits plus everything around it. Use a bomb to blow up blockers or knock out as many pieces as you can!|260|200|3|160|285|1",
      "SET|0|0|0|0|0",
      "PULL|0|0|0|0|0",
      "FIRE|0|0|0|0|0",
      "SET|0|0|0|0|0",
      "PULL|0|0|0|0|0",
      "Click now to fire that bomb! |285|115|1|382|390|1",
      "FIRE|0|0|0|0|0",
      "This piece is a Blaster. It'll destroy everything in it's path!|260|200|3|160|282|1",
      "SET|0|0|0|0|0",
      "PULL|0|0|0|0|0",
      "FIRE|0|0|0|0|0",
      "SET|0|0|0|0|0",
      "PULL|0|0|0|0|0",
      "Click now to blast through an entire column!|310|200|1|283|390|1",
      "FIRE|0|0|0|0|0",
      "That's everything you need to get started so go play and Good Luck!|285|200|0|0|0|0",
  };
  return lines;
}

void StartTutorial(Game& game) {
  Guard(game.log, "StartTutorial", [&] {
    GameState& s = game.state;
    game.app.GameMode = kModePuzzle;
    game.app.TileSet = 0;
    // A tutorial left by Menu mid-shot must not advance this one on its first still frame,
    // and the Arcade part has no clock to run out.
    s.TutorialWaitSettle = false;
    SetModeTimers(game, false);
    // SetPuzzleTutorialBoard sets the mode and difficulty again and runs its own Game_Reset.
    // Tutorial_Puzzle then shows the first text line before the play screen is made active.
    s.TutorialRunning = true;
    s.ScriptedPlay = true;
    Game_Reset(game);
    PlaySound(game.sounds, kSlotMusicPuzzle);
    SetPuzzleTutorialBoard(game);
    Tutorial_Puzzle(game);
    game.hooks.SetActiveInterface(game, ifGame);
  });
}

void Tutorial_Puzzle(Game& game) {
  Guard(game.log, "Tutorial_Puzzle", [&] {
    GameState& s = game.state;
    // Hint arrows left from earlier play are dropped. The first Puzzle line is text, so
    // TutorialSet stops on it at once.
    s.TutorialScript = PuzzleTutorialLines();
    game.board.MouseArrows.reset();
    s.TutorialStep = 1;
    TutorialSet(game);
  });
}

void Tutorial_Arcade(Game& game) {
  Guard(game.log, "Tutorial_Arcade", [&] {
    // Runs no step itself: it is called from the ARCADE branch of TutorialSet, whose loop goes
    // straight on to the new first line.
    game.state.TutorialScript = ArcadeTutorialLines();
    game.state.TutorialStep = 1;
  });
}

void TutorialSet(Game& game) {
  Guard(game.log, "TutorialSet", [&] {
    GameState& s = game.state;
    BoardState& board = game.board;
    // SET, PULL and ARCADE run straight on into the next line; a text or a shot waits.
    for (;;) {
      // Text and FIRE lines return without moving TutorialStep, so advancing past them is up to
      // the caller. A step past the last line raises.
      if (s.TutorialStep < 1 || s.TutorialStep > static_cast<int16_t>(s.TutorialScript.size())) Raise(kErrSubscript);
      std::vector<std::string> fields;
      SplitText(s.TutorialScript[static_cast<size_t>(s.TutorialStep - 1)], "|", fields);
      // An empty line gives an empty TutorialLine, which matches no command and is treated as
      // text.
      s.TutorialLine = fields.empty() ? std::string() : fields[0];
      if (s.TutorialLine == kCommandFire) {
        HideTextBox(game);
        // ScriptAimed and TutorialWaitSettle are set before firing; DemoShooterLaunch clears
        // ScriptAimed after the shot, while TutorialWaitSettle stays set so this step waits for
        // the board.
        s.ScriptAimed = true;
        s.TutorialWaitSettle = true;
        DemoShooterLaunch(game);
        return;
      }
      if (s.TutorialLine == kCommandSet) {
        HideTextBox(game);
        // The next shot's launcher is only peeked, not consumed: its hint arrows are drawn and its
        // housing is lit ahead of the shot.
        const std::string k = NextScriptLauncher(game);
        SetMouseArrows(game, board.Shooters.Item(k));
        cSprite& housing = board.ShooterBodies.Item(k);
        housing.FrameCurrent = LitHousingFrame(housing.Direction);
        housing.SetVertexes(game.log);
        AddChecked(s.TutorialStep, 1);
        continue;
      }
      if (s.TutorialLine == kCommandPull) {
        HideTextBox(game);
        // Presses the same launcher SET lit; LauncherNumber raises if the script has no launcher
        // left.
        PressLauncher(game, LauncherNumber(NextScriptLauncher(game)));
        AddChecked(s.TutorialStep, 1);
        continue;
      }
      if (s.TutorialLine == kCommandArcade) {
        // Swaps in the Arcade board and lines and marks the game running. The loop continues with
        // step 1 of the Arcade part, whose first line is text.
        Game_Reset(game);
        SetArcadeTutorialBoard(game);
        Tutorial_Arcade(game);
        s.TutorialStep = 1;
        game.screen.GameRunning = true;
        continue;
      }
      // Any first field that is not a command is text: the box and arrow are shown and the step
      // waits for a click.
      ShowTextLine(game, fields);
      return;
    }
  });
}

}  // namespace flumox
