// SPDX-License-Identifier: GPL-3.0-or-later
// flumox-soak: plays whole games headless, as a player clicking, and checks the board after every shot.
//
// Each game takes the next mode and difficulty in turn. The player prefers a shot that looks
// like it pops, else fires a random loaded launcher; now and then it leaves a game through
// Menu, saves it and resumes it later. Any broken rule is printed and ends the run with 1.
//
// Every save is watched through the store's file calls: what the store meant to write is noted
// in a journal beside the data files before the rename and marked done after it, and the file
// is read back and compared. After a kill, --check-home compares the files with the journal:
// each must hold what the last finished save wrote, or what the one under way meant to.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/paths.h"
#include "app/sim/sim_script.h"
#include "app/startup.h"
#include "board/board_types.h"
#include "board/launchers.h"
#include "board/tile_model.h"
#include "flow/saved_game.h"
#include "platform/headless/headless_platform.h"
#include "state/game.h"
#include "state/screen_state.h"
#include "storage/archive.h"
#include "storage/data_file.h"
#include "storage/replay_file.h"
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
constexpr std::array<const char*, 3> kDataFiles{"Game.dat", "HighScores.dat", "Records.dat"};
// The game's replays, each saved as the data files are; named in the journal by this folder and
// their file name.
constexpr const char* kReplaysFolder = "Replays";
constexpr const char* kReplayExtension = ".replay";
constexpr const char* kTempInfix = ".tmp-";
constexpr const char* kJournal = "soak.journal";
constexpr size_t kMaxJournalBytes = size_t{1} << 30;
constexpr size_t kDifferencesShown = 3;

// Where a save's file calls can be cut short by a kill (--die-at KIND:N, at the N-th such call).
enum class KillPoint { kpNone, kpWrite, kpHalfWrite, kpSync, kpRename, kpAfterRename, kpFolderSync };
constexpr std::array<std::pair<KillPoint, const char*>, 6> kKillPoints{{{KillPoint::kpWrite, "write"},
                                                                        {KillPoint::kpHalfWrite, "half-write"},
                                                                        {KillPoint::kpSync, "sync"},
                                                                        {KillPoint::kpRename, "rename"},
                                                                        {KillPoint::kpAfterRename, "after-rename"},
                                                                        {KillPoint::kpFolderSync, "folder-sync"}}};

// "Section/Key" and the value as text, in file order.
using FlatStore = std::vector<std::pair<std::string, std::string>>;

bool Flatten(const std::string& bytes, FlatStore& out) {
  Element tree;
  DataFile store;
  if (bytes.empty() || !ReadElement(bytes, tree) || !store.DeSerialize(tree)) return false;
  const Element file = store.Serialize();
  for (size_t i = 1; i < file.items.size(); ++i) {
    const Element& section = file.items[i];
    for (size_t k = 2; k < section.items.size(); ++k)
      out.emplace_back(section.items[0].scalar.ToText() + "/" + section.items[k].items[0].scalar.ToText(),
                       section.items[k].items[1].scalar.ToText());
  }
  return true;
}

// How the file on disk differs from what was saved, key by key: the players, the options, the
// saved games' fields and the score rows are all keys.
std::string Difference(const std::string& disk, const std::string& saved) {
  FlatStore onDisk, meant;
  if (!Flatten(disk, onDisk)) return "it does not read back (" + std::to_string(disk.size()) + " bytes)";
  Flatten(saved, meant);
  std::map<std::string, std::string> found(onDisk.begin(), onDisk.end());
  std::vector<std::string> notes;
  for (const auto& [key, value] : meant) {
    const auto it = found.find(key);
    if (it == found.end()) notes.push_back(key + " is missing");
    else if (it->second != value) notes.push_back(key + " is \"" + it->second + "\", saved \"" + value + "\"");
    if (it != found.end()) found.erase(it);
  }
  for (const auto& [key, value] : found) notes.push_back(key + " was never saved");
  if (notes.empty()) return "the same keys in another order or encoding";
  std::string text;
  for (size_t i = 0; i < notes.size() && i < kDifferencesShown; ++i) text += (i ? "; " : "") + notes[i];
  if (notes.size() > kDifferencesShown) text += "; and " + std::to_string(notes.size() - kDifferencesShown) + " more";
  return text;
}

// What must be on disk for one data file: what the last finished save wrote (nothing when no
// save has finished and the file was not there), or what the save under way meant to write.
struct Expected {
  std::optional<std::string> committed;
  std::optional<std::string> pending;
};
using Expectations = std::map<std::string, Expected>;

void CompareWithExpected(const std::filesystem::path& dir, const std::string& name, const Expected& expected,
                         std::vector<std::string>& faults) {
  std::string bytes, why;
  const ReadOutcome outcome = ReadWholeFile(dir / name, kMaxDataBytes, bytes, why);
  if (outcome == ReadOutcome::roUnreadable) return;  // told by the shape check
  if (outcome == ReadOutcome::roMissing) {
    if (expected.committed) faults.push_back(name + " is gone, though a save of it had finished");
    return;
  }
  if (bytes == expected.committed || bytes == expected.pending) return;
  const std::string& meant = expected.pending ? *expected.pending : expected.committed.value_or("");
  // A replay is bytes, not keys: only that it differs can be said.
  const bool replay = name.starts_with(kReplaysFolder);
  faults.push_back(name + " does not hold what was saved: " +
                   (replay ? std::to_string(bytes.size()) + " bytes, saved " + std::to_string(meant.size())
                           : Difference(bytes, meant)));
}

// The journal: records "<tag> <file> <length>\n<bytes>\n"; S is the file as a run found it
// (length -1: missing), P what a save is about to rename into place, C that it got there.
std::string JournalRecord(char tag, const std::string& name, const std::optional<std::string>& bytes) {
  return std::string(1, tag) + " " + name + " " + (bytes ? std::to_string(bytes->size()) : "-1") + "\n" +
         bytes.value_or("") + "\n";
}

// A record cut off by the kill ends the reading.
Expectations ReadJournal(const std::filesystem::path& dir, bool& found) {
  Expectations expected;
  std::string text, why;
  found = ReadWholeFile(dir / kJournal, kMaxJournalBytes, text, why) == ReadOutcome::roRead;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) break;
    std::istringstream head(text.substr(at, end - at));
    char tag = 0;
    std::string name;
    long long length = 0;
    if (!(head >> tag >> name >> length)) break;
    std::optional<std::string> bytes;
    at = end + 1;
    if (length >= 0) {
      if (at + static_cast<size_t>(length) + 1 > text.size()) break;
      bytes = text.substr(at, static_cast<size_t>(length));
      at += static_cast<size_t>(length);
    }
    ++at;
    Expected& e = expected[name];
    if (tag == 'S') e = Expected{bytes, std::nullopt};
    else if (tag == 'P') e.pending = bytes;
    else if (tag == 'C') e = Expected{e.pending, std::nullopt};
  }
  return expected;
}

std::vector<std::filesystem::path> ReplayFiles(const std::filesystem::path& home) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(home / kReplaysFolder, ec))
    if (entry.path().extension() == kReplayExtension) files.push_back(entry.path());
  return files;
}

std::string JournalName(const std::filesystem::path& replay) {
  return (std::filesystem::path(kReplaysFolder) / replay.filename()).string();
}

// The store's file calls as the soak sees them: each save noted and checked, and a kill at
// the chosen point of the chosen save.
class SaveWatch : public FileCalls {
 public:
  SaveWatch(Game& game, KillPoint point, int32_t nth) : game_(game), killPoint_(point), killAt_(nth) {}

  // The journal afresh, from the files as this run finds them.
  void Start() {
    dir_ = game_.paths.data;
    std::string journal;
    std::vector<std::string> names(kDataFiles.begin(), kDataFiles.end());
    for (const std::filesystem::path& replay : ReplayFiles(dir_)) names.push_back(JournalName(replay));
    for (const std::string& name : names) {
      std::string bytes, why;
      std::optional<std::string> found;
      if (ReadWholeFile(dir_ / name, kMaxDataBytes, bytes, why) == ReadOutcome::roRead) found = bytes;
      expected_[name] = Expected{found, std::nullopt};
      journal += JournalRecord('S', name, found);
    }
    std::string why;
    if (!ReplaceFile(dir_ / kJournal, journal, why)) faults.push_back("no journal: " + why);
    journal_.open(dir_ / kJournal, std::ios::binary | std::ios::app);
  }

  // The files against what this run saved (between saves nothing is under way).
  void Check(std::vector<std::string>& out) const {
    for (const auto& [name, e] : expected_) CompareWithExpected(dir_, name, e, out);
  }

  int MakeTemp(char* pattern) override {
    const int fd = FileCalls::MakeTemp(pattern);
    // Saves come one after another: every call until the next save's belongs to this one.
    replaySave_ = std::filesystem::path(pattern).parent_path().filename() == kReplaysFolder;
    if (fd >= 0) temps_[fd] = pattern;
    return fd;
  }
  ssize_t Write(int fd, const void* data, size_t size) override {
    if (!folders_.contains(fd)) {
      if (Due(KillPoint::kpWrite)) Die();
      if (Due(KillPoint::kpHalfWrite)) {
        FileCalls::Write(fd, data, size / 2);
        Die();
      }
    }
    const ssize_t n = FileCalls::Write(fd, data, size);
    if (const auto temp = temps_.find(fd); temp != temps_.end() && n > 0)
      written_[temp->second].append(static_cast<const char*>(data), static_cast<size_t>(n));
    return n;
  }
  int Sync(int fd) override {
    if (Due(folders_.contains(fd) ? KillPoint::kpFolderSync : KillPoint::kpSync)) Die();
    return FileCalls::Sync(fd);
  }
  int OpenFolder(const char* path) override {
    const int fd = FileCalls::OpenFolder(path);
    if (fd >= 0) folders_.insert(fd);
    return fd;
  }
  int Close(int fd) override {
    folders_.erase(fd);
    temps_.erase(fd);
    return FileCalls::Close(fd);
  }
  int Rename(const char* from, const char* to) override {
    const bool replay = replaySave_;
    const std::string name = replay ? JournalName(to) : std::filesystem::path(to).filename().string();
    const DataFile* store = Store(name);
    std::string meant;
    // What the store holds is what this save was asked to put on disk; a replay's, what was
    // written to its temporary file.
    const bool watched = replay || (store != nullptr && WriteElement(store->Serialize(), meant));
    if (replay) meant = std::move(written_[from]);
    written_.erase(from);
    if (watched) Note('P', name, meant);
    if (Due(KillPoint::kpRename)) Die();
    const int result = FileCalls::Rename(from, to);
    if (result != 0 || !watched) return result;
    if (Due(KillPoint::kpAfterRename)) Die();
    Note('C', name, std::nullopt);
    expected_[name] = Expected{meant, std::nullopt};
    ++saves;
    // The file as the next start would read it, straight after the save.
    CompareWithExpected(dir_, name, expected_[name], faults);
    return result;
  }

  std::vector<std::string> faults;
  int32_t saves = 0;
  bool killInReplays = false;  // only replay saves' calls count towards the kill

 private:
  const DataFile* Store(const std::string& name) const {
    if (name == kDataFiles[0]) return &game_.stores.GameData;
    if (name == kDataFiles[1]) return &game_.stores.HighScores;
    if (name == kDataFiles[2]) return &game_.stores.Records;
    return nullptr;
  }
  bool Due(KillPoint point) { return point == killPoint_ && (!killInReplays || replaySave_) && --killAt_ == 0; }
  [[noreturn]] static void Die() {
    raise(SIGKILL);
    _exit(137);
  }
  void Note(char tag, const std::string& name, const std::optional<std::string>& bytes) {
    const std::string record = JournalRecord(tag, name, tag == 'C' ? std::nullopt : bytes);
    journal_.write(record.data(), static_cast<std::streamsize>(record.size()));
    journal_.flush();  // a kill takes the process, not what it handed the kernel
  }

  Game& game_;
  KillPoint killPoint_;
  int32_t killAt_;
  std::filesystem::path dir_;
  Expectations expected_;
  std::set<int> folders_;
  std::map<int, std::string> temps_;             // a save's temporary file by its descriptor
  std::map<std::string, std::string> written_;  // and what was written to it
  bool replaySave_ = false;
  std::ofstream journal_;
};

// Before the games: every mode saved and resumed with an empty, a full and a nearly full board
// (each at its own difficulty), the resumed game checked against the one saved. Short runs
// meet these boards only by chance.
enum class TourStage { tsStart, tsFirstShot, tsLay, tsLeave, tsLeaving, tsResume, tsResumed, tsQuit, tsDone };
enum TourBoard : int32_t { kTourEmpty, kTourFull, kTourNearlyFull, kTourBoards };
constexpr const char* kTourBoardNames[] = {"an empty board", "a full board", "a nearly full board"};
constexpr int32_t kTourSteps = 3 * kTourBoards;
constexpr int32_t kTourResumes = kTourSteps - 2;  // no empty board in Puzzle or Arcade
// A resumed game is played on a little before it is left, so that its replay has play in it.
constexpr int32_t kTourTurnsAfterResume = 3;

struct SavedPlay {
  std::string board;
  int32_t score = 0;
  std::set<int16_t> colors;
  int16_t thisPiece = 0, nextPiece = 0;
};

struct ResumeTour {
  int32_t step = 0;
  TourStage stage = TourStage::tsStart;
  SavedPlay saved;
  std::set<int16_t> levelColors;  // the colours before the board was laid
  bool toldUnreadable = false;
  int32_t resumed = 0;
  int32_t turnsAfterResume = 0;

  bool Active() const { return step < kTourSteps; }
  // Puzzle and Arcade end the level the moment the board is empty: no game in progress has one.
  bool Possible() const { return Board() != kTourEmpty || Mode() == kModeFrantic; }
  int16_t Mode() const { return static_cast<int16_t>(step / kTourBoards); }
  int16_t Difficulty() const { return static_cast<int16_t>(step % kTourBoards + 1); }
  TourBoard Board() const { return static_cast<TourBoard>(step % kTourBoards); }
};

struct Options {
  int32_t games = 9;
  uint32_t seed = 1;
  int32_t maxShots = 300;  // per game; a game that lasts longer is left through Menu
  std::string media, home;
  bool trace = false;  // print what the player does
  KillPoint killPoint = KillPoint::kpNone;
  int32_t killAt = 0;
  bool killInReplays = false;
  bool resumeTour = true;
  std::string replays;  // a folder to keep every recorded game in
};

struct Soak {
  Game& game;
  SimScript& script;
  SaveWatch& watch;
  Options options;
  std::mt19937 random;
  int32_t gamesStarted = 0, gamesEnded = 0, shots = 0, saves = 0, resumes = 0, fileChecks = 0;
  int32_t shotsThisGame = 0, stuck = 0, idleWaits = 0;
  int32_t lastScore = -1;
  int32_t scoringShots = 0, highestArcadeLevel = 0;
  bool leaveThisGame = false;  // this game ends through Menu, saved
  bool endCounted = false;
  ResumeTour tour;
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

// Every data file must read back whole: the element tree and the store's shape; every replay
// must be one the game reads. Nothing may have been put aside as damaged either, and while
// the game runs (`live`) no save is under way between its frames, so no temporary file of one
// may be there: a start removes what a kill left.
void CheckDataFiles(const std::filesystem::path& dir, bool live, std::vector<std::string>& faults) {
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
  for (const std::filesystem::path& file : ReplayFiles(dir)) {
    Replay replay;
    if (std::string why; !ReadReplayFile(file, replay, why))
      faults.push_back("the replay " + JournalName(file) + " cannot be read: " + why);
  }
  std::error_code ec;
  for (const std::filesystem::path& folder : {dir, dir / kReplaysFolder}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      const std::string file = entry.path().filename().string();
      if (file.find(".damaged-") != std::string::npos) faults.push_back("a data file was put aside: " + file);
      if (live && file.find(kTempInfix) != std::string::npos) faults.push_back("a save's temporary file is left: " + file);
    }
  }
}

// Only the files a run (perhaps killed) left in the folder, against what its journal says
// was saved.
int CheckHome(const std::filesystem::path& dir) {
  std::vector<std::string> found;
  CheckDataFiles(dir, false, found);
  bool journalled = false;
  for (const auto& [name, expected] : ReadJournal(dir, journalled)) CompareWithExpected(dir, name, expected, found);
  if (!journalled) found.push_back("no journal of what was saved in " + dir.string());
  for (const std::string& f : found) std::cout << "FAULT " << f << "\n";
  return found.empty() ? 0 : 1;
}

void CheckFiles(Soak& soak) {
  ++soak.fileChecks;
  std::vector<std::string> found;
  CheckDataFiles(soak.game.paths.data, true, found);
  soak.watch.Check(found);
  found.insert(found.end(), soak.watch.faults.begin(), soak.watch.faults.end());
  soak.watch.faults.clear();
  for (const std::string& f : found) soak.Fault(f);
}

std::set<int16_t> ActiveColorSet(const Game& game) {
  std::set<int16_t> colors;
  for (int16_t c = kFirstColor; c <= kLastColor; ++c)
    if (game.board.ActiveColors.Contains(ColorKey(c))) colors.insert(c);
  return colors;
}

std::string Describe(const std::set<int16_t>& colors) {
  std::string text;
  for (int16_t c : colors) text += (text.empty() ? "" : ",") + std::to_string(c);
  return "{" + text + "}";
}

SavedPlay PlayNow(const Game& game) {
  std::vector<LayoutEntry> pieces = RestingPieces(game);
  std::sort(pieces.begin(), pieces.end(), [](const LayoutEntry& a, const LayoutEntry& b) { return a.cell < b.cell; });
  SavedPlay play{.board = "", .score = game.state.Score, .colors = ActiveColorSet(game),
                 .thisPiece = game.state.ThisPiece, .nextPiece = game.state.NextPiece};
  for (const LayoutEntry& e : pieces) play.board += " " + std::to_string(e.kind) + "@" + std::to_string(e.cell) + " ";
  return play;
}

// Neighbours never match, so nothing pops; Arcade has two Blockers. The full board leaves one
// lane open (a board with none ends the game), the nearly full one its top row.
std::string TourLayout(TourBoard board, int16_t mode, int32_t first, int32_t last) {
  std::string text;
  for (int32_t cell = first; cell <= last && board != kTourEmpty; ++cell) {
    const int32_t row = (cell - 1) / kCellsPerSide, col = (cell - 1) % kCellsPerSide;
    if ((board == kTourFull && cell == 5) || (board == kTourNearlyFull && row == 0)) continue;
    int32_t kind = (row + 2 * col) % kLastColor + kFirstColor;
    if (mode == kModeArcade && (cell == 41 || cell == 61)) kind = tcBlocker;
    text += (text.empty() ? "" : "|") + std::to_string(kind) + std::to_string(cell);
  }
  return text.empty() ? "-" : text;
}

// The game as resumed against the game as saved, before play starts again.
void CheckResumed(Soak& soak) {
  ResumeTour& tour = soak.tour;
  const std::string what = std::string("resumed with ") + kTourBoardNames[tour.Board()] + ": ";
  if (tour.toldUnreadable) {
    // A game with nothing left to play cannot be in progress: refusing it is sound.
    const bool nothingToPlay = tour.saved.board.empty() && tour.Mode() != kModeFrantic;
    if (!nothingToPlay) soak.Fault(what + "the saved game was refused as unreadable");
    return;
  }
  ++tour.resumed;
  const SavedPlay now = PlayNow(soak.game);
  if (now.colors != tour.saved.colors)
    soak.Fault(what + "active colours " + Describe(now.colors) + ", saved " + Describe(tour.saved.colors));
  // Every saved piece where it was (Frantic may add pieces as play starts).
  std::istringstream savedPieces(tour.saved.board);
  for (std::string piece; savedPieces >> piece;)
    if (now.board.find(" " + piece + " ") == std::string::npos) {
      soak.Fault(what + "the saved piece " + piece + " is gone");
      break;
    }
  if (now.score != tour.saved.score)
    soak.Fault(what + "score " + std::to_string(now.score) + ", saved " + std::to_string(tour.saved.score));
  if (now.thisPiece != tour.saved.thisPiece || now.nextPiece != tour.saved.nextPiece)
    soak.Fault(what + "the pieces to fire are not the ones saved");
}

// The tour's answers: leave and save, overwrite, resume; leave without saving once checked.
void AnswerTourBox(Soak& soak) {
  ResumeTour& tour = soak.tour;
  const MessageBoxState& box = soak.game.ui.box;
  const auto& rects = soak.game.ui.regions.MessageRects;
  const std::string_view text = box.MessageText;
  if (box.MessageBoxType == kMsgTypeOk) {
    if (tour.stage == TourStage::tsResume && text.find("could not be read") != std::string_view::npos) tour.toldUnreadable = true;
    soak.Click(rects[kMessageOk]);
  } else if (box.MessageBoxType == kMsgTypeYesNoDelete) {
    soak.Click(rects[tour.stage == TourStage::tsResume ? kMessageYes3 : kMessageNo3]);
  } else {
    bool yes = text.starts_with("End this game") || text.starts_with("Overwrite");
    if (text.starts_with("Do you want to save") && tour.stage == TourStage::tsLeaving) {
      // The game as it goes to the disk: the box holds play still.
      tour.saved = PlayNow(soak.game);
      yes = true;
    }
    soak.Click(rects[yes ? kMessageYes : kMessageNo]);
  }
  soak.Say("frames 2");
}

void AnswerBox(Soak& soak) {
  if (soak.tour.Active()) {
    AnswerTourBox(soak);
    return;
  }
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

// The tour on a screen of its own: the start-up menu or the game-select screen between games.
void TourBetweenGames(Soak& soak) {
  ResumeTour& tour = soak.tour;
  // Back here straight from the resume question: the resumed game ended before it could be seen.
  if (tour.stage == TourStage::tsResume) {
    soak.Fault(std::string("resumed with ") + kTourBoardNames[tour.Board()] + ": the game was over at once");
    tour.stage = TourStage::tsResumed;
  }
  if (tour.stage == TourStage::tsQuit || tour.stage == TourStage::tsResumed) {
    ++tour.step;
    tour.stage = TourStage::tsStart;
  }
  while (tour.Active() && !tour.Possible()) ++tour.step;
  if (!tour.Active()) {
    soak.Say("frames 1");
    return;
  }
  const std::string newGame = "new-game " + std::to_string(tour.Mode()) + " " + std::to_string(tour.Difficulty());
  if (tour.stage == TourStage::tsLeaving) {
    tour.stage = TourStage::tsResume;
    tour.toldUnreadable = false;
    tour.turnsAfterResume = 0;
  } else {
    tour.stage = TourStage::tsFirstShot;  // afresh, also after a game that ended before its save
  }
  soak.Say(newGame);
  soak.Say("frames 5");
}

void TourInPlay(Soak& soak) {
  ResumeTour& tour = soak.tour;
  Game& game = soak.game;
  switch (tour.stage) {
    case TourStage::tsFirstShot:  // a game with no shot offers no save
      Shoot(soak);
      tour.stage = TourStage::tsLay;
      return;
    case TourStage::tsLay:
      tour.levelColors = ActiveColorSet(game);
      soak.Say("lay 1 2 " + TourLayout(tour.Board(), tour.Mode(), 1, 40) + " " +
               TourLayout(tour.Board(), tour.Mode(), 41, kCellsPerSide * kCellsPerSide));
      soak.Say("frames 1");
      tour.stage = TourStage::tsLeave;
      return;
    case TourStage::tsLeave:
      // Frantic keeps its colours when its last pieces pop; laying an empty board took them.
      if (tour.Mode() == kModeFrantic && tour.Board() == kTourEmpty) {
        for (int16_t c : tour.levelColors) game.board.ActiveColors.Add(c, ColorKey(c));
        SetShooters(game);
      }
      tour.stage = TourStage::tsLeaving;
      soak.Click(game.ui.regions.MenuBarRects[kMenuBarMenu]);
      soak.Say("frames 2");
      return;
    case TourStage::tsResumed:
      if (tour.turnsAfterResume++ < kTourTurnsAfterResume) {
        Shoot(soak);
        return;
      }
      tour.stage = TourStage::tsQuit;
      soak.Click(game.ui.regions.MenuBarRects[kMenuBarMenu]);
      soak.Say("frames 2");
      return;
    default:  // tsQuit: the quit is under way
      soak.Say("frames 1");
      return;
  }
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
  ResumeTour& tour = soak.tour;
  // The first look after the resume question, before play moves anything.
  if (tour.Active() && tour.stage == TourStage::tsResume &&
      (screen.ActiveInterface == ifGetReady || screen.ActiveInterface == ifGame)) {
    CheckResumed(soak);
    CheckFiles(soak);
    tour.stage = TourStage::tsResumed;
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
      if (tour.Active() && tour.stage == TourStage::tsResume) {
        soak.Fault(std::string("resumed with ") + kTourBoardNames[tour.Board()] + ": the game was over at once");
        tour.stage = TourStage::tsResumed;
      }
      if (!tour.Active()) EndOfGame(soak);
      soak.Say("frames 1");
      return;
    case ifGame:
      break;
    default:
      if (tour.Active()) {
        TourBetweenGames(soak);
        return;
      }
      if (soak.gamesStarted > 0) EndOfGame(soak);
      StartGame(soak);
      return;
  }
  if (tour.Active() && (game.state.ShowingFinalScore || !screen.GameRunning)) {
    // Ended before its save: afresh.
    if (tour.stage != TourStage::tsResumed && tour.stage != TourStage::tsQuit) tour.stage = TourStage::tsStart;
    soak.Click(game.ui.regions.MenuBarRects[kMenuBarMenu]);
    soak.Say("frames 2");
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
  if (tour.Active()) {
    TourInPlay(soak);
    return;
  }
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

// "rename:3": the third rename; "rename:3:replays", the third of a replay's save.
bool ParseKillPoint(std::string_view text, KillPoint& point, int32_t& nth, bool& inReplays) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view count = text.substr(colon + 1);
  const size_t second = count.find(':');
  inReplays = second != std::string_view::npos;
  if (inReplays && count.substr(second + 1) != "replays") return false;
  if (!ParseNumber(count.substr(0, second), nth) || nth < 1) return false;
  for (const auto& [p, name] : kKillPoints)
    if (text.substr(0, colon) == name) {
      point = p;
      return true;
    }
  return false;
}

}  // namespace
}  // namespace flumox

int main(int argc, char** argv) {
  using namespace flumox;
  constexpr const char* kUsage =
      "usage: flumox-soak [--games N] [--seed N] [--max-shots N] [--media DIR] [--home DIR] [--trace 1]\n"
      "                   [--resume-tour 0] [--replays DIR]\n"
      "                   [--die-at write|half-write|sync|rename|after-rename|folder-sync:N[:replays]]\n"
      "       flumox-soak --check-home DIR\n"
      "       flumox-soak --help\n";
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    // Every other option takes a value: one without it is as wrong as an unknown one.
    const bool hasValue = i + 1 < argc;
    const std::string_view value = hasValue ? argv[++i] : "";
    bool ok = true;
    if (!hasValue) ok = false;
    else if (arg == "--games") ok = ParseNumber(value, options.games);
    else if (arg == "--seed") ok = ParseNumber(value, options.seed);
    else if (arg == "--max-shots") ok = ParseNumber(value, options.maxShots);
    else if (arg == "--media") options.media = value;
    else if (arg == "--home") options.home = value;
    else if (arg == "--trace") options.trace = value == "1";
    else if (arg == "--resume-tour") options.resumeTour = value != "0";
    else if (arg == "--replays") options.replays = value;
    else if (arg == "--die-at") ok = ParseKillPoint(value, options.killPoint, options.killAt, options.killInReplays);
    else if (arg == "--check-home") return CheckHome(value);
    else ok = false;
    if (!ok) {
      std::cerr << "flumox-soak: " << (hasValue ? "bad option or value: " : "a value is missing after ") << arg << "\n"
                << kUsage;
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
  SaveWatch watch(game, options.killPoint, options.killAt);
  watch.killInReplays = options.killInReplays;
  game.stores.GameData.SetFileCalls(watch);
  game.stores.HighScores.SetFileCalls(watch);
  game.stores.Records.SetFileCalls(watch);
  game.replay.files = &watch;
  watch.Start();
  SimScript script;
  Soak soak{.game = game, .script = script, .watch = watch, .options = options, .random = std::mt19937(options.seed), .tour = {}, .faults = {}};
  auto& clock = static_cast<VirtualClock&>(*platform.clock);
  clock.onIdle = [&] {
    if (Drained(script) && !script.finished) Decide(soak);
    RunScriptUntilFrame(game, script);
  };
  if (!options.resumeTour) soak.tour.step = kTourSteps;
  // Every game the game itself recorded (the player's own files keep only the last and the
  // best), numbered in the order they ended, for `flumox-sim --replay` to play back.
  int32_t replaysKept = 0;
  if (!options.replays.empty()) {
    game.hooks.ReplayRecorded = [&](Game&, const Replay& replay) {
      static constexpr const char* kModeNames[] = {"Puzzle", "Frantic", "Arcade"};
      char name[64];
      std::snprintf(name, sizeof(name), "%03d-%s-%d%s.replay", ++replaysKept, kModeNames[replay.mode], replay.difficulty,
                    replay.savedGame.empty() ? "" : "-resumed");
      if (std::string why; !WriteReplayFile(std::filesystem::path(options.replays) / name, replay, why))
        soak.Fault("the replay " + std::string(name) + " could not be kept: " + why);
    };
  }
  Form_Load(game);
  CheckFiles(soak);
  if (options.resumeTour && soak.tour.resumed != kTourResumes) soak.Fault("only " + std::to_string(soak.tour.resumed) + " of the tour's resumes were made");

  std::cout << "games " << soak.gamesEnded << " of " << soak.gamesStarted << ", shots " << soak.shots << " ("
            << soak.scoringShots << " scoring), highest Arcade level " << soak.highestArcadeLevel << ", saved "
            << soak.saves << ", resumed " << soak.resumes << ", file checks " << soak.fileChecks << ", data files written "
            << watch.saves << ", resumed with every board " << soak.tour.resumed << " of " << kTourResumes;
  if (!options.replays.empty()) std::cout << ", replays kept " << replaysKept;
  std::cout << "\n";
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
