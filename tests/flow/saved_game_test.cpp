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
           {"TotalMoreFour", s.TotalMoreFour}};
  if (game.app.GameMode == kModeFrantic) {
    f.insert(f.end(), {{"FranticLevel", s.FranticLevel},
                       {"AddInCount", s.AddInCount},
                       {"AddInInterval", s.AddInInterval},
                       {"LevelSeconds", s.LevelSeconds},
                       {"AddInCountdown", s.AddInCountdown},
                       {"LevelTimer", s.LevelTimer}});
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
  void GameUnderWay(GameModeId mode, int16_t difficulty, int32_t levelTimer = 55, int16_t missesLeft = 4) {
    NewGame(mode, difficulty);
    Play();
    GameState& s = game.state;
    game.app.TileSet = 1;
    s.GameId = 4242;
    s.Score = 12345;
    s.TotalMisses = 3, s.TotalPops = 5, s.TotalHits = 7, s.TotalLaunches = 11, s.TotalCombos = 13, s.TotalMoreFour = 17;
    SetBackdrop(game, 3);
    if (mode == kModePuzzle) {
      s.MissesLeft = missesLeft, s.MissCycle = 7;
      s.MissDigits = static_cast<int16_t>(missesLeft * 10 + 7);
    }
    if (mode == kModeFrantic) {
      s.FranticLevel = 6, s.AddInCount = 4, s.AddInInterval = 10, s.LevelSeconds = 45, s.AddInCountdown = 7;
      s.LevelTimer = levelTimer;
    }
    if (mode == kModeArcade) {
      s.ArcadeLevel = 12, s.PowerUpInterval = 6, s.LevelPieces = 24, s.LevelColors = 3, s.LevelBlockers = 4;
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

    Restarted again(h.dir);
    again.game.app.GameMode = c.mode;
    again.game.app.Difficulty = 1;  // the saved difficulty wins
    ASSERT_TRUE(LoadGame(again.game));
    EXPECT_EQ(SavedFields(again.game), SavedFields(game));
    EXPECT_EQ(again.game.state.PuzzleStage, 3) << "the backdrop number is also the stage";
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

// The offer belongs to a difficulty, the data to a mode: a Hard save is what an Easy offer loads.
TEST_F(SavedGameTest, OffersPerDifficultyDataPerMode) {
  GameUnderWay(kModePuzzle, 1);
  SetSavedGameOffered(game);
  SaveGame(game);
  GameUnderWay(kModePuzzle, 3);
  game.state.Score = 777;
  SetSavedGameOffered(game);
  SaveGame(game);
  GameUnderWay(kModeFrantic, 1);
  game.state.Score = 555;
  SaveGame(game);

  for (int16_t d : {1, 3}) {
    Restarted again(h.dir);
    again.game.app.GameMode = kModePuzzle;
    again.game.app.Difficulty = d;
    EXPECT_TRUE(SavedGameOffered(again.game)) << "difficulty " << d;
    ASSERT_TRUE(LoadGame(again.game));
    EXPECT_EQ(again.game.app.Difficulty, 3);
    EXPECT_EQ(again.game.state.Score, 777);
  }
  game.app.GameMode = kModePuzzle;
  game.app.Difficulty = 2;
  EXPECT_FALSE(SavedGameOffered(game)) << "never saved at Medium";

  // Deleting an offer takes only the flag; the data stays for the next save to overwrite.
  game.app.Difficulty = 1;
  DeleteSavedGameOffer(game);
  EXPECT_FALSE(SavedGameOffered(game));
  game.app.Difficulty = 3;
  EXPECT_TRUE(SavedGameOffered(game));
  EXPECT_EQ(data().GetSetting("Ann0", "Score"), "777");
  EXPECT_EQ(data().GetSetting("Ann1", "Score"), "555");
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

// A save that is damaged or out of range is refused whole: the game keeps what it had.
TEST_F(SavedGameTest, ADamagedSaveLoadsNothing) {
  struct Case {
    const char* name;
    GameModeId mode;
    const char* key;
    std::optional<Value> value;  // none: the key is missing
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

    Restarted again(h.dir);
    again.game.app.GameMode = c.mode;
    again.game.app.Difficulty = 1;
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
