// SPDX-License-Identifier: GPL-3.0-or-later
// Saved games: every key back as it was saved, the offers and sections, damaged saves, names.
#include "flow/saved_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "flow/arcade_levels.h"
#include "flow/flow_fixture.h"
#include "flow/game_flow.h"
#include "flow/game_looks.h"
#include "gfx/fixed_sprites.h"
#include "storage/text_case.h"

namespace flumox {
namespace {

using Fields = std::vector<std::pair<std::string, int64_t>>;

// Everything a saved game carries, by name, so a difference names its field.
Fields SavedFields(const Game& game) {
  const GameState& s = game.state;
  Fields f{{"GameId", s.GameId},
           {"GameMode", game.app.GameMode},
           {"Difficulty", game.app.Difficulty},
           {"TileSet", game.app.TileSet},
           {"Backdrop", s.Backdrop},
           {"MissDigits", s.MissDigits},
           {"Score", s.Score},
           {"MissesLeft", s.MissesLeft},
           {"MissCycle", s.MissCycle},
           {"NextPiece", s.NextPiece},
           {"ThisPiece", s.ThisPiece},
           {"TotalMisses", s.TotalMisses},
           {"TotalPops", s.TotalPops},
           {"TotalHits", s.TotalHits},
           {"TotalLaunches", s.TotalLaunches},
           {"TotalCombos", s.TotalCombos},
           {"TotalMoreFour", s.TotalMoreFour},
           {"PointsPerPiece", s.PointsPerPiece},
           {"ComboCount", s.ComboCount},
           {"LastColorWarned", s.LastColorWarned}};
  if (game.app.GameMode == kModeFrantic) {
    f.insert(f.end(), {{"FranticLevel", s.FranticLevel},
                       {"AddInCount", s.AddInCount},
                       {"AddInInterval", s.AddInInterval},
                       {"LevelSeconds", s.LevelSeconds},
                       {"AddInCountdown", s.AddInCountdown},
                       {"LevelTimer", s.LevelTimer},
                       {"AddInPending", s.AddInPending}});
  }
  if (game.app.GameMode == kModeArcade) {
    f.insert(f.end(), {{"ArcadeLevel", s.ArcadeLevel},
                       {"PowerUpInterval", s.PowerUpInterval},
                       {"LevelPieces", s.LevelPieces},
                       {"LevelColors", s.LevelColors},
                       {"LevelBlockers", s.LevelBlockers},
                       {"LevelPoints", s.LevelPoints},
                       {"LevelStartScore", s.LevelStartScore},
                       {"TimeBonus", s.TimeBonus},
                       {"TimeBonusPerSecond", s.TimeBonusPerSecond},
                       {"LevelTimer", s.LevelTimer},
                       {"LevelSeconds", s.LevelSeconds}});
  }
  return f;
}

class SavedGameTest : public testing::FlowTest {
 protected:
  SavedGameTest() {
    data().Init(h.dir / "Game.dat");
    game.app.CurrentPlayer = "Ann";
  }

  DataFile& data() { return game.stores.GameData; }

  // A game of the mode under way, every saved value set to something of its own.
  void GameUnderWay(GameModeId mode, int16_t difficulty, int32_t levelTimer = 30, int16_t missesLeft = 4) {
    NewGame(mode, difficulty);
    Play();
    GameState& s = game.state;
    game.app.TileSet = 1;
    s.GameId = 4242;
    s.Score = 12345;
    s.TotalMisses = 3, s.TotalPops = 5, s.TotalHits = 7, s.TotalLaunches = 11, s.TotalCombos = 13, s.TotalMoreFour = 17;
    s.ComboCount = 2;
    SetBackdrop(game, 3);
    if (mode == kModePuzzle) {
      s.MissesLeft = missesLeft, s.MissCycle = difficulty == 3 ? 5 : 7;  // within the difficulty's cycle
      s.MissDigits = static_cast<int16_t>(missesLeft * 10 + s.MissCycle);
    }
    if (mode == kModeFrantic) {
      s.FranticLevel = 6, s.AddInCount = 4, s.AddInInterval = 10, s.LevelSeconds = 45, s.AddInCountdown = 7;
      s.LevelTimer = levelTimer;
      s.AddInPending = false;  // the start's first add-in came long ago
      s.PointsPerPiece = 200;
    }
    if (mode == kModeArcade) {
      s.ArcadeLevel = 12, s.PowerUpInterval = 7, s.LevelPieces = 24, s.LevelColors = 3, s.LevelBlockers = 4;
      s.PointsPerPiece = 100;
      s.LevelPoints = 900, s.LevelStartScore = 8000, s.TimeBonus = 1200, s.TimeBonusPerSecond = 200;
      s.LevelTimer = levelTimer, s.LevelSeconds = 110;
    }
    std::vector<std::string_view> layouts{"13|25|37|622", "441|555|681"};
    if (mode == kModeArcade) layouts.push_back("778");
    LayBoard(game, 2, 5, layouts);
  }
};

// A second program on the same data files, as after a restart.
struct Restarted {
  explicit Restarted(const std::filesystem::path& dir) : game(*h.game) {
    for (size_t i = 0; i < game.res.Textures.size(); ++i) game.res.Textures[i] = static_cast<TextureId>(1000 + i);
    testing::LoadStandInSounds(h);
    game.stores.GameData.Init(dir / "Game.dat");
    game.app.CurrentPlayer = "Ann";
  }
  // The start-up menu's reset, in the mode and difficulty the options last held.
  void StartUpIn(GameModeId mode, int16_t difficulty) {
    game.app.GameMode = mode;
    game.app.Difficulty = difficulty;
    Game_Reset(game);
  }
  testing::HeadlessGame h;
  Game& game;
};

std::map<int32_t, int16_t> BoardOf(const Game& game) {
  std::map<int32_t, int16_t> cells;
  for (const LayoutEntry& e : RestingPieces(game)) cells[e.cell] = e.kind;
  return cells;
}

std::set<int16_t> ColorsOf(const Game& game) {
  std::set<int16_t> colors;
  game.board.ActiveColors.ForEach([&](const int16_t& c) { colors.insert(c); });
  return colors;
}

TEST_F(SavedGameTest, EachModeComesBackFieldForField) {
  struct Case {
    GameModeId mode;
    int32_t levelTimer;
    int16_t missesLeft;
    bool glow;   // lit as it was: the last miss of a Puzzle cycle, an Arcade level's last seconds
    bool alarm;  // and an Arcade game left in its last ten seconds comes back alarming
  } cases[] = {{kModePuzzle, 0, 4, false, false}, {kModePuzzle, 0, 1, true, false}, {kModeFrantic, 30, 4, false, false},
               {kModeArcade, 55, 4, false, false}, {kModeArcade, 8, 4, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " timer " << c.levelTimer << " misses " << c.missesLeft);
    GameUnderWay(c.mode, 2, c.levelTimer, c.missesLeft);
    SaveGame(game);

    // Started again with Frantic the last mode stored: its reset leaves an add-in due and
    // the start's points, which the saved game must not keep.
    Restarted again(h.dir);
    again.StartUpIn(kModeFrantic, 1);
    again.game.app.GameMode = c.mode;
    again.game.app.Difficulty = 2;
    ASSERT_TRUE(LoadGame(again.game));
    EXPECT_EQ(SavedFields(again.game), SavedFields(game));
    EXPECT_EQ(again.game.state.PuzzleStage, c.mode == kModePuzzle ? 3 : 1) << "Puzzle's backdrop number is its stage";
    EXPECT_EQ(BoardOf(again.game), BoardOf(game));
    EXPECT_EQ(ColorsOf(again.game), (std::set<int16_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(again.game.stores.GameData.GetSetting("Options", "Mode"), std::to_string(c.mode));
    EXPECT_EQ(again.game.stores.GameData.GetSetting("Options", "Difficulty"), "2");
    EXPECT_EQ(again.game.stores.GameData.GetSetting("Options", "TileSet"), "1");
    EXPECT_EQ(again.game.state.WarningGlowOn, c.glow);
    const auto& calls = again.h.sound().calls;
    const bool alarmed = std::any_of(calls.begin(), calls.end(), [](const auto& call) {
      return call.call == RecordingSoundDevice::Call::Play && call.slot == kSlotAlarm;
    });
    EXPECT_EQ(alarmed, c.alarm);
  }
}

// A new game shows the backdrop the loading screen put up; saved at once, it comes back.
TEST_F(SavedGameTest, AGameLeftOnItsFirstBackdropComesBack) {
  InitBackGround(game);
  NewGame(kModePuzzle, 1);
  Play();
  SaveGame(game);
  Restarted again(h.dir);
  again.game.app.GameMode = kModePuzzle;
  ASSERT_TRUE(LoadGame(again.game));
  EXPECT_EQ(again.game.state.Backdrop, 1);
  EXPECT_EQ(BoardOf(again.game), BoardOf(game));
}

TEST_F(SavedGameTest, SavingGivesAGameItsIdOnce) {
  GameUnderWay(kModePuzzle, 1);
  game.state.GameId = 0;
  SaveGame(game);
  const int32_t id = game.state.GameId;
  EXPECT_GE(id, 1);
  EXPECT_LE(id, 10000000);
  SaveGame(game);
  EXPECT_EQ(game.state.GameId, id);
  EXPECT_EQ(data().GetSetting("Ann0", "ID"), std::to_string(id));
}

// The offer belongs to a difficulty, the data to a mode: the Hard save replaces the Easy one,
// and only an offer of the difficulty it was played at can load it.
TEST_F(SavedGameTest, OffersPerDifficultyDataPerMode) {
  GameUnderWay(kModePuzzle, 1);
  SetSavedGameOffered(game);
  SaveGame(game);
  EXPECT_EQ(SavedGameDifficulty(game), 1);
  GameUnderWay(kModePuzzle, 3);
  game.state.Score = 777;
  SetSavedGameOffered(game);
  SaveGame(game);
  EXPECT_EQ(SavedGameDifficulty(game), 3);
  GameUnderWay(kModeFrantic, 1);
  game.state.Score = 555;
  SaveGame(game);

  for (int16_t d : {1, 3}) {
    Restarted again(h.dir);
    again.game.app.GameMode = kModePuzzle;
    again.game.app.Difficulty = d;
    EXPECT_TRUE(SavedGameOffered(again.game)) << "difficulty " << d;
    const int32_t scoreBefore = again.game.state.Score;
    EXPECT_EQ(LoadGame(again.game), d == 3) << "difficulty " << d;
    EXPECT_EQ(again.game.app.Difficulty, d);
    EXPECT_EQ(again.game.state.Score, d == 3 ? 777 : scoreBefore);
  }
  game.app.GameMode = kModePuzzle;
  game.app.Difficulty = 2;
  EXPECT_FALSE(SavedGameOffered(game)) << "never saved at Medium";

  // Deleting an offer takes only the flag; the data stays for the next save to overwrite.
  game.app.Difficulty = 3;
  DeleteSavedGameOffer(game);
  EXPECT_FALSE(SavedGameOffered(game));
  game.app.Difficulty = 1;
  EXPECT_TRUE(SavedGameOffered(game));
  EXPECT_EQ(data().GetSetting("Ann0", "Score"), "777");
  EXPECT_EQ(data().GetSetting("Ann1", "Score"), "555");
  DeleteSavedGameOfferAt(game, 1);
  EXPECT_FALSE(SavedGameOfferedAt(game, 1));

  data().SaveSetting("Ann0", "Diff", Value::Text("x"));
  EXPECT_EQ(SavedGameDifficulty(game), 0) << "unreadable";
  game.app.GameMode = kModeArcade;
  EXPECT_EQ(SavedGameDifficulty(game), 0) << "no section";
}

// Started again in Frantic, a Frantic game left with its add-in countdown half run and no
// add-in due goes on from where it was: no pieces drop in on the first frame.
TEST_F(SavedGameTest, AResumedFranticGameKeepsItsCountdown) {
  GameUnderWay(kModeFrantic, 2);
  game.state.AddInCountdown = 5;
  SaveGame(game);
  Restarted again(h.dir);
  again.StartUpIn(kModeFrantic, 2);
  ASSERT_TRUE(again.game.state.AddInPending);
  again.game.app.GameMode = kModeFrantic;
  ASSERT_TRUE(LoadGame(again.game));
  const auto board = BoardOf(again.game);
  SetActiveInterface(again.game, ifGetReady);
  ASSERT_EQ(again.game.screen.ActiveInterface, ifGame);
  again.h.clock().Advance(VirtualClock::kFrequency / 61);
  UpdateTiles(again.game);
  EXPECT_EQ(BoardOf(again.game), board) << "no add-in on the first frame";
  EXPECT_EQ(again.game.state.AddInCountdown, 5);
  EXPECT_EQ(again.game.state.PointsPerPiece, 200);
}

// A Frantic game saved with an empty board keeps its colours: the launchers stay loaded with
// them and the next add-in draws from them. A save from before the colours were kept draws
// its level's number of colours.
TEST_F(SavedGameTest, FranticSavedEmptyKeepsItsColours) {
  GameUnderWay(kModeFrantic, 2);
  LayBoard(game, 2, 5, {});
  game.board.ActiveColors = {};
  for (int16_t c : {5, 2, 3}) AddToUniqueCollection(game.board.ActiveColors, c, ColorKey(c));
  game.state.AddInPending = true;
  SaveGame(game);
  EXPECT_EQ(data().GetSetting("Ann1", "AC"), "523");
  for (bool kept : {true, false}) {
    SCOPED_TRACE(kept ? "colours kept" : "an older save");
    if (!kept) data().DeleteSetting("Ann1", "AC");
    Restarted again(h.dir);
    again.StartUpIn(kModePuzzle, 1);
    again.game.app.GameMode = kModeFrantic;
    again.game.app.Difficulty = 2;
    ASSERT_TRUE(LoadGame(again.game));
    std::vector<int16_t> colors;
    again.game.board.ActiveColors.ForEach([&](const int16_t& c) { colors.push_back(c); });
    if (kept) {
      EXPECT_EQ(colors, (std::vector<int16_t>{5, 2, 3})) << "in their order";
    } else {
      EXPECT_EQ(colors.size(), 3u) << "level 6 plays three colours";
    }
    EXPECT_TRUE(again.game.state.AddInPending) << "the emptied board's add-in is still due";
  }
}

// Saved on the level-complete card, the game resumes at the next level with a fresh board.
TEST_F(SavedGameTest, ArcadeSavedOnTheLevelCompleteCard) {
  NewGame(kModeArcade, 1);
  Play();
  game.state.ArcadeLevel = 5;
  SetArcadeLevel(game);
  Game_InitLevel(game);
  SetActiveInterface(game, ifGame);
  game.state.Score = 4000;
  game.state.LevelTimer = 20;
  BoardCleared(game);
  ASSERT_EQ(game.screen.ActiveInterface, ifLevelComplete);
  SaveGame(game);
  EXPECT_EQ(game.state.ArcadeLevel, 6);
  EXPECT_EQ(data().GetSetting("Ann2", "AGI"), "1");
  EXPECT_EQ(data().GetSetting("Ann2", "AL"), "6");

  Restarted again(h.dir);
  again.game.app.GameMode = kModeArcade;
  ASSERT_TRUE(LoadGame(again.game));
  const GameState& s = again.game.state;
  EXPECT_EQ(s.ArcadeLevel, 6);
  EXPECT_EQ(s.LevelSeconds, 85);
  EXPECT_EQ(s.LevelTimer, 85) << "the new level's full clock";
  EXPECT_EQ(s.Score, game.state.Score);
  EXPECT_EQ(s.LevelStartScore, game.state.Score);
  int pieces = 0;
  again.game.board.Tiles->ForEach([&](const cSprite&) { ++pieces; });
  EXPECT_EQ(pieces, s.LevelPieces + s.LevelBlockers) << "level 6's board, laid afresh";
  EXPECT_EQ(again.game.res.MainOverlay.Texture(), again.game.res.Textures[36]) << "the Arcade overlay";
}

// A save that is damaged, out of range or not a game that can go on is refused whole: the
// game keeps what it had.
TEST_F(SavedGameTest, ADamagedSaveLoadsNothing) {
  struct Case {
    const char* name;
    GameModeId mode;
    const char* key;
    std::optional<Value> value;  // none: the key is missing
    const char* key2 = nullptr;  // a second key changed with it
    std::optional<Value> value2 = std::nullopt;
  } cases[] = {
      {"a piece kind 0", kModePuzzle, "G1", Value::Text("03|15")},
      {"a power-up resting on the board", kModePuzzle, "G1", Value::Text("83")},
      {"a Blocker outside Arcade", kModePuzzle, "G1", Value::Text("73")},
      {"a layout that does not parse", kModePuzzle, "G1", Value::Text("1x3")},
      {"an entry without a cell", kModePuzzle, "G1", Value::Text("1|23")},
      {"a cell past the grid", kModePuzzle, "G2", Value::Text("182")},
      {"two pieces on one cell", kModePuzzle, "G2", Value::Text("43")},
      {"no second half of the board", kModePuzzle, "G2", std::nullopt},
      {"a level past 40", kModeArcade, "AL", Value::Integer(41)},
      {"level 0", kModeArcade, "AL", Value::Integer(0)},
      {"a level-complete flag of 2", kModeArcade, "AGI", Value::Integer(2)},
      {"a negative score", kModePuzzle, "Score", Value::Long(-1)},
      {"a negative count", kModePuzzle, "TPops", Value::Long(-3)},
      {"a negative add-in countdown", kModeFrantic, "FAT", Value::Long(-2)},
      {"more misses left than the cycle has", kModePuzzle, "Miss", Value::Integer(8)},
      {"a difficulty of 4", kModePuzzle, "Diff", Value::Integer(4)},
      {"no difficulty", kModeFrantic, "Diff", std::nullopt},
      {"another mode's game in this mode's section", kModePuzzle, "Mode", Value::Integer(1)},
      {"a Blocker in the launchers", kModeArcade, "This", Value::Integer(7)},
      {"a piece kind past the last", kModeArcade, "Next", Value::Integer(11)},
      {"a score that is not a number", kModePuzzle, "Score", Value::Text("lots")},
      {"a backdrop that does not exist", kModePuzzle, "BDrop", Value::Integer(6)},
      {"a third tile set", kModePuzzle, "TileSet", Value::Integer(2)},
      {"a 16-bit key beyond 16 bits", kModePuzzle, "Lev", Value::Long(40000)},
      {"a game of another difficulty", kModeFrantic, "Diff", Value::Integer(3)},
      // Values that no game in progress has.
      {"a Puzzle board with no pieces", kModePuzzle, "G1", Value::Text(""), "G2", Value::Text("")},
      {"a Puzzle cycle with no miss left", kModePuzzle, "Miss", Value::Integer(0)},
      {"a Puzzle cycle longer than the difficulty's", kModePuzzle, "MissMax", Value::Integer(9)},
      {"Frantic pieces added 81 at a time", kModeFrantic, "FAB", Value::Integer(81)},
      {"Frantic add-ins never coming", kModeFrantic, "FS", Value::Long(2000000000)},
      {"a Frantic add-in countdown past its interval", kModeFrantic, "FAT", Value::Long(11)},
      {"a Frantic level below the difficulty's first", kModeFrantic, "FL", Value::Integer(2)},
      {"a Frantic level of no length", kModeFrantic, "FLS", Value::Long(0)},
      {"a Frantic level clock past the level's length", kModeFrantic, "FLT", Value::Long(46)},
      {"an Arcade level already timed out", kModeArcade, "ALT", Value::Long(0)},
      {"an Arcade clock longer than its level", kModeArcade, "ALT", Value::Long(111)},
      {"no launches between Arcade power-ups", kModeArcade, "AMPU", Value::Long(0)},
      {"an Arcade level's colours not its band's", kModeArcade, "ASC", Value::Long(6)},
      {"an Arcade board of blockers only", kModeArcade, "G1", Value::Text("778"), "G2", Value::Text("")},
      {"a level-complete card at level 1", kModeArcade, "AGI", Value::Integer(1), "AL", Value::Integer(1)},
      // The colours in play against the board.
      {"a colour on the board not in play", kModePuzzle, "AC", Value::Text("12345")},
      {"a colour in play twice", kModeFrantic, "AC", Value::Text("1234566")},
      {"a colour that does not exist", kModeFrantic, "AC", Value::Text("1234567")},
      {"a Puzzle colour in play that left the board", kModePuzzle, "G2", Value::Text("441")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameUnderWay(c.mode, 2);
    SaveGame(game);
    const std::string section = SavedGameSection("Ann", c.mode);
    if (c.value) {
      data().SaveSetting(section, c.key, *c.value);
    } else {
      data().DeleteSetting(section, c.key);
    }
    if (c.key2) data().SaveSetting(section, c.key2, *c.value2);

    Restarted again(h.dir);
    again.game.app.GameMode = c.mode;
    again.game.app.Difficulty = 2;
    LayBoard(again.game, 1, 1, {"11|22"});
    again.game.state.Score = 99;
    const Fields before = SavedFields(again.game);
    const auto board = BoardOf(again.game);
    const auto options = again.game.stores.GameData.GetSetting("Options", "Mode", "none");
    EXPECT_FALSE(LoadGame(again.game));
    EXPECT_EQ(SavedFields(again.game), before);
    EXPECT_EQ(BoardOf(again.game), board);
    EXPECT_EQ(again.game.stores.GameData.GetSetting("Options", "Mode", "none"), options);
  }
}

// Section names are the player's name and digits; names that differ by trailing digits must
// still address only their own sections.
TEST_F(SavedGameTest, NoTwoPlayersShareASection) {
  EXPECT_EQ(SavedGameSection("Guest", kModePuzzle), "Guest0");
  EXPECT_EQ(OfferFlagSection("Guest", kModePuzzle, 1), "Guest01");
  EXPECT_EQ(OfferFlagSection("Bob ", kModeArcade, 3), "Bob 23");

  const std::vector<std::string> players{"Bob", "Bob0", "Bob01", "Bob1", "Bob11", "Bob_", "Bob0_", "Bob 0",
                                         "Bob0 ", "B", "B1", "B12", "B121", "R2D2", "R2D", "Ann_1"};
  std::map<std::string, std::string> owner;  // folded section name -> player
  for (const std::string& p : players) {
    for (int16_t m = kModePuzzle; m <= kModeArcade; ++m) {
      std::vector<std::string> sections{SavedGameSection(p, m)};
      for (int16_t d = 1; d <= 3; ++d) sections.push_back(OfferFlagSection(p, m, d));
      for (const std::string& s : sections) {
        const auto [it, fresh] = owner.emplace(FoldName(s), p);
        EXPECT_TRUE(fresh || it->second == p) << s << " belongs to " << it->second << " and " << p;
      }
    }
  }
}

TEST_F(SavedGameTest, APlayerCannotReachAnothersSaveThroughTrailingDigits) {
  // Bob0's Frantic game; on plain names its section would be Bob's Puzzle Easy offer flag.
  game.app.CurrentPlayer = "Bob0";
  GameUnderWay(kModeFrantic, 1);
  game.state.Score = 1000;
  SetSavedGameOffered(game);
  SaveGame(game);

  game.app.CurrentPlayer = "Bob";
  game.app.GameMode = kModePuzzle;
  game.app.Difficulty = 1;
  EXPECT_FALSE(SavedGameOffered(game)) << "Bob sees no game of Bob0's";
  EXPECT_FALSE(LoadGame(game)) << "Bob has no Puzzle game to read";
  SetSavedGameOffered(game);
  DeleteSavedGameOffer(game);
  GameUnderWay(kModePuzzle, 1);
  game.state.Score = 2;
  SaveGame(game);
  game.app.GameMode = kModeFrantic;
  SaveGame(game);  // Bob's own Frantic save

  Restarted again(h.dir);
  again.game.app.CurrentPlayer = "Bob0";
  again.game.app.GameMode = kModeFrantic;
  again.game.app.Difficulty = 1;
  EXPECT_TRUE(SavedGameOffered(again.game));
  ASSERT_TRUE(LoadGame(again.game));
  EXPECT_EQ(again.game.state.Score, 1000);
}

}  // namespace
}  // namespace flumox
