// SPDX-License-Identifier: GPL-3.0-or-later
// The tutorial's boards: fixed start positions and the shots played on them.
#include "flow/tutorial_boards.h"

#include <array>
#include <string>
#include <vector>

#include "board/tile_model.h"
#include "flow/game_reset.h"
#include "flow/puzzle_misses.h"
#include "flow/scripted_play.h"
#include "state/game.h"

namespace flumox {
namespace {

constexpr int16_t kPuzzleTutorialDifficulty = 3;
constexpr int16_t kPuzzleTutorialMisses = 5;
constexpr int16_t kArcadeTutorialDifficulty = 1;
constexpr int16_t kArcadeTutorialLevel = 8;
constexpr int16_t kArcadeTutorialMisses = 5;
constexpr std::array<int16_t, 4> kArcadeTutorialColors{tcGreen, tcRed, tcPurple, tcLightBlue};

// Start pieces, the board in two layout strings, then the moves ("K" + launcher, the two
// pieces that follow) with the add-in after the shot that calls for it.
const std::vector<std::string>& PuzzleTutorialScript() {
  static const std::vector<std::string> script{
      "3", "2",
      "21|53|55|57|49|511|513|415|317|219|121|223|625|227|229|131|233|435|237|639",
      "341|243|445|547|449|251|553|655|157|659|561|563|565|467|269|271|173|575|477|379|481",
      "K16", "2", "5", "K22", "5", "5", "K3", "5", "6", "K34", "6", "6", "K25", "6", "3",
      "K34", "3", "6", "K15", "6", "3",
      "174|54|246|524",
  };
  return script;
}

const std::vector<std::string>& ArcadeTutorialScript() {
  static const std::vector<std::string> script{
      "4", "4",
      "732|71|42|322|223|614|429|620|633|613|437|639|319|311|210|630|64|421",
      "779|767|764|763|755|750|451|465|276|281|357|248|446|449|258|459|468",
      "K9", "4", "9", "K11", "9", "2", "K29", "2", "10", "K27", "10", "3", "K13", "3", "8",
      "K32", "8", "6", "K10", "6", "4",
  };
  return script;
}

// ThisPiece and NextPiece from the script's first two items, then the board.
void StartScript(Game& game, const std::vector<std::string>& script) {
  GameState& s = game.state;
  s.PlayScript = script;
  s.ThisPiece = static_cast<int16_t>(std::stoi(script.at(0)));
  s.NextPiece = static_cast<int16_t>(std::stoi(script.at(1)));
  LayScriptBoard(game);
}

}  // namespace

void SetPuzzleTutorialBoard(Game& game) {
  Guard(game.log, "SetPuzzleTutorialBoard", [&] {
    GameState& s = game.state;
    game.app.GameMode = kModePuzzle;
    game.app.Difficulty = kPuzzleTutorialDifficulty;
    Game_Reset(game);
    s.Score = 0;
    s.MissesLeft = s.MissCycle = kPuzzleTutorialMisses;
    s.MissDigits = MissDigitsOf(s.MissesLeft, s.MissCycle);
    StartScript(game, PuzzleTutorialScript());
  });
}

void SetArcadeTutorialBoard(Game& game) {
  Guard(game.log, "SetArcadeTutorialBoard", [&] {
    GameState& s = game.state;
    game.app.GameMode = kModeArcade;
    game.app.Difficulty = kArcadeTutorialDifficulty;
    Game_Reset(game);
    s.ArcadeLevel = kArcadeTutorialLevel;
    s.MissDigits = MissDigitsOf(kArcadeTutorialMisses, kArcadeTutorialMisses);
    s.Score = 0;
    KeyedCollection<int16_t>& colors = game.board.ActiveColors;
    colors = {};
    for (int16_t c : kArcadeTutorialColors) colors.Add(c, ColorKey(c));
    StartScript(game, ArcadeTutorialScript());
  });
}

}  // namespace flumox
