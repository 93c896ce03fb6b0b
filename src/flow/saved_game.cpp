// SPDX-License-Identifier: GPL-3.0-or-later
// Saved games: written whole from the running game, read back only when every key makes sense.
#include "flow/saved_game.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "audio/sound_slots.h"
#include "board/board_types.h"
#include "board/launchers.h"
#include "board/tile_model.h"
#include "core/random.h"
#include "flow/arcade_levels.h"
#include "flow/game_looks.h"
#include "flow/game_reset.h"
#include "flow/mode_clock.h"
#include "flow/puzzle_misses.h"
#include "state/game.h"
#include "storage/text_case.h"
#include "core/words.h"

namespace flumox {
namespace {

constexpr const char* kOfferKey = "SavedGame";
// Player names are letters, digits and blanks; this mark can only follow a name.
constexpr char kNameMark = '_';

constexpr int32_t kFirstGameId = 1, kLastGameId = 9999999;
constexpr int32_t kGridCells = kCellsPerSide * kCellsPerSide;
constexpr int32_t kFirstHalfCells = 40;  // cells of "G1"; "G2" holds the rest
constexpr int16_t kLastDifficulty = 3;
constexpr int16_t kLastTileSet = 1;
constexpr int16_t kMostMisses = 9;
constexpr int16_t kAlarmBelow = 10;
constexpr int32_t kAddInWarning = 2;  // half-seconds: Frantic's glow is on this close to an add-in
constexpr int16_t kFranticThirdColorLevel = 6;  // seconds: an Arcade game resumed this close to time-out alarms
constexpr int32_t kOverlayTexture = 29, kArcadeOverlayTexture = 36;
constexpr int32_t kMaxLong = std::numeric_limits<int32_t>::max();
constexpr int32_t kMaxInteger = std::numeric_limits<int16_t>::max();

constexpr std::array<const char*, 3> kModeNames{N_("Puzzle"), N_("Frantic"), N_("Arcade")};
constexpr std::array<const char*, 3> kDifficultyNames{N_("Easy"), N_("Medium"), N_("Hard")};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }


// Everything a saved game holds, read and checked before any of it reaches the game.
struct SavedGame {
  int32_t id = 0;
  int16_t mode = 0, difficulty = 0, tileSet = 0, backdrop = 1, missDigits = 1;
  int32_t score = 0;
  int16_t missesLeft = 0, missCycle = 0, nextPiece = 0, thisPiece = 0;
  int32_t totalMisses = 0, totalPops = 0, totalHits = 0, totalLaunches = 0, totalCombos = 0, totalMoreFour = 0;
  int16_t franticLevel = 0, addInCount = 0;
  int32_t addInInterval = 0, addInCountdown = 0;
  bool levelComplete = false;
  int16_t arcadeLevel = 0;
  int32_t powerUpInterval = 0, levelPieces = 0, levelColors = 0, levelBlockers = 0, levelPoints = 0;
  int32_t levelStartScore = 0, timeBonus = 0, timeBonusPerSecond = 0;
  int32_t levelSeconds = 0, levelTimer = 0;
  int16_t comboCount = 0;
  bool addInPending = false;
  std::vector<LayoutEntry> pieces;
  std::vector<int16_t> colors;  // ActiveColors in their order; empty in a save made before they were kept
};

// Reads the keys of one section; any key that is not a number in its range spoils the read.
class SectionReader {
 public:
  explicit SectionReader(const std::vector<Entry>& entries) {
    for (const Entry& e : entries) values_.emplace(FoldName(e.name), e.value);
  }

  bool Ok() const { return ok_; }
  bool Has(std::string_view key) const { return Find(key) != nullptr; }

  // A missing key reads as its fallback, which must be in range as well.
  int32_t Long(std::string_view key, int32_t fallback, int32_t lo, int32_t hi) {
    int32_t value = fallback;
    if (const std::string* text = Find(key)) {
      const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
      if (ec != std::errc() || end != text->data() + text->size()) {
        ok_ = false;
        return fallback;
      }
    }
    if (value < lo || value > hi) ok_ = false;
    return value;
  }
  int16_t Integer(std::string_view key, int16_t fallback, int16_t lo, int16_t hi) {
    const int32_t value = Long(key, fallback, lo, hi);
    return value >= lo && value <= hi ? static_cast<int16_t>(value) : fallback;
  }
  // A layout string of resting pieces; a missing one spoils the read.
  void Layout(std::string_view key, int16_t lastKind, std::unordered_set<int32_t>& cells,
              std::vector<LayoutEntry>& pieces) {
    const std::string* text = Find(key);
    if (!text) {
      ok_ = false;
      return;
    }
    try {
      for (const LayoutEntry& e : ReadLayout(*text)) {
        if (e.kind < kFirstColor || e.kind > lastKind || e.cell < 1 || e.cell > kGridCells ||
            !cells.insert(e.cell).second) {
          ok_ = false;
          return;
        }
        pieces.push_back(e);
      }
    } catch (const RuntimeError&) {
      ok_ = false;
    }
  }

  // The active colours, one digit each in their order; each a colour, none twice. None (a
  // cleared board on the level-complete card) reads as missing.
  std::vector<int16_t> Colors(std::string_view key) {
    std::vector<int16_t> colors;
    const std::string* text = Find(key);
    if (!text) return colors;
    for (const char c : *text) {
      const int16_t color = static_cast<int16_t>(c - '0');
      if (!IsDigit(c) || !IsColor(color) || std::find(colors.begin(), colors.end(), color) != colors.end()) {
        ok_ = false;
        return {};
      }
      colors.push_back(color);
    }
    return colors;
  }

 private:
  const std::string* Find(std::string_view key) const {
    const auto it = values_.find(FoldName(key));
    return it == values_.end() ? nullptr : &it->second;
  }

  std::unordered_map<std::string, std::string> values_;
  bool ok_ = true;
};

bool LauncherPieceInRange(int16_t kind, int16_t mode) {
  return IsColor(kind) || (mode == kModeArcade && IsPowerUp(kind));
}

bool KnownDifficulty(int16_t difficulty) { return difficulty >= 1 && difficulty <= kLastDifficulty; }

// Whether the values read can be a game under way in its mode, rather than one already over
// or one that play would end at once.
bool CanBeInProgress(const SavedGame& g) {
  if (!KnownDifficulty(g.difficulty)) return false;
  const auto colorsOnBoard = [&] {
    std::vector<int16_t> colors;
    for (const LayoutEntry& e : g.pieces)
      if (IsColor(e.kind) && std::find(colors.begin(), colors.end(), e.kind) == colors.end()) colors.push_back(e.kind);
    std::sort(colors.begin(), colors.end());
    return colors;
  };
  // Every colour on the board can be fired; Puzzle and Arcade keep no colour that left it.
  if (!g.colors.empty()) {
    std::vector<int16_t> active = g.colors;
    std::sort(active.begin(), active.end());
    const std::vector<int16_t> onBoard = colorsOnBoard();
    if (!std::includes(active.begin(), active.end(), onBoard.begin(), onBoard.end())) return false;
    if (g.mode != kModeFrantic && !g.levelComplete && active != onBoard) return false;
  }
  switch (g.mode) {
    case kModePuzzle:
      // An empty board is a game won; a spent cycle is always refilled before play goes on.
      return !g.pieces.empty() && g.missesLeft >= 1 &&
             g.missCycle <= kPuzzleCycleMisses[static_cast<size_t>(g.difficulty - 1)];
    case kModeFrantic: {
      const FranticStart start = FranticStartOf(g.difficulty);
      if (g.franticLevel < start.level || g.levelSeconds != start.levelSeconds || g.levelTimer > g.levelSeconds)
        return false;
      const FranticLevelValues up = FranticLevelUpValues(g.franticLevel);
      const int16_t count = g.franticLevel == start.level ? start.addInCount : up.addInCount;
      return g.addInInterval == up.addInInterval && g.addInCount == count && g.addInCountdown <= g.addInInterval;
    }
    case kModeArcade: {
      // On the card the level was already moved on; the values saved are those of the level won.
      if (g.levelComplete && g.arcadeLevel < 2) return false;
      const auto played = static_cast<int16_t>(g.levelComplete ? g.arcadeLevel - 1 : g.arcadeLevel);
      const ArcadeLevelValues level = ArcadeLevelValuesOf(played, g.difficulty);
      if (g.levelSeconds != level.levelSeconds || g.powerUpInterval != level.powerUpInterval ||
          g.levelColors != level.levelColors || g.timeBonusPerSecond != level.timeBonusPerSecond)
        return false;
      // In play a level needs a colour left to clear and time left on its clock.
      if (g.levelComplete) return true;
      return !colorsOnBoard().empty() && g.levelTimer >= 1 && g.levelTimer <= g.levelSeconds;
    }
    default: return false;
  }
}

// Reads a saved game of the mode from its section's keys, refusing one of any other difficulty.
std::optional<SavedGame> ReadSavedGame(const std::vector<Entry>& fields, int16_t mode, int16_t difficulty) {
  SectionReader r(fields);
  SavedGame g;
  g.id = r.Long("ID", 0, 0, kMaxLong);
  g.mode = r.Integer("Mode", 0, mode, mode);  // the section of one mode holds only that mode
  g.difficulty = r.Integer("Diff", 0, difficulty, difficulty);
  g.tileSet = r.Integer("TileSet", 0, 0, kLastTileSet);
  g.backdrop = r.Integer("BDrop", 1, 1, kBackdropCount);
  g.missDigits = r.Integer("Lev", 1, 0, kMaxInteger);
  g.score = r.Long("Score", 0, 0, kMaxLong);
  g.missesLeft = r.Integer("Miss", kMostMisses, 0, kMostMisses);
  g.missCycle = r.Integer("MissMax", kMostMisses, mode == kModePuzzle ? 1 : 0, kMostMisses);
  g.nextPiece = r.Integer("Next", 1, 0, kMaxInteger);
  g.thisPiece = r.Integer("This", 1, 0, kMaxInteger);
  g.totalMisses = r.Long("TMisses", 1, 0, kMaxLong);
  g.totalPops = r.Long("TPops", 1, 0, kMaxLong);
  g.totalHits = r.Long("THits", 1, 0, kMaxLong);
  g.totalLaunches = r.Long("TLaunches", 1, 0, kMaxLong);
  g.totalCombos = r.Long("TCombos", 1, 0, kMaxLong);
  g.totalMoreFour = r.Long("TMoreFour", 1, 0, kMaxLong);
  g.comboCount = r.Integer("CC", 0, 0, kMaxInteger);
  g.colors = r.Colors("AC");
  if (mode == kModeFrantic) {
    g.franticLevel = r.Integer("FL", 0, 1, kMaxInteger);
    g.addInCount = r.Integer("FAB", 0, 0, kGridCells);
    g.addInInterval = r.Long("FS", 0, 1, kMaxLong);
    g.levelSeconds = r.Long("FLS", 0, 1, kMaxLong);
    g.addInCountdown = r.Long("FAT", 0, 0, kMaxLong);
    g.levelTimer = r.Long("FLT", 0, 0, kMaxLong);
    g.addInPending = r.Integer("FAP", 0, 0, 1) == 1;
  }
  if (mode == kModeArcade) {
    g.levelComplete = r.Integer("AGI", 0, 0, 1) == 1;
    g.arcadeLevel = r.Integer("AL", 0, 1, kArcadeLevels);
    g.powerUpInterval = r.Long("AMPU", 0, 0, kMaxLong);
    g.levelPieces = r.Long("ASP", 0, 0, kGridCells);
    g.levelColors = r.Long("ASC", 0, 0, kLastColor);
    g.levelBlockers = r.Long("ASB", 0, 0, kGridCells);
    g.levelPoints = r.Long("ALSC", 0, 0, kMaxLong);
    g.levelStartScore = r.Long("ASLV", 0, 0, kMaxLong);
    g.timeBonus = r.Long("ATBS", 0, 0, kMaxLong);
    g.timeBonusPerSecond = r.Long("ASTB", 0, 0, kMaxLong);
    g.levelTimer = r.Long("ALT", 0, 0, kMaxLong);
    g.levelSeconds = r.Long("ALSE", 0, 0, kMaxLong);
  }
  // A game saved on the level-complete card lays its next level afresh; its board is not read.
  if (!g.levelComplete) {
    std::unordered_set<int32_t> cells;
    const int16_t lastKind = mode == kModeArcade ? int16_t{tcBlocker} : kLastColor;
    r.Layout("G1", lastKind, cells, g.pieces);
    r.Layout("G2", lastKind, cells, g.pieces);
  }
  if (!r.Ok() || g.missesLeft > g.missCycle || !LauncherPieceInRange(g.thisPiece, mode) ||
      !LauncherPieceInRange(g.nextPiece, mode) || !CanBeInProgress(g))
    return std::nullopt;
  // A Frantic save made before the add-in's wait was kept: an empty board waits for nothing.
  if (mode == kModeFrantic && !r.Has("FAP")) g.addInPending = g.pieces.empty();
  return g;
}

int32_t CellOf(const Game& game, const cSprite& piece) {
  const std::vector<Rect>& cells = game.board.CellRects;
  for (int32_t n = 1; n < static_cast<int32_t>(cells.size()); ++n)
    if (cells[n].left == piece.LocationX && cells[n].top == piece.LocationY) return n;
  return 0;
}

std::string JoinLayout(const std::vector<LayoutEntry>& pieces, bool firstHalf) {
  std::string text;
  for (const LayoutEntry& e : pieces) {
    if ((e.cell <= kFirstHalfCells) != firstHalf) continue;
    if (!text.empty()) text += '|';
    text += std::to_string(e.kind) + std::to_string(e.cell);
  }
  return text;
}

// The colours in play as they were saved. A save made before they were kept has the board's
// colours, and Frantic, whose colours outlive an emptied board, draws the rest of its level's.
void RestoreActiveColors(Game& game, const SavedGame& g) {
  KeyedCollection<int16_t>& active = game.board.ActiveColors;
  if (!g.colors.empty()) {
    for (const int16_t color : g.colors) AddToUniqueCollection(active, color, ColorKey(color));
    return;
  }
  for (const LayoutEntry& e : g.pieces)
    if (IsColor(e.kind)) AddToUniqueCollection(active, e.kind, ColorKey(e.kind));
  if (g.mode != kModeFrantic) return;
  const int32_t wanted = g.franticLevel >= kFranticThirdColorLevel ? 3 : 2;
  while (active.Count() < wanted) {
    const int16_t color = RandomInt(game.random, kFirstColor, kLastColor);
    AddToUniqueCollection(active, color, ColorKey(color));
  }
}

void ApplySavedGame(Game& game, const SavedGame& g) {
  GameState& s = game.state;
  BoardState& board = game.board;
  board.Tiles.emplace();
  board.Sparkles = {};
  board.ActiveColors = {};

  s.GameId = g.id;
  game.app.GameMode = static_cast<GameModeId>(g.mode);  // read only within the section's own mode
  game.app.Difficulty = g.difficulty;
  game.app.TileSet = g.tileSet;
  s.Backdrop = g.backdrop;
  // Only Puzzle moves its stage on; the other modes keep the first.
  s.PuzzleStage = g.mode == kModePuzzle ? g.backdrop : int16_t{1};
  s.MissDigits = g.missDigits;
  s.Score = g.score;
  s.MissesLeft = g.missesLeft;
  s.MissCycle = g.missCycle;
  s.NextPiece = g.nextPiece;
  s.ThisPiece = g.thisPiece;
  s.TotalMisses = g.totalMisses;
  s.TotalPops = g.totalPops;
  s.TotalHits = g.totalHits;
  s.TotalLaunches = g.totalLaunches;
  s.TotalCombos = g.totalCombos;
  s.TotalMoreFour = g.totalMoreFour;
  s.ComboCount = g.comboCount;
  s.BasePoints = kBasePoints;
  s.ChainPoints = 0;
  if (s.MissCycle != 0) s.BarTarget = static_cast<float>(s.MissesLeft) / static_cast<float>(s.MissCycle);

  // The overlay is set before an Arcade level-complete game branches off, so that game shows
  // the Arcade overlay too, whatever mode the start-up menu's reset left behind.
  game.res.MainOverlay.SetTexture(
      game.res.Textures[g.mode == kModeArcade ? kArcadeOverlayTexture : kOverlayTexture]);

  if (g.mode == kModeFrantic) {
    s.FranticLevel = g.franticLevel;
    s.AddInCount = g.addInCount;
    s.AddInInterval = g.addInInterval;
    s.LevelSeconds = g.levelSeconds;
    s.AddInCountdown = g.addInCountdown;
    s.LevelTimer = g.levelTimer;
    s.AddInPending = g.addInPending;
    // The points of the level reached: the start level's until the first level-up.
    s.PointsPerPiece = s.FranticLevel == FranticStartOf(g.difficulty).level
                           ? kBasePoints
                           : FranticLevelUpValues(s.FranticLevel).pointsPerPiece;
    SetWarningGlow(game, !s.AddInPending && s.AddInCountdown >= 1 && s.AddInCountdown <= kAddInWarning);
    if (s.LevelSeconds != 0) s.BarTarget = static_cast<float>(s.LevelTimer) / static_cast<float>(s.LevelSeconds);
  }
  if (g.mode == kModeArcade) {
    s.TitleBobY = 0;
    s.ArcadeLevel = g.arcadeLevel;
    s.PowerUpInterval = g.powerUpInterval;
    s.LevelPieces = g.levelPieces;
    s.LevelColors = g.levelColors;
    s.LevelBlockers = g.levelBlockers;
    s.LevelPoints = g.levelPoints;
    s.LevelStartScore = g.levelStartScore;
    s.TimeBonus = g.timeBonus;
    s.TimeBonusPerSecond = g.timeBonusPerSecond;
    s.LevelTimer = g.levelTimer;
    s.LevelSeconds = g.levelSeconds;
    const ArcadeLevelValues level = ArcadeLevelValuesOf(s.ArcadeLevel, g.difficulty);
    s.PointsPerPiece = level.pointsPerPiece;
    s.LevelHoles = level.levelHoles;
    s.BandFinalLevel = level.bandFinalLevel;
    if (s.LevelTimer < kAlarmBelow) {
      PlaySound(game.sounds, kSlotAlarm);
      SetWarningGlow(game, true);
    }
    if (g.levelComplete) {
      SetArcadeLevel(game);
      Game_InitLevel(game);
      RefreshTileLooks(game);
      SetShooters(game);
      return;
    }
  }

  s.MissDigits = MissDigitsOf(s.MissesLeft, s.MissCycle);
  SetBackdrop(game, s.Backdrop);
  // The last miss of a Puzzle cycle is lit as it was when the game was left.
  if (g.mode == kModePuzzle && s.MissesLeft == 1) SetWarningGlow(game, true);
  for (const LayoutEntry& e : g.pieces) {
    const cSprite piece = MakeNewPiece(game, e.kind, e.cell, false);
    const std::string key = piece.Index;
    board.Tiles->Add(piece, key);
  }
  RestoreActiveColors(game, g);
  if (g.mode == kModePuzzle) {
    // Set after the last shot from the colours it left; one colour left has had its warning.
    const int32_t colors = board.ActiveColors.Count();
    s.LastColorWarned = colors == 1;
    s.PointsPerPiece = PuzzlePointsPerPiece(s.BasePoints, colors);
  }
  RefreshTileLooks(game);
  SetShooters(game);
}

}  // namespace

// Sections are the name followed by digits, so a name that ends in a digit would share its
// sections with a shorter name ("Bob0" + "1" is "Bob" + "01"). Such a name, and one ending in
// the mark itself, gets the mark before its digits; every other name keeps the plain form.
std::string PlayerSectionBase(std::string_view player) {
  std::string base(player);
  if (!base.empty() && (IsDigit(base.back()) || base.back() == kNameMark)) base += kNameMark;
  return base;
}

std::string SavedGameSection(std::string_view player, int16_t mode) {
  return PlayerSectionBase(player) + std::to_string(mode);
}

std::string OfferFlagSection(std::string_view player, int16_t mode, int16_t difficulty) {
  return PlayerSectionBase(player) + std::to_string(mode) + std::to_string(difficulty);
}

std::string SavedGameName(int16_t mode, int16_t difficulty) {
  const bool known = mode >= kModePuzzle && mode <= kModeArcade && difficulty >= 1 && difficulty <= kLastDifficulty;
  if (!known) return _("Game");
  // TRANSLATORS: a saved game, e.g. "Puzzle (Easy) Game"; the questions about it put it in {1}.
  return Fill(_("{1} ({2}) Game"),
              {_(kModeNames[static_cast<size_t>(mode)]), _(kDifficultyNames[static_cast<size_t>(difficulty - 1)])});
}

bool SavedGameOffered(const Game& game) { return SavedGameOfferedAt(game, game.app.Difficulty); }

bool SavedGameOfferedAt(const Game& game, int16_t difficulty) {
  const std::string section = OfferFlagSection(game.app.CurrentPlayer, game.app.GameMode, difficulty);
  return game.stores.GameData.GetSetting(section, kOfferKey, Value::Boolean(false)) == "True";
}

void SetSavedGameOffered(Game& game) {
  game.stores.GameData.SaveSetting(OfferFlagSection(game.app.CurrentPlayer, game.app.GameMode, game.app.Difficulty),
                                   kOfferKey, Value::Boolean(true));
}

void DeleteSavedGameOffer(Game& game) { DeleteSavedGameOfferAt(game, game.app.Difficulty); }

void DeleteSavedGameOfferAt(Game& game, int16_t difficulty) {
  game.stores.GameData.DeleteSection(OfferFlagSection(game.app.CurrentPlayer, game.app.GameMode, difficulty));
}

int16_t SavedGameDifficulty(const Game& game) {
  const std::string text =
      game.stores.GameData.GetSetting(SavedGameSection(game.app.CurrentPlayer, game.app.GameMode), "Diff");
  int16_t difficulty = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), difficulty);
  return ec == std::errc() && end == text.data() + text.size() && KnownDifficulty(difficulty) ? difficulty : 0;
}

std::vector<LayoutEntry> RestingPieces(const Game& game) {
  std::vector<LayoutEntry> pieces;
  if (!game.board.Tiles) return pieces;
  game.board.Tiles->ForEach([&](const cSprite& t) {
    if (t.Tile_State() != tsResting) return;
    if (const int32_t cell = CellOf(game, t); cell != 0) pieces.push_back({t.Tile_Color, cell});
  });
  return pieces;
}

void SaveGame(Game& game) {
  GameState& s = game.state;
  const int16_t mode = game.app.GameMode;
  if (s.GameId == 0) s.GameId = RandomLong(game.random, kFirstGameId, kLastGameId);

  std::vector<KeyValue> keys;
  const auto integer = [&](const char* name, int16_t v) { keys.push_back({name, Value::Integer(v)}); };
  const auto whole = [&](const char* name, int32_t v) { keys.push_back({name, Value::Long(v)}); };
  whole("ID", s.GameId);
  integer("Mode", mode);
  integer("Diff", game.app.Difficulty);
  integer("TileSet", game.app.TileSet);
  integer("BDrop", s.Backdrop);
  integer("Lev", s.MissDigits);
  whole("Score", s.Score);
  integer("Miss", s.MissesLeft);
  integer("MissMax", s.MissCycle);
  integer("Next", s.NextPiece);
  integer("This", s.ThisPiece);
  whole("TMisses", s.TotalMisses);
  whole("TPops", s.TotalPops);
  whole("THits", s.TotalHits);
  whole("TLaunches", s.TotalLaunches);
  whole("TCombos", s.TotalCombos);
  whole("TMoreFour", s.TotalMoreFour);
  integer("CC", s.ComboCount);
  std::string colors;
  game.board.ActiveColors.ForEach([&](const int16_t& c) { colors += std::to_string(c); });
  keys.push_back({"AC", Value::Text(colors)});
  if (mode == kModeFrantic) {
    integer("FL", s.FranticLevel);
    integer("FAB", s.AddInCount);
    whole("FS", s.AddInInterval);
    whole("FLS", s.LevelSeconds);
    whole("FAT", s.AddInCountdown);
    whole("FLT", s.LevelTimer);
    integer("FAP", s.AddInPending ? 1 : 0);
  }
  if (mode == kModeArcade) {
    // On the level-complete card the level just won is behind the player: resume at the next.
    const bool levelComplete = game.screen.LastCardInterface == ifLevelComplete;
    if (levelComplete) AddChecked(s.ArcadeLevel, 1);
    integer("AGI", levelComplete ? 1 : 0);
    integer("AL", s.ArcadeLevel);
    whole("AMPU", s.PowerUpInterval);
    whole("ASP", s.LevelPieces);
    whole("ASC", s.LevelColors);
    whole("ASB", s.LevelBlockers);
    whole("ALSC", s.LevelPoints);
    whole("ASLV", s.LevelStartScore);
    whole("ATBS", s.TimeBonus);
    whole("ASTB", s.TimeBonusPerSecond);
    whole("ALT", s.LevelTimer);
    whole("ALSE", s.LevelSeconds);
  }
  const std::vector<LayoutEntry> pieces = RestingPieces(game);
  keys.push_back({"G1", Value::Text(JoinLayout(pieces, true))});
  keys.push_back({"G2", Value::Text(JoinLayout(pieces, false))});
  game.stores.GameData.SaveSettings(SavedGameSection(game.app.CurrentPlayer, mode), keys);
}

std::vector<Entry> SavedGameFields(const Game& game) {
  std::vector<Entry> fields;
  game.stores.GameData.GetSectionEntries(SavedGameSection(game.app.CurrentPlayer, game.app.GameMode), fields);
  return fields;
}

bool LoadGame(Game& game) {
  if (!LoadGameFrom(game, SavedGameFields(game))) return false;
  // The options follow the loaded game.
  game.stores.GameData.SaveSettings(kOptionsSection, {{"Difficulty", Value::Integer(game.app.Difficulty)},
                                                      {"Mode", Value::Integer(game.app.GameMode)},
                                                      {"TileSet", Value::Integer(game.app.TileSet)}});
  return true;
}

bool SavedGameReadable(const std::vector<Entry>& fields, int16_t mode, int16_t difficulty) {
  return ReadSavedGame(fields, mode, difficulty).has_value();
}

bool LoadGameFrom(Game& game, const std::vector<Entry>& fields) {
  const std::optional<SavedGame> saved = ReadSavedGame(fields, game.app.GameMode, game.app.Difficulty);
  if (!saved) return false;
  ApplySavedGame(game, *saved);
  return true;
}

}  // namespace flumox
