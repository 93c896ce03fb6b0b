// SPDX-License-Identifier: GPL-3.0-or-later
// flumox-soak: plays whole games headless, as a player clicking, and checks the board after every shot.
//
// Each game takes the next mode and difficulty in turn. The player prefers a shot that looks
// like it pops, else fires a random loaded launcher; now and then it leaves a game through
// Menu, saves it and resumes it later. Any broken rule is printed and ends the run with 1.
#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/paths.h"
#include "app/sim/sim_script.h"
#include "app/startup.h"
#include "board/board_types.h"
#include "board/tile_model.h"
#include "flow/saved_game.h"
#include "platform/headless/headless_platform.h"
#include "state/game.h"
#include "state/screen_state.h"
#include "storage/archive.h"
#include "storage/data_file.h"
#include "storage/safe_file.h"
#include "ui/region_tables.h"
#include "ui/regions.h"

namespace flumox {
namespace {

constexpr int32_t kShotWaitFrames = 3000;  // a shot and what it sets off never takes longer
constexpr int32_t kMaxIdleWaits = 20000;   // frames spent waiting for a still board before giving up
constexpr int32_t kMaxStuckSteps = 5000;   // decisions without a shot or a new game before giving up
constexpr int32_t kGroupToPop = 4;
constexpr size_t kMaxDataBytes = 16 << 20;
constexpr std::array<const char*, 2> kDataFiles{"Game.dat", "HighScores.dat"};

struct Options {
  int32_t games = 9;
  uint32_t seed = 1;
  int32_t maxShots = 300;  // per game; a game that lasts longer is left through Menu
  std::string media, home;
  bool trace = false;  // print what the player does
};

struct Soak {
  Game& game;
  SimScript& script;
  Options options;
  std::mt19937 random;
  int32_t gamesStarted = 0, gamesEnded = 0, shots = 0, saves = 0, resumes = 0, fileChecks = 0;
  int32_t shotsThisGame = 0, stuck = 0, idleWaits = 0;
  int32_t lastScore = -1;
  int32_t scoringShots = 0, highestArcadeLevel = 0;
  bool leaveThisGame = false;  // this game ends through Menu, saved
  bool endCounted = false;
  std::vector<std::string> faults;

  void Fault(const std::string& what) {
    if (faults.size() < 20)
      faults.push_back("game " + std::to_string(gamesStarted) + " (mode " + std::to_string(game.app.GameMode) +
                       ", difficulty " + std::to_string(game.app.Difficulty) + "), shot " +
                       std::to_string(shotsThisGame) + ": " + what);
  }
  void Say(const std::string& line) {
    if (options.trace) std::cerr << "[" << game.screen.ActiveInterface << "] " << line << "\n";
    script.lines.push_back(line);
  }
  void Click(const Rect& r) { Say("click " + std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2)); }
  bool Chance(int32_t oneIn) { return std::uniform_int_distribution<int32_t>(1, oneIn)(random) == 1; }
};

bool Drained(const SimScript& s) {
  return s.pendingFrames == 0 && !s.untilIdle && s.steps.empty() && s.next >= s.lines.size();
}

// The cell a piece stands exactly on, 0 for none.
int32_t CellOfPiece(const Game& game, const cSprite& piece) {
  const std::vector<Rect>& cells = game.board.CellRects;
  for (size_t n = 1; n < cells.size(); ++n)
    if (cells[n].left == piece.LocationX && cells[n].top == piece.LocationY) return static_cast<int32_t>(n);
  return 0;
}

bool BoardStill(const Game& game) {
  const BoardState& board = game.board;
  if (board.ShotMoving || board.TilesGrowing) return false;
  bool still = true;
  if (board.Tiles)
    board.Tiles->ForEach([&](const cSprite& t) { still = still && t.Tile_State() != tsGrowing && t.Tile_State() != tsMoving; });
  return still;
}

// The kinds in cells 1..81 (0 for none), from the resting pieces.
using Cells = std::array<int16_t, kCellsPerSide * kCellsPerSide + 1>;

Cells Occupancy(const Game& game) {
  Cells cells{};
  for (const LayoutEntry& e : RestingPieces(game)) cells[static_cast<size_t>(e.cell)] = e.kind;
  return cells;
}

// The launcher's lane rule, worked out from the board rather than asked of the launchers:
// the first cell must be free, or hold a piece other than a Blocker with a free cell behind it.
bool LaneOpen(const Game& game, const Cells& cells, int16_t n) {
  const int16_t first = cells[static_cast<size_t>(game.board.Lanes[1][n])];
  if (first == tcNone) return true;
  if (first == tcBlocker) return false;
  return cells[static_cast<size_t>(game.board.Lanes[2][n])] == tcNone;
}

int32_t GroupSize(const Cells& cells, int32_t start) {
  const int16_t kind = cells[static_cast<size_t>(start)];
  if (!IsColor(kind)) return 0;
  std::array<bool, std::tuple_size_v<Cells>> seen{};
  std::vector<int32_t> todo{start};
  seen[static_cast<size_t>(start)] = true;
  int32_t size = 0;
  while (!todo.empty()) {
    const int32_t c = todo.back();
    todo.pop_back();
    ++size;
    const int32_t row = (c - 1) / kCellsPerSide, col = (c - 1) % kCellsPerSide;
    const std::array<std::pair<int32_t, int32_t>, 4> around{{{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}}};
    for (const auto& [r, k] : around) {
      if (r < 0 || k < 0 || r >= kCellsPerSide || k >= kCellsPerSide) continue;
      const auto next = static_cast<size_t>(r * kCellsPerSide + k + 1);
      if (seen[next] || cells[next] != kind) continue;
      seen[next] = true;
      todo.push_back(static_cast<int32_t>(next));
    }
  }
  return size;
}

// A rough guess at what firing launcher n does: the piece met is pushed along to the next
// obstacle and the new piece rests behind it. Good enough to prefer shots that pop.
int32_t PopGuess(const Game& game, Cells cells, int16_t n, int16_t piece) {
  const auto& lanes = game.board.Lanes;
  int32_t met = 0;
  for (int32_t k = 1; k <= kCellsPerSide; ++k)
    if (cells[static_cast<size_t>(lanes[k][n])] != tcNone) { met = k; break; }
  if (met == 0) return 0;
  int32_t stop = met;
  while (stop < kCellsPerSide && cells[static_cast<size_t>(lanes[stop + 1][n])] == tcNone) ++stop;
  const int16_t pushed = cells[static_cast<size_t>(lanes[met][n])];
  int32_t rest = met - 1;
  if (stop > met && pushed != tcBlocker) {
    cells[static_cast<size_t>(lanes[met][n])] = tcNone;
    cells[static_cast<size_t>(lanes[stop][n])] = pushed;
    rest = stop - 1;
  }
  if (rest < 1) return 0;
  const int32_t cell = lanes[rest][n];
  cells[static_cast<size_t>(cell)] = piece;
  const int32_t here = GroupSize(cells, cell);
  const int32_t there = stop > met ? GroupSize(cells, lanes[stop][n]) : 0;
  return std::max(here >= kGroupToPop ? here : 0, there >= kGroupToPop ? there : 0);
}

void CheckBoard(Soak& soak) {
  const Game& game = soak.game;
  const BoardState& board = game.board;
  std::set<int32_t> taken;
  std::array<bool, kLastColor + 1> present{};
  if (board.Tiles) {
    board.Tiles->ForEach([&](const cSprite& t) {
      if (t.Tile_State() != tsResting) return;
      const int32_t cell = CellOfPiece(game, t);
      if (cell == 0) {
        soak.Fault("a resting piece off the cells at " + std::to_string(t.LocationX) + "," + std::to_string(t.LocationY));
        return;
      }
      if (!taken.insert(cell).second) soak.Fault("two resting pieces in cell " + std::to_string(cell));
      if (IsColor(t.Tile_Color)) present[static_cast<size_t>(t.Tile_Color)] = true;
    });
  }

  const int32_t score = game.state.Score;
  if (score < soak.lastScore) soak.Fault("score fell from " + std::to_string(soak.lastScore) + " to " + std::to_string(score));
  if (soak.lastScore >= 0 && score > soak.lastScore) ++soak.scoringShots;
  soak.lastScore = score;
  if (game.app.GameMode == kModeArcade) soak.highestArcadeLevel = std::max<int32_t>(soak.highestArcadeLevel, game.state.ArcadeLevel);

  // Puzzle and Arcade retire a colour the moment its last piece goes, and every colour on the
  // board can still be fired; Frantic keeps its colours while the board is empty.
  for (int16_t c = kFirstColor; c <= kLastColor; ++c) {
    const bool active = board.ActiveColors.Contains(ColorKey(c));
    if (present[static_cast<size_t>(c)] && !active) soak.Fault("colour " + std::to_string(c) + " on the board but not active");
    if (!present[static_cast<size_t>(c)] && active && game.app.GameMode != kModeFrantic)
      soak.Fault("colour " + std::to_string(c) + " active but gone from the board");
  }

  const Cells cells = Occupancy(game);
  const int16_t piece = game.state.ThisPiece;
  const bool clearsOwnWay = game.app.GameMode == kModeArcade && (piece == tcBlaster || piece == tcBomb);
  for (int16_t n = 1; n <= kLauncherCount; ++n) {
    const std::string key = Key(n);
    if (!board.Shooters.Contains(key)) {
      soak.Fault("launcher " + std::to_string(n) + " missing");
      continue;
    }
    const bool expected = clearsOwnWay || LaneOpen(game, cells, n);
    if (board.Shooters.Item(key).Active != expected)
      soak.Fault("launcher " + std::to_string(n) + (expected ? " not loaded though its lane is open" : " loaded though its lane is shut"));
  }
}

// Both data files must read back whole: the element tree and the store's shape. Nothing may
// have been put aside as damaged either.
void CheckDataFiles(const std::filesystem::path& dir, std::vector<std::string>& faults) {
  for (const char* name : kDataFiles) {
    std::string bytes, why;
    const ReadOutcome outcome = ReadWholeFile(dir / name, kMaxDataBytes, bytes, why);
    if (outcome == ReadOutcome::roMissing) continue;
    if (outcome != ReadOutcome::roRead) {
      faults.push_back(std::string(name) + " cannot be read: " + why);
      continue;
    }
    // The game never writes an empty store: an empty file is one cut off as it was written.
    Element tree;
    DataFile store;
    if (bytes.empty() || !ReadElement(bytes, tree) || !store.DeSerialize(tree))
      faults.push_back(std::string(name) + " is damaged (" + std::to_string(bytes.size()) + " bytes)");
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string file = entry.path().filename().string();
    if (file.find(".damaged-") != std::string::npos) faults.push_back("a data file was put aside: " + file);
  }
}

void CheckFiles(Soak& soak) {
  ++soak.fileChecks;
  std::vector<std::string> found;
  CheckDataFiles(soak.game.paths.data, found);
  for (const std::string& f : found) soak.Fault(f);
}

void AnswerBox(Soak& soak) {
  const MessageBoxState& box = soak.game.ui.box;
  const auto& rects = soak.game.ui.regions.MessageRects;
  const std::string_view text = box.MessageText;
  if (box.MessageBoxType == kMsgTypeOk) {
    soak.Click(rects[kMessageOk]);
  } else if (box.MessageBoxType == kMsgTypeYesNoDelete) {
    // The resume question: take the saved game up, or now and then start afresh.
    const bool resume = !soak.Chance(4);
    soak.resumes += resume;
    soak.Click(rects[resume ? kMessageYes3 : kMessageNo3]);
  } else {
    const bool yes = soak.leaveThisGame &&
                     (text.starts_with("End this game") || text.starts_with("Do you want to save") ||
                      text.starts_with("Overwrite"));
    if (yes && text.starts_with("Do you want to save")) ++soak.saves;
    soak.Click(rects[yes ? kMessageYes : kMessageNo]);
  }
  soak.Say("frames 2");
}

void StartGame(Soak& soak) {
  if (soak.gamesStarted >= soak.options.games) {
    soak.script.next = soak.script.lines.size();  // nothing more: the runner ends the program
    return;
  }
  const int32_t turn = soak.gamesStarted % 9;
  ++soak.gamesStarted;
  soak.shotsThisGame = 0;
  soak.lastScore = -1;
  soak.leaveThisGame = soak.Chance(4);
  soak.endCounted = false;
  soak.Say("new-game " + std::to_string(turn / 3) + " " + std::to_string(turn % 3 + 1));
  soak.Say("frames 5");
}

void EndOfGame(Soak& soak) {
  if (soak.endCounted) return;
  soak.endCounted = true;
  ++soak.gamesEnded;
  CheckFiles(soak);
}

void Shoot(Soak& soak) {
  Game& game = soak.game;
  const Cells cells = Occupancy(game);
  std::vector<int16_t> loaded, popping;
  int32_t best = 0;
  for (int16_t n = 1; n <= kLauncherCount; ++n) {
    if (!game.board.Shooters.Item(Key(n)).Active) continue;
    loaded.push_back(n);
    const int32_t pop = PopGuess(game, cells, n, game.state.ThisPiece);
    if (pop > best) {
      best = pop;
      popping.clear();
    }
    if (pop == best && pop > 0) popping.push_back(n);
  }
  const std::vector<int16_t>& from = popping.empty() ? loaded : popping;
  if (from.empty()) {
    soak.Say("frames 1");
    return;
  }
  const int16_t n = from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(soak.random)];
  ++soak.shots;
  ++soak.shotsThisGame;
  soak.Say("fire " + std::to_string(n));
  soak.Say("until-idle " + std::to_string(kShotWaitFrames));
  soak.Say("frames 1");  // the runner goes straight on from a still board: hand back first
}

// What the player does next, once the last things it asked for have run.
void Decide(Soak& soak) {
  Game& game = soak.game;
  const ScreenState& screen = game.screen;
  if (++soak.stuck > kMaxStuckSteps) {
    soak.Fault("no progress on screen " + std::to_string(screen.ActiveInterface));
    soak.script.next = soak.script.lines.size();
    return;
  }
  if (game.app.LoadingResources || game.app.StartingUp) {
    soak.Say("frames 1");
    return;
  }
  if (game.ui.box.MessageBoxShown) {
    AnswerBox(soak);
    return;
  }
  switch (screen.ActiveInterface) {
    case ifGetReady:
    case ifLevelComplete:
      CheckFiles(soak);
      soak.Say("frames 30");
      soak.Say("click " + std::to_string(game.app.BoardCenterX) + " " + std::to_string(game.app.BoardCenterY));
      return;
    case ifGameOver:
      // The play-again question comes up by itself.
      EndOfGame(soak);
      soak.Say("frames 1");
      return;
    case ifGame:
      break;
    default:
      if (soak.gamesStarted > 0) EndOfGame(soak);
      StartGame(soak);
      return;
  }
  if (game.state.ShowingFinalScore) {
    EndOfGame(soak);
    soak.Say("frames 60");
    soak.Say("click 410 300");  // the play-again question
    return;
  }
  if (!screen.GameRunning || screen.GamePaused || screen.MenuPaused || !BoardStill(game)) {
    if (++soak.idleWaits > kMaxIdleWaits) soak.Fault("the board never came to rest");
    soak.Say("frames 1");
    return;
  }
  soak.idleWaits = 0;
  soak.stuck = 0;
  CheckBoard(soak);
  CheckFiles(soak);
  if (soak.shotsThisGame >= soak.options.maxShots || (soak.leaveThisGame && soak.shotsThisGame >= 3 && soak.Chance(8))) {
    soak.leaveThisGame = true;
    soak.Click(game.ui.regions.MenuBarRects[kMenuBarMenu]);
    soak.Say("frames 2");
    return;
  }
  Shoot(soak);
}

bool ParseNumber(std::string_view text, auto& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace
}  // namespace flumox

int main(int argc, char** argv) {
  using namespace flumox;
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view arg = argv[i], value = argv[i + 1];
    bool ok = true;
    if (arg == "--games") ok = ParseNumber(value, options.games);
    else if (arg == "--seed") ok = ParseNumber(value, options.seed);
    else if (arg == "--max-shots") ok = ParseNumber(value, options.maxShots);
    else if (arg == "--media") options.media = value;
    else if (arg == "--home") options.home = value;
    else if (arg == "--trace") options.trace = value == "1";
    else if (arg == "--check-home") {
      // Only look at the data files a run (perhaps killed) left in the folder.
      std::vector<std::string> found;
      CheckDataFiles(value, found);
      for (const std::string& f : found) std::cout << "FAULT " << f << "\n";
      return found.empty() ? 0 : 1;
    }
    else ok = false;
    if (!ok) {
      std::cerr << "usage: flumox-soak [--games N] [--seed N] [--max-shots N] [--media DIR] [--home DIR] [--trace 1] | --check-home DIR\n";
      return 2;
    }
  }
  const bool ownHome = options.home.empty();
  if (ownHome) {
    std::string pattern = (std::filesystem::temp_directory_path() / "flumox-soak-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 2;
    options.home = pattern;
  }

  Platform platform = CreateHeadlessPlatform();
  Game game(platform);
  game.paths = ResolvePaths(ExecutableDir(), options.media, options.home);
  game.fixedSeed = options.seed;
  SimScript script;
  Soak soak{.game = game, .script = script, .options = options, .random = std::mt19937(options.seed), .faults = {}};
  auto& clock = static_cast<VirtualClock&>(*platform.clock);
  clock.onIdle = [&] {
    if (Drained(script) && !script.finished) Decide(soak);
    RunScriptUntilFrame(game, script);
  };
  Form_Load(game);

  std::cout << "games " << soak.gamesEnded << " of " << soak.gamesStarted << ", shots " << soak.shots << " ("
            << soak.scoringShots << " scoring), highest Arcade level " << soak.highestArcadeLevel << ", saved "
            << soak.saves << ", resumed " << soak.resumes << ", file checks " << soak.fileChecks << "\n";
  for (const std::string& fault : soak.faults) std::cout << "FAULT " << fault << "\n";
  const bool passed = soak.faults.empty() && soak.gamesEnded == soak.gamesStarted;
  // A home of our own goes with us, unless it has a fault to show.
  if (ownHome && passed) {
    std::error_code ec;
    std::filesystem::remove_all(options.home, ec);
  } else if (!passed) {
    std::cout << "data files kept in " << options.home << "\n";
  }
  return passed ? 0 : 1;
}
