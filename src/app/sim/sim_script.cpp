// Script commands: frames and waiting, pointer and keys, dumps and screenshots.
#include "app/sim/sim_script.h"

#include <array>
#include <charconv>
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
#include "platform/headless/headless_platform.h"
#include "state/game.h"
#include "state/screen_state.h"
#include "ui/screens.h"

namespace flumox {
namespace {

constexpr int32_t kDefaultIdleFrames = 600;
constexpr int kBadCommandStatus = 2;
constexpr const char* kSimPlayer = "Tester";

struct BadCommand {
  std::string message;
};

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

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

// lay and fire work without a game started from the menus: they make play run (the board
// engine only advances and the launchers only fire while a game runs on the play screen).
void EnsurePlaying(Game& game) {
  if (game.screen.GameRunning) return;
  game.screen.GameRunning = true;
  game.screen.ActiveInterface = ifGame;
}

int16_t PieceKind(const std::string& word) {
  const int32_t kind = Number(word);
  if (kind < tcNone || kind > tcBomb) throw BadCommand{"not a piece kind: " + word};
  return static_cast<int16_t>(kind);
}

// The player "Tester" picks mode and difficulty on the game-select screen with no saved game
// to resume: the choice is stored, the game reset and its card entered; an Arcade card is
// clicked away so the level runs.
void NewGame(Game& game, GameModeId mode, int16_t difficulty) {
  game.app.CurrentPlayer = kSimPlayer;
  game.app.GameMode = mode;
  game.app.Difficulty = difficulty;
  game.stores.GameData.SaveSetting("Options", "Difficulty", Value::Integer(difficulty));
  game.stores.GameData.SaveSetting("Options", "Mode", Value::Integer(mode));
  Game_Reset(game);
  SetActiveInterface(game, ifGetReady);
  if (mode == kModeArcade) {
    PlaySound(game.sounds, kSlotReady);
    SetActiveInterface(game, ifGame);
  }
}

// The button goes down on launcher n: it is pulled back.
void PressOnLauncher(Game& game, int16_t n) {
  Guard(game.log, "m_MouseDown_Game", [&] {
    if (game.screen.ActiveInterface != ifGame || game.state.ScriptedPlay) return;
    game.board.PressedLauncher = n;
    PressLauncher(game, n);
  });
}

// The button comes up over the same launcher: it returns and, if the board is still, fires.
void ReleaseOnLauncher(Game& game) {
  Guard(game.log, "m_MouseUp_Game", [&] {
    BoardState& board = game.board;
    const int16_t n = board.PressedLauncher;
    if (n == kNoLauncher) return;
    board.PressedLauncher = kNoLauncher;
    ReleaseLauncher(game, n, false);
    if (board.ShotMoving || board.TilesGrowing) return;
    if (!board.Shooters.Item(Key(n)).Active) return;
    FireLauncher(game, n);
  });
}

// Commands that act on the game wait until start-up has finished.
bool NeedsRunningGame(const std::string& command) {
  static const char* kInteractive[] = {"move", "down", "up", "click", "key", "char", "type",
                                       "close", "new-game", "lay", "fire", "until-idle"};
  for (const char* c : kInteractive)
    if (command == c) return true;
  return false;
}

void EndScript(Game& game, SimScript& script, int status) {
  script.finished = true;
  game.app.exitStatus = status;
  if (game.app.LoadingResources || status != 0) {
    game.app.Ended = true;
  }
  game.app.MainLoopRunning = false;
}

// Runs one line; returns without consuming frames unless the command sets them.
void RunLine(Game& game, SimScript& script, const std::vector<std::string>& w) {
  const std::string& c = w[0];
  if (c == "frames") {
    Expect(w, 1, 1);
    script.pendingFrames = Number(w[1]);
  } else if (c == "until-idle") {
    Expect(w, 0, 1);
    script.untilIdle = true;
    script.untilIdleLeft = w.size() > 1 ? Number(w[1]) : kDefaultIdleFrames;
  } else if (c == "move") {
    Expect(w, 2, 2);
    script.pointerX = Number(w[1]);
    script.pointerY = Number(w[2]);
    Push(game, {.type = EventType::MouseMove, .x = script.pointerX, .y = script.pointerY});
  } else if (c == "down" || c == "up") {
    Expect(w, 1, 1);
    Push(game, {.type = c == "down" ? EventType::MouseDown : EventType::MouseUp,
                .button = Button(w[1]), .x = script.pointerX, .y = script.pointerY});
  } else if (c == "click") {
    Expect(w, 2, 2);
    const int32_t x = Number(w[1]), y = Number(w[2]);
    script.pointerX = x;
    script.pointerY = y;
    Push(game, {.type = EventType::MouseMove, .x = x, .y = y});
    script.pendingFrames = 1;
    script.steps.push_back([&game, &script, x, y] {
      Push(game, {.type = EventType::MouseDown, .button = kLeftButton, .x = x, .y = y});
      script.pendingFrames = 1;
    });
    script.steps.push_back([&game, &script, x, y] {
      Push(game, {.type = EventType::MouseUp, .button = kLeftButton, .x = x, .y = y});
      script.pendingFrames = 1;
    });
  } else if (c == "key") {
    Expect(w, 1, 1);
    Push(game, {.type = EventType::KeyDown, .key = Number(w[1])});
  } else if (c == "char") {
    Expect(w, 1, 1);
    Push(game, {.type = EventType::Char, .key = static_cast<unsigned char>(w[1][0])});
  } else if (c == "type") {
    if (w.size() < 2) throw BadCommand{"type needs a text"};
    const std::string& line = script.lines[script.next - 1];
    const std::string text = line.substr(line.find("type") + 5);
    for (unsigned char ch : text) Push(game, {.type = EventType::Char, .key = ch});
  } else if (c == "close") {
    Expect(w, 0, 0);
    Push(game, {.type = EventType::Close});
  } else if (c == "dump") {
    Expect(w, 1, 1);
    if (!WriteStateDump(game, script, w[1])) throw BadCommand{"cannot write " + w[1]};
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
    EnsurePlaying(game);
    if (!Guard(game.log, "LayBoard", [&] { LayBoard(game, thisPiece, nextPiece, layouts); }))
      throw BadCommand{"the board could not be laid"};
  } else if (c == "fire") {
    Expect(w, 1, 1);
    const int32_t n = Number(w[1]);
    if (n < 1 || n > kLauncherCount) throw BadCommand{"not a launcher: " + w[1]};
    if (game.board.Shooters.Count() != kLauncherCount) throw BadCommand{"no launchers yet: lay a board first"};
    EnsurePlaying(game);
    PressOnLauncher(game, static_cast<int16_t>(n));
    script.pendingFrames = 1;
    script.steps.push_back([&game, &script] {
      ReleaseOnLauncher(game);
      script.pendingFrames = 1;
    });
  } else if (c == "new-game") {
    Expect(w, 2, 2);
    const int32_t mode = Number(w[1]), difficulty = Number(w[2]);
    if (mode < kModePuzzle || mode > kModeArcade) throw BadCommand{"not a mode: " + w[1]};
    if (difficulty < 1 || difficulty > 3) throw BadCommand{"not a difficulty: " + w[2]};
    NewGame(game, static_cast<GameModeId>(mode), static_cast<int16_t>(difficulty));
  } else {
    throw BadCommand{"unknown command: " + c};
  }
}

}  // namespace

bool LoadScript(SimScript& script, const std::string& path) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    file.open(path);
    if (!file) return false;
    in = &file;
  }
  for (std::string line; std::getline(*in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    script.lines.push_back(line);
  }
  return true;
}

void RunScriptUntilFrame(Game& game, SimScript& script) {
  while (!script.finished) {
    if (script.pendingFrames > 0) {
      --script.pendingFrames;
      return;
    }
    if (script.untilIdle) {
      if (script.untilIdleLeft > 0 && !BoardIdle(game)) {
        --script.untilIdleLeft;
        return;
      }
      script.untilIdle = false;
    }
    if (!script.steps.empty()) {
      auto step = std::move(script.steps.front());
      script.steps.pop_front();
      step();
      continue;
    }
    if (script.next >= script.lines.size()) {
      EndScript(game, script, 0);
      return;
    }
    std::string line = script.lines[script.next];
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const std::vector<std::string> words = Words(line);
    if (words.empty()) {
      ++script.next;
      continue;
    }
    if (NeedsRunningGame(words[0]) && (game.app.LoadingResources || game.app.StartingUp)) return;
    ++script.next;
    try {
      RunLine(game, script, words);
    } catch (const BadCommand& bad) {
      std::cerr << "flumox-sim: line " << script.next << ": " << bad.message << "\n";
      EndScript(game, script, kBadCommandStatus);
      return;
    }
  }
}

}  // namespace flumox
