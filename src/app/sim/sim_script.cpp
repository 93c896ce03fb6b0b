// SPDX-License-Identifier: GPL-3.0-or-later
// Script commands: frames and waiting, pointer and keys, dumps and screenshots.
#include "app/sim/sim_script.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/sim/state_dump.h"
#include "audio/sound_slots.h"
#include "board/launchers.h"
#include "board/launching.h"
#include "board/tile_model.h"
#include "flow/board_filling.h"
#include "flow/game_reset.h"
#include "flow/replays.h"
#include "platform/headless/headless_platform.h"
#include "state/game.h"
#include "state/screen_state.h"
#include "ui/screens.h"

namespace flumox {
namespace {

constexpr int32_t kDefaultIdleFrames = 600;
constexpr int kBadCommandStatus = 2;
constexpr const char* kSimPlayer = "Tester";

// Thrown by the parsers and by RunLine for any rejected line. RunScriptUntilFrame catches it,
// prints the message with the line's number and ends the script with kBadCommandStatus.
struct BadCommand {
  std::string message;
};

// Trailing blanks left out of typed text. A newline needs no place here because getline has
// already removed it.
constexpr const char* kBlanks = " \t\v\f";

// Splits on any run of whitespace, so blanks and tabs between words count the same, and a blank
// line gives no words at all.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The whole word must be an int32_t. "12a", "" and values out of range are rejected, and since
// from_chars takes no leading '+', "+5" fails while "-5" parses.
int32_t Number(const std::string& word) {
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) throw BadCommand{"not a number: " + word};
  return value;
}

int32_t Button(const std::string& word) {
  if (word == "left") return kLeftButton;
  if (word == "right") return kRightButton;
  if (word == "middle") return kMiddleButton;
  throw BadCommand{"not a button: " + word};
}

int32_t Modifier(const std::string& word) {
  if (word == "shift") return kModShift;
  if (word == "ctrl") return kModCtrl;
  if (word == "alt") return kModAlt;
  throw BadCommand{"not a modifier: " + word};
}

int32_t PadButtonNamed(const std::string& word) {
  static const std::pair<const char*, int32_t> kNames[] = {
      {"up", kPadUp}, {"down", kPadDown}, {"left", kPadLeft}, {"right", kPadRight}, {"a", kPadA}, {"b", kPadB}};
  for (const auto& [name, button] : kNames)
    if (word == name) return button;
  throw BadCommand{"not a controller button: " + word};
}

// The bounds count arguments after the command word, so lo 1 and hi 4 for "key" allow one key and
// up to three modifiers. The vector w is never empty here, because blank lines are skipped before
// RunLine.
void Expect(const std::vector<std::string>& w, size_t lo, size_t hi) {
  if (w.size() - 1 < lo || w.size() - 1 > hi) throw BadCommand{"wrong number of arguments to " + w[0]};
}

HeadlessWindow& Window(Game& game) { return static_cast<HeadlessWindow&>(*game.platform.window); }

void Push(Game& game, const Event& e) { Window(game).Push(e); }

// Nothing on the board is moving or growing. The pieces themselves are asked too: pieces
// added this frame start growing before the board's flag notices them on the next pass.
bool BoardIdle(const Game& game) {
  const BoardState& board = game.board;
  if (board.ShotMoving || board.TilesGrowing) return false;
  bool still = true;
  if (board.Tiles) board.Tiles->ForEach([&](const cSprite& t) { still = still && t.Tile_State() != tsGrowing && t.Tile_State() != tsMoving; });
  return still;
}

// Only values from tcNone to tcBomb inclusive pass, so the narrowing to int16_t keeps the value.
int16_t PieceKind(const std::string& word) {
  const int32_t kind = Number(word);
  if (kind < tcNone || kind > tcBomb) throw BadCommand{"not a piece kind: " + word};
  return static_cast<int16_t>(kind);
}

// Both must hold, because a game can be running behind another screen; "lay" and "fire" refuse in
// that case.
bool PlayRunning(const Game& game) { return game.screen.GameRunning && game.screen.ActiveInterface == ifGame; }

// Full screen reads the mouse device once a frame; windowed play gets the window's events.
void MovePointer(Game& game, SimScript& script, int32_t x, int32_t y) {
  script.pointerX = x;
  script.pointerY = y;
  // With the game's own mouse object present, the move becomes a delta from its last known
  // position: from (100, 50) to (130, 40) gives dx 30 and dy -10. The pointer is stored first so
  // that later button events carry it.
  if (game.ui.objMouse) {
    auto& mouse = static_cast<HeadlessMouseDevice&>(*game.platform.mouse);
    mouse.pending.dx = x - game.ui.objMouse->lMouseX;
    mouse.pending.dy = y - game.ui.objMouse->lMouseY;
    return;
  }
  Push(game, {.type = EventType::MouseMove, .x = x, .y = y});
}

void SetButton(Game& game, SimScript& script, int32_t button, bool down) {
  if (game.ui.objMouse) {
    // Left maps to 0, right to 1 and any other button to 2; 0x80 marks a pressed button and 0 a
    // released one.
    const size_t index = button == kLeftButton ? 0 : button == kRightButton ? 1 : 2;
    static_cast<HeadlessMouseDevice&>(*game.platform.mouse).pending.buttons[index] = down ? 0x80 : 0;
    return;
  }
  // Window button events carry the position last set by MovePointer, not a new one.
  Push(game, {.type = down ? EventType::MouseDown : EventType::MouseUp, .button = button,
              .x = script.pointerX, .y = script.pointerY});
}

// A player's click: move, a frame, press, a frame, release, a frame.
void Click(Game& game, SimScript& script, int32_t x, int32_t y) {
  // Each part is queued rather than run now. Setting pendingFrames to 1 makes RunScriptUntilFrame
  // return after it, so exactly one frame passes after each part. The lambdas hold game and script
  // by reference, so both must outlive the queue.
  script.steps.push_back([&game, &script, x, y] {
    MovePointer(game, script, x, y);
    script.pendingFrames = 1;
  });
  script.steps.push_back([&game, &script] {
    SetButton(game, script, kLeftButton, true);
    script.pendingFrames = 1;
  });
  script.steps.push_back([&game, &script] {
    SetButton(game, script, kLeftButton, false);
    script.pendingFrames = 1;
  });
}

// The halfway point is rounded toward lo: 10 and 21 give 15.
int32_t CentreOf(int32_t lo, int32_t hi) { return lo + (hi - lo) / 2; }

// The player "Tester" picks mode and difficulty on the game-select screen with no saved game
// to resume, by clicking its cell; an Arcade card is clicked away so the level runs.
void NewGame(Game& game, SimScript& script, int16_t mode, int16_t difficulty) {
  game.app.CurrentPlayer = kSimPlayer;
  SetActiveInterface(game, ifSelectGame);
  // Cells are laid out three per mode, so mode m and difficulty d select index m*3+d; mode 1 with
  // difficulty 2 picks index 5.
  const Rect& cell = game.res.SelectGameRegions[static_cast<size_t>(mode * 3 + difficulty)];
  Click(game, script, CentreOf(cell.left, cell.right), CentreOf(cell.top, cell.bottom));
  // This only queues three more steps behind the cell click's three, so the card is clicked after
  // the cell click's frames have passed.
  if (mode == kModeArcade)
    Click(game, script, game.app.BoardCenterX, game.app.BoardCenterY);
}

// Commands that act on the game wait until start-up has finished.
bool NeedsRunningGame(const std::string& command) {
  static const char* kInteractive[] = {"move", "down", "up", "click", "key", "char", "type",
                                       "close", "new-game", "lay", "fire", "until-idle", "pad",
                                       "focus-out", "focus-in", "minimise", "restore"};
  for (const char* c : kInteractive)
    if (command == c) return true;
  return false;
}

// Always records the status and stops the current main loop; a script that reaches its last line
// leaves status 0.
void EndScript(Game& game, SimScript& script, int status) {
  script.finished = true;
  game.app.exitStatus = status;
  // Inside a message box the script's end also ends the box's loop.
  if (game.app.LoadingResources || status != 0 || game.ui.box.MessageBoxShown) {
    game.app.Ended = true;
  }
  game.app.MainLoopRunning = false;
}

// Runs one line (its comment already cut off); returns without consuming frames unless the
// command sets them.
void RunLine(Game& game, SimScript& script, const std::string& line, const std::vector<std::string>& w) {
  const std::string& c = w[0];
  if (c == "frames") {
    Expect(w, 1, 1);
    script.pendingFrames = Number(w[1]);
  } else if (c == "until-idle") {
    Expect(w, 0, 1);
    script.untilIdle = true;
    // A count of 0 or below ends the wait on the next pass without taking a frame.
    script.untilIdleLeft = w.size() > 1 ? Number(w[1]) : kDefaultIdleFrames;
  } else if (c == "move") {
    Expect(w, 2, 2);
    MovePointer(game, script, Number(w[1]), Number(w[2]));
  } else if (c == "down" || c == "up") {
    Expect(w, 1, 1);
    SetButton(game, script, Button(w[1]), c == "down");
  } else if (c == "click") {
    Expect(w, 2, 2);
    Click(game, script, Number(w[1]), Number(w[2]));
  } else if (c == "key") {
    Expect(w, 1, 4);
    int32_t shift = 0;
    // Modifiers are OR-ed together, so repeating one changes nothing and their order gives the
    // same mask.
    for (size_t i = 2; i < w.size(); ++i) shift |= Modifier(w[i]);
    const int32_t key = Number(w[1]);
    Push(game, {.type = EventType::KeyDown, .key = key, .shift = shift});
    // As in the window: Backspace, Tab, Enter and Esc also type their control character.
    if (const int32_t typed = TypedControlChar(key, shift); typed != 0) Push(game, {.type = EventType::Char, .key = typed});
  } else if (c == "pad") {
    Expect(w, 1, 1);
    Push(game, {.type = EventType::PadButton, .button = PadButtonNamed(w[1])});
  } else if (c == "focus-out" || c == "focus-in") {
    Expect(w, 0, 0);
    Push(game, {.type = c == "focus-out" ? EventType::FocusLost : EventType::FocusGained});
  } else if (c == "minimise" || c == "restore") {
    Expect(w, 0, 0);
    // The flag is set before the event is queued, so the window's state already matches the event
    // when the game reads it.
    Window(game).minimized = c == "minimise";
    Push(game, {.type = c == "minimise" ? EventType::Minimized : EventType::Restored});
  } else if (c == "char") {
    Expect(w, 1, 1);
    // Only the first byte of the word is sent: "abc" sends 'a', and a multibyte UTF-8 character is
    // cut to its lead byte.
    Push(game, {.type = EventType::Char, .key = static_cast<unsigned char>(w[1][0])});
  } else if (c == "type") {
    if (w.size() < 2) throw BadCommand{"type needs a text"};
    // The text runs from after the command's separator to the comment or the end of the
    // line; the blanks before either are not typed.
    const size_t from = line.find(c) + c.size() + 1;
    // The comment was erased before RunLine, so this finds the last non-blank of the text. Since w
    // has a second word, that character lies at or after from.
    const size_t to = line.find_last_not_of(kBlanks);
    for (unsigned char ch : line.substr(from, to + 1 - from)) Push(game, {.type = EventType::Char, .key = ch});
  } else if (c == "close") {
    Expect(w, 0, 0);
    Push(game, {.type = EventType::Close});
  } else if (c == "dump") {
    Expect(w, 1, 1);
    if (!WriteStateDump(game, script, w[1])) throw BadCommand{"cannot write " + w[1]};
  } else if (c == "words") {
    Expect(w, 1, 1);
    if (!WriteWordsDump(game, w[1])) throw BadCommand{"cannot write " + w[1]};
  } else if (c == "shot") {
    Expect(w, 1, 1);
    if (!game.platform.render->SaveScreenshot(w[1])) throw BadCommand{"cannot write " + w[1]};
  } else if (c == "lay") {
    Expect(w, 3, 4);
    const int16_t thisPiece = PieceKind(w[1]), nextPiece = PieceKind(w[2]);
    std::vector<std::string_view> layouts;
    for (size_t i = 3; i < w.size(); ++i) {
      if (w[i] == "-") continue;  // an empty board
      if (!IsLayoutString(w[i])) throw BadCommand{"not a layout: " + w[i]};
      layouts.push_back(w[i]);
    }
    // Arguments are checked before this, so a bad layout is reported even when no game runs.
    if (!PlayRunning(game)) throw BadCommand{"no game is running"};
    AbandonReplayRecording(game);
    // A failure inside LayBoard becomes a bad command, which ends the script.
    if (!Guard(game.log, "LayBoard", [&] { LayBoard(game, thisPiece, nextPiece, layouts); }))
      throw BadCommand{"the board could not be laid"};
  } else if (c == "fire") {
    Expect(w, 1, 1);
    const int32_t n = Number(w[1]);
    // The launcher number runs from 1 to kLauncherCount and is used directly as the index into
    // LauncherRects.
    if (n < 1 || n > kLauncherCount) throw BadCommand{"not a launcher: " + w[1]};
    if (!PlayRunning(game)) throw BadCommand{"no game is running"};
    const Rect& r = game.board.LauncherRects[static_cast<size_t>(n)];
    Click(game, script, CentreOf(r.left, r.right), CentreOf(r.top, r.bottom));
  } else if (c == "new-game") {
    Expect(w, 2, 2);
    const int32_t mode = Number(w[1]), difficulty = Number(w[2]);
    if (mode < kModePuzzle || mode > kModeArcade) throw BadCommand{"not a mode: " + w[1]};
    if (difficulty < 1 || difficulty > 3) throw BadCommand{"not a difficulty: " + w[2]};
    NewGame(game, script, static_cast<int16_t>(mode), static_cast<int16_t>(difficulty));
  } else {
    throw BadCommand{"unknown command: " + c};
  }
}

}  // namespace

bool LoadScript(SimScript& script, const std::string& path, std::string& error) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    // A directory opens like a file and then reads as empty: a script that runs nothing.
    std::error_code ec;
    // This overload of is_directory reports errors through ec instead of throwing. A path it
    // cannot inspect reads as no directory, and the open below then reports the failure.
    if (std::filesystem::is_directory(path, ec)) {
      error = "it is a directory";
      return false;
    }
    file.open(path);
    if (!file) {
      error = std::strerror(errno);
      return false;
    }
    in = &file;
  }
  for (std::string line; std::getline(*in, line);) {
    // Drops the carriage return of CRLF files so that the last word of a line does not carry it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    script.lines.push_back(line);
  }
  // Lines are appended to whatever the script already holds; an empty file loads successfully with
  // no lines.
  return true;
}

std::string Printable(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        // Other control bytes and DEL become \xNN with two upper-case hex digits, so byte 0x01
        // gives "\x01"; bytes from 0x80 up pass through unchanged.
        if (c < 0x20 || c == 0x7F) {
          // Four characters plus the terminator fit exactly.
          char buf[5];
          std::snprintf(buf, sizeof buf, "\\x%02X", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out;
}

bool ShotBeforeNextFrame(const SimScript& script) {
  // No shot can come before the next frame while frames are owed, parts of a command are queued or
  // the script has ended.
  if (script.finished || script.pendingFrames > 0 || !script.steps.empty()) return false;
  // Reads ahead from the next unrun line without running anything. Commands that take no frame are
  // passed over. A shot or words dump reached first answers yes, while a click, fire or new-game
  // comes with frames and answers no.
  for (size_t i = script.next; i < script.lines.size(); ++i) {
    std::string line = script.lines[i];
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    const std::string& c = w[0];
    if (c == "shot" || c == "words") return true;
    if (c == "click" || c == "fire" || c == "new-game") return false;
    if (c == "frames") {
      int32_t n = 0;
      // "frames 0" passes no frame, so the scan goes on. A non-numeric or malformed count answers
      // no, as does "frames 3".
      const bool number = w.size() == 2 && std::from_chars(w[1].data(), w[1].data() + w[1].size(), n).ec == std::errc();
      if (!number || n > 0) return false;
    }
  }
  // Reaching the end of the lines answers no, since the script then ends with no further shot.
  return false;
}

void RunScriptUntilFrame(Game& game, SimScript& script) {
  while (!script.finished) {
    // Each call while frames are owed spends one and returns so that the frame runs.
    if (script.pendingFrames > 0) {
      --script.pendingFrames;
      script.changedSinceFrame = false;
      return;
    }
    if (script.untilIdle) {
      // Input still waiting is taken in by a frame first, so that what follows (a shot, a
      // dump) sees its effect, whether or not the board was already still.
      if (script.untilIdleLeft > 0 && (script.changedSinceFrame || !BoardIdle(game))) {
        // Example: "until-idle 3" on a busy board returns for at most three frames, after which
        // reading resumes whether or not the board settled.
        --script.untilIdleLeft;
        script.changedSinceFrame = false;
        return;
      }
      script.untilIdle = false;
    }
    if (!script.steps.empty()) {
      // The step is taken off the queue before it runs, so any parts it queues go behind the
      // remaining ones.
      auto step = std::move(script.steps.front());
      script.steps.pop_front();
      // The script's own commands change the game behind the frame's back.
      game.pictureChanged = true;
      step();
      // A step that set pendingFrames has that frame spent on the next pass of the loop.
      continue;
    }
    // Once every line and step is used and no wait remains, the script ends with status 0.
    if (script.next >= script.lines.size()) {
      EndScript(game, script, 0);
      return;
    }
    std::string line = script.lines[script.next];
    // Everything from '#' on is a comment, including a '#' inside the text of "type".
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const std::vector<std::string> words = Words(line);
    if (words.empty()) {
      ++script.next;
      continue;
    }
    // The line is not consumed, so it is read again on the next call, after a start-up frame has
    // passed.
    if (NeedsRunningGame(words[0]) && (game.app.LoadingResources || game.app.StartingUp)) return;
    // The line is consumed before it runs. That makes script.next this line's 1-based number in
    // the error message below, and a failed line is never retried.
    ++script.next;
    const std::string& command = words[0];
    // Waits, dumps and screenshots leave the game as it was, so they do not force a frame before a
    // following until-idle may end.
    if (command != "frames" && command != "until-idle" && command != "dump" && command != "shot")
      script.changedSinceFrame = true;
    game.pictureChanged = true;
    try {
      RunLine(game, script, line, words);
    } catch (const BadCommand& bad) {
      std::cerr << "flumox-sim: line " << script.next << ": " << Printable(bad.message) << "\n";
      EndScript(game, script, kBadCommandStatus);
      return;
    }
  }
}

}  // namespace flumox
