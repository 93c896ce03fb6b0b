// SPDX-License-Identifier: GPL-3.0-or-later
// Every catalog against every place its words are drawn: all translated, all in the fonts, all fitting.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/words.h"
#include "flow/tutorial.h"
#include "gfx/bitmap_text.h"
#include "state/game.h"
#include "ui/drawn_frame.h"
#include "ui/game_panels.h"
#include "ui/screen_help.h"
#include "ui/catalog_languages.h"
#include "ui/screen_records.h"
#include "ui/tutorial_box.h"

namespace flumox {
namespace {

// Where a text is drawn decides how it must fit.
enum class Place {
  Box,        // the message box: wrapped in its text area
  Tutorial,   // the tutorial's box: wrapped to the panel less its margin
  Help,       // a help or credits paragraph: its own lines, no more than the English has
  SmallLine,  // one line of the small font no wider than the limit
  LargeLine,  // one line of the large font no wider than the limit
  Part,       // only ever part of another text (a saved game's name): checked inside that text
  Picture,    // drawn into a picture by the generator, which squeezes it to its place
  Desktop,    // read outside the game: a system dialog, the terminal, the desktop entry
  Name,       // stored as a player's name: no longer than a typed one
};

struct Spot {
  Place place;
  int32_t limit = 0;  // for single lines
};

constexpr int32_t kBoardWidth = kBoardRect.right - kBoardRect.left;
constexpr int32_t kPopUpWidth = kBoardWidth - 2 * 10;  // the pop-up texts keep 10 from the sides
constexpr int32_t kCardWidth = 374;                     // the level card (215..613) inside its rim
constexpr int32_t kPageWidth = 627 - 194 - 16;          // the help page's backdrop less a margin
constexpr int32_t kPageHintWidth = 260;                 // clear of the credits button
constexpr int32_t kFinalHintWidth = 240;                // above the progress bar, no wider
constexpr int32_t kTutorialLimit = 256 - 40;            // the panel less the line margin
constexpr int32_t kTutorialLines = 6;                   // what the panel holds above its marker
constexpr int32_t kBoxLines = 4;                        // what the message box holds above its buttons
constexpr int32_t kModeNameWidth = 160;                 // inside the game box of the side panel
constexpr int32_t kRibbonWidth = 170;                   // the help overlay's ribbon, as the generator fits its text

// The box that says a replay cannot be watched, and every reason it may give.
constexpr const char* kCannotWatch = "This replay cannot be played: {1}.";
std::vector<const char*> ReplayReasons() {
  return {"it was made by another build of the game", "the file is far larger than any replay",
          "it is not a replay file", "the file is cut short", "it was made by another version of the game",
          "the file is damaged (its options are out of range)", "the file is damaged (seeds)",
          "the file is damaged (frames)", "the file is damaged (an unknown input)",
          "the file is damaged (a frame's time)", "the file is damaged (a pointer off the screen)",
          "the file is damaged (a mouse button)", "the file is damaged (bytes after its end)",
          "the file is damaged (its saved game)", "the file is damaged (its saved game cannot be read)",
          "there is no such file", "the game is longer than any replay holds", "it is the game of another player",
          "it is a game of another mode"};
}

// Every text of the template and where it is drawn; the tutorial's lines are added from the
// tutorial itself. A text that is in the template but not here fails the test: say where
// a new text is drawn.
std::map<std::string, Spot> Spots() {
  std::map<std::string, Spot> s;
  auto add = [&](Spot spot, const std::vector<const char*>& ids) {
    for (const char* id : ids) s[id] = spot;
  };
  add({Place::Box}, {"Click the launchers around the outside of the board to launch pieces into the board.",
                     "End this game?", "Are you sure you want to reset all High Scores?", "Please Select a Player.",
                     "Please enter a name.", "There is already a player with this name.",
                     "Are you sure you want to delete {1}?", "Resume your saved {1}?",
                     "Your saved {1} could not be read. A new game starts.",
                     "Are you sure you want to delete your saved {1}?", "Do you want to save your {1}?",
                     "Overwrite your current saved {1}?",
                     "Your video card will not support {1} in 'Windowed' mode.",
                     "Your latest changes could not be saved. Please make sure the disk is not full and the "
                     "game's folder can be written to.",
                     "Your latest changes could not be saved. Please make sure the disk is not full and the "
                     "game's folder can be written to. Quit anyway?"});
  // Only ever part of a box's text.
  add({Place::Part}, {"Game", "{1} ({2}) Game", "Easy", "Medium", "Hard"});
  add({Place::LargeLine, kPopUpWidth},
      {"Good Job!", "Fantastic!", "Incredible!", "Awesome!", "Outstanding!", "Unbelievable!", "No More",
       "Combo X {1}", "Squares!", "Yellows!", "Greens!", "Octagons!", "Reds!", "Stars!", "Pentagons!", "Purples!",
       "Crosses!", "Dark Blues!", "Light Blues!", "Rings!", "Level Up!", "Only {1} misses left!", "Go!",
       "Game Is", "Paused", "You did it!!", "Your Score", "Total Shots", "Pops", "Bonus Points!", "Final Score!",
       "End Game Bonus!", "{1} Points!"});
  add({Place::LargeLine, kCardWidth},
      {"Level {1}", "Clear this level", "In {1}!", "Time Bonus: {1}", "You scored", "Excellent!", "Impressive!",
       "Brilliant!", "Well Done!", "Way to Go!"});
  add({Place::SmallLine, kCardWidth}, {"Click to Start", "Click to Start to Level {1}"});
  add({Place::SmallLine, kFinalHintWidth}, {"(Click to return to game)"});
  add({Place::LargeLine, kModeNameWidth}, {"Puzzle", "Frantic", "Arcade"});
  add({Place::SmallLine, kPageWidth},
      {"Arcade Mode...", "Puzzle Mode...", "Frantic Mode...", "Take the Tutorial...you'll see how it's done!",
       "CREDITS", "Another fun game by", "Lettering drawn from the DejaVu fonts", "Music and Sound",
       "Testing", "Free software: GNU GPL 3 or later", "Keys...",
       "Controller...", "D-pad moves, A fires or presses, B is Esc", "Pausing...", "Power-ups..."});
  add({Place::SmallLine, kPageHintWidth}, {"(Click to return to menu)"});
  add({Place::Help}, {"Click the launchers to launch\npieces into the board. Create groups of 4 or more \nof the same "
                      "color or shape and they'll be\nremoved from the board.",
                      "Fast paced arcade action!\nClear each level before your time runs out\nHow many levels can "
                      "YOU clear?",
                      "There's no timer\nJust relax and plan your moves\nTry to clear the board with the "
                      "fewest\nshots possible.",
                      "Board starts empty and the game starts slow\nThe longer you play the more 'Frantic' it "
                      "gets!\nHow long can YOU survive before\nthe board fills up?",
                      "Made with SDL2, SDL2_image, SDL2_mixer,\nSDL2_ttf, cairo and espeak-ng; tested\nwith "
                      "GoogleTest and Google Benchmark",
                      "All music and sound effects are made\nby the game's own generator",
                      "Arrows move around the launchers and buttons\nSpace fires the lit launcher or presses a "
                      "button\nEsc opens the options, Enter closes a message\nY and N answer a question\nF11 or "
                      "Alt+Enter: a window or full screen",
                      "Click Pause in Arcade and Frantic to stop\nthe clock, or press Esc for the options\nPlay "
                      "also waits while the game is in the\nbackground or minimised",
                      "Blaster: destroys everything in its path\nWild Card: turns into the piece it hits\nBomb: "
                      "blows up what it hits and all around it\nBlockers never move when they're hit:\nwork "
                      "around them, or bomb or blast them away"});
  // The high-score page: the page's title between its arrows, the block titles left of
  // "Today", and the three column heads between their neighbours.
  add({Place::SmallLine, 115}, {"EASY", "MEDIUM", "HARD"});
  add({Place::SmallLine, 150}, {"Arcade Mode:", "Puzzle Mode:", "Frantic Mode:"});
  add({Place::SmallLine, 160}, {"Today: {1}"});
  add({Place::SmallLine, 120}, {"Name:", "Empty"});
  add({Place::Name}, {"Guest"});
  add({Place::SmallLine, 80}, {"Level:", "Moves:"});
  add({Place::SmallLine, 80}, {"Score:"});
  add({Place::Picture},
      {"Play Now", "Options", "Tutorial", "Help", "High Scores", "Exit", "Pieces", "Gems", "Shapes", "Music",
       "Effects", "Full Screen", "Continue", "Players", "New", "Close", "OK", "New Player",
       "Type a name, then click OK", "Yes", "No", "Delete", "Menu", "LAUNCH  PUSH  MATCH", "SCORE", "GAME",
       "NEXT", "Launch.  Push.  Match!", "Loading...", "GAME OVER", "Play again?", "Choose Your Game", "LEVEL",
       "Pause", "Credits", "Reset", "Click", "COUNTDOWN", "TIME LEFT"});
  // The records page: each label, then its figure right-aligned at its column's end, as wide
  // as play makes the figure, with a gap between them.
  struct Figure {
    const char* label;
    bool right;  // the right column
    const char* widest;
  };
  constexpr int32_t kFigureGap = 8;
  // (0 is the widest digit.)
  for (const Figure& f : {Figure{"Games started", false, "00000"}, {"Boards cleared", false, "00000"},
                          {"Highest level", false, "40"}, {"Longest game", false, "0:00:00"},
                          {"Best combo", false, "00"}, {"Shots fired", false, "000000"},
                          {"Time played", false, "00:00:00"}, {"Games finished", true, "00000"},
                          {"Best score", true, "0000000"}, {"Pieces popped", true, "000000"},
                          {"Power-ups used", true, "00000"}}) {
    const int32_t column = f.right ? kRecordsRightFigureX - kRecordsRightLabelX : kRecordsLeftFigureX - kRecordsLeftLabelX;
    s[f.label] = {Place::SmallLine, column - TextWidthSmall(f.widest) - kFigureGap};
  }
  add({Place::SmallLine, kPageWidth},
      {"Records of {1}", "No player chosen yet", "(Click to return to the high scores)",
       "Replay - a key or a click returns to your records", "Games left before their end count too."});
  add({Place::Box}, {kCannotWatch});
  add({Place::Part}, ReplayReasons());
  add({Place::Picture}, {"Records", "Watch last", "Watch best"});
  // The help screen's page names, written in the overlay's ribbon ("Controls" is also the
  // button's picture, which squeezes it; the ribbon does not).
  add({Place::SmallLine, kRibbonWidth}, {"How to Play", "About the Game", "Controls"});
  add({Place::Desktop},
      {"{1} is already running; its window has been brought to the front.",
       "{1} is already running on the data in {2}; only one copy can use it at a time.",
       "There is no home folder to keep them in: HOME is not set.",
       "Please set HOME, or FLUMOX_HOME to the folder for the game's data.",
       "The data folder could not be locked ({1}).", "Please make sure you have read/write access to {1}.",
       "There is a problem capturing the input device.",
       "{1} will now shut down.", "You can restart the game in Windowed Mode.", "There was a problem loading {1}.",
       "The renderer could not be started.", "The renderer could not be started: {1}.", "reading its data files",
       "reading its options", "opening its window", "Can not access datafiles.",
       "Game.dat could not be read, so it was left as it is ({1}).",
       "Please make sure the disk is not full and you have read/write access to the game directory.",
       "Access is Denied.", "HighScores.dat could not be read, so it was left as it is ({1}).",
       "High scores will not be saved until it can be read and written.",
       "Records.dat could not be read, so it was left as it is ({1}).",
       "Records will not be saved until it can be read and written.",
       "Records.dat could not be read ({1}), so it was kept as {2}. Your records start again from here.",
       "its contents are damaged", "No display could be opened.",
       "No display could be opened: {1}.", "{1} needs a graphical desktop and will now shut down.",
       "Something went wrong while {1}; {2} will now shut down.", "Current Frame Rate: {1}", "Flumox",
       "Puzzle Game", "Fire pieces into the board and pop groups of four or more", "puzzle;gems;launcher;match;arcade;", "puzzle", "match", "gems", "launcher", "arcade",
       "Fire pieces into the board and pop groups of four", "The Flumox developers",
       "Thirty-six launchers stand around a nine by nine board. Click a launcher to fire a piece into the board: "
       "it travels until it meets another piece, pushes that one on until it stops, and comes to rest behind it. "
       "Four or more touching pieces of one colour pop and score.",
       "Puzzle: clear a full board with a limited number of misses",
       "Frantic: keep an ever faster filling board from running over",
       "Arcade: forty timed levels with Blockers, Blasters, Wild Cards and Bombs",
       "Each mode has three difficulties. A tutorial plays real moves; every piece carries its own mark, so the "
       "game can be played without telling colours apart.",
       "The keyboard or a game controller plays the whole game; the mouse is not needed. The game, its pictures "
       "and its sounds are free software under the GNU General Public License, version 3 or later.",
       "The first release: three modes at three difficulties, a tutorial, player profiles, saved games, high "
       "scores, keyboard and controller play."});
  for (const auto* lines : {&PuzzleTutorialLines(), &ArcadeTutorialLines()})
    for (const std::string& line : *lines) {
      const std::string text = line.substr(0, line.find('|'));
      if (text != "SET" && text != "PULL" && text != "FIRE" && text != "ARCADE") s[text] = {Place::Tutorial};
    }
  return s;
}

// One entry of a catalog or of the template.
struct Entry {
  std::string id, plural;
  std::vector<std::string> forms;  // msgstr, or msgstr[0], [1], ...
  bool fuzzy = false;
};

std::string Unquote(const std::string& line) {
  const size_t a = line.find('"'), b = line.rfind('"');
  std::string out;
  for (size_t i = a + 1; i < b; ++i) {
    if (line[i] == '\\' && i + 1 < b) {
      const char c = line[++i];
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    } else {
      out += line[i];
    }
  }
  return out;
}

std::vector<Entry> ReadCatalog(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::vector<Entry> entries;
  Entry e;
  std::string* field = nullptr;
  bool fuzzy = false;
  auto close = [&] {
    if (!e.id.empty()) entries.push_back(e);
    e = Entry{};
    field = nullptr;
  };
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) fuzzy = true;
    if (line.rfind("msgid ", 0) == 0) {
      close();
      e.fuzzy = fuzzy;
      fuzzy = false;
      field = &e.id;
    } else if (line.rfind("msgid_plural ", 0) == 0) {
      field = &e.plural;
    } else if (line.rfind("msgstr", 0) == 0) {
      e.forms.emplace_back();
      field = &e.forms.back();
    } else if (line.empty() || line[0] != '"') {
      continue;
    }
    if (field) *field += Unquote(line);
  }
  close();
  return entries;
}

// The text with its placeholder filled as widely as play fills it, by its source.
std::string Widest(const std::string& text, const std::string& id) {
  static const std::map<std::string, std::string> kWidest{
      {"Level {1}", "40"},       {"Click to Start to Level {1}", "40"}, {"In {1}!", "8:88"},
      {"Combo X {1}", "88"},     {"Only {1} misses left!", "3"},        {"Today: {1}", "8888888"},
      {"{1} Points!", "88888"},  {"Time Bonus: {1}", "88888"},
      {"Records of {1}", std::string(kMaxNameLength, 'W')}};
  const auto it = kWidest.find(id);
  return Fill(text, {it == kWidest.end() ? "88888" : it->second});
}

std::string LongestGameName() {
  std::string longest;
  for (const char* mode : {"Puzzle", "Frantic", "Arcade"})
    for (const char* difficulty : {"Easy", "Medium", "Hard"}) {
      const std::string name = Fill(Words("{1} ({2}) Game"), {Words(mode), Words(difficulty)});
      if (TextWidthSmall(name) > TextWidthSmall(longest)) longest = name;
    }
  return longest;
}

std::vector<std::string> Lines(const std::string& text) { return HelpLines(text); }

// What is wrong with one text drawn where `spot` says, or "" when it fits. `english` is the
// source, for the places that may take as many lines as the English does.
std::string Misfit(const Spot& spot, const std::string& text, const std::string& english,
                   const char* reason = nullptr) {
  std::ostringstream why;
  const std::string gameName = LongestGameName();
  // A box names a saved game or a player, or, for a replay, says why it cannot be watched.
  const bool replayBox = english == kCannotWatch;
  if (replayBox && !reason) {
    for (const char* r : ReplayReasons())
      if (const std::string misfit = Misfit(spot, text, english, r); !misfit.empty()) return r + (": " + misfit);
    return "";
  }
  const std::string shown = !replayBox && spot.place == Place::Box ? Fill(text, {gameName, "Maximilian", "Flumox"})
                            : replayBox                            ? Fill(text, {Words(reason)})
                                                                   : Widest(text, english);
  const bool large = spot.place == Place::LargeLine;
  if (spot.place != Place::Picture && spot.place != Place::Desktop) {  // drawn from our fonts
    for (char32_t c : DecodeText(shown))
      if (c != '\n' && !(large ? HasLargeGlyph(c) : HasSmallGlyph(c)))
        why << "U+" << std::hex << static_cast<uint32_t>(c) << std::dec << " has no glyph; ";
  }
  switch (spot.place) {
    case Place::Box: {
      // Measured as the wrapping measures (a line's width counts the space after its last
      // word), which centres each line by that width.
      const int32_t box = kMessageTextRect.Width();
      const auto lines = WrapText(shown, box);
      const auto source =
          WrapText(Fill(english, {replayBox ? reason : "Puzzle (Medium) Game", "Maximilian", "Flumox"}), box);
      for (const WrappedLine& l : lines)
        if (l.width - TextWidthSmall(" ") > box) why << "\"" << l.text << "\" is wider than the box; ";
      if (lines.size() > std::max<size_t>(kBoxLines, source.size())) why << lines.size() << " lines in the box; ";
      break;
    }
    case Place::Tutorial: {
      const auto lines = TutorialTextLines(shown, kTutorialLimit);
      for (const WrappedLine& l : lines)
        if (l.width - TextWidthSmall(" ") >= kTutorialLimit) why << "\"" << l.text << "\" runs past the panel; ";
      if (lines.size() > kTutorialLines) why << lines.size() << " lines on the panel; ";
      break;
    }
    case Place::Help: {
      const auto lines = Lines(shown);
      if (lines.size() > Lines(english).size()) why << lines.size() << " lines where the page has room for fewer; ";
      for (const std::string& l : lines)
        if (TextWidthSmall(l) > kPageWidth) why << "\"" << l << "\" is wider than the page; ";
      break;
    }
    case Place::SmallLine:
      if (const int32_t w = TextWidthSmall(shown); w > spot.limit) why << w << " > " << spot.limit;
      break;
    case Place::LargeLine:
      if (const int32_t w = TextWidthLarge(shown); w > spot.limit) why << w << " > " << spot.limit;
      break;
    case Place::Name:
      if (shown.size() > kMaxNameLength) why << shown.size() << " bytes, more than a name holds; ";
      break;
    case Place::Part:
    case Place::Picture:
    case Place::Desktop:
      break;
  }
  return why.str();
}

class WordsFit : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { SetUpWords(std::string(FLUMOX_MEDIA_DIR) + "/locale", GetParam()); }
  void TearDown() override { SetUpWords("", ""); }
};

TEST(WordsTemplate, EveryTextHasAPlace) {
  const std::map<std::string, Spot> spots = Spots();
  for (const Entry& e : ReadCatalog(std::string(FLUMOX_SOURCE_DIR) + "/po/flumox.pot"))
    EXPECT_TRUE(spots.count(e.id)) << "no place is known for \"" << e.id << "\"";
}

TEST_P(WordsFit, EverySourceTextIsTranslated) {
  const std::vector<Entry> catalog = ReadCatalog(std::string(FLUMOX_SOURCE_DIR) + "/po/" + GetParam() + ".po");
  std::map<std::string, Entry> byId;
  for (const Entry& e : catalog) byId[e.id] = e;
  for (const Entry& source : ReadCatalog(std::string(FLUMOX_SOURCE_DIR) + "/po/flumox.pot")) {
    const auto it = byId.find(source.id);
    if (it == byId.end()) {
      ADD_FAILURE() << GetParam() << ": \"" << source.id << "\" is not in the catalog";
      continue;
    }
    EXPECT_FALSE(it->second.fuzzy) << GetParam() << ": \"" << source.id << "\" is only a guess";
    for (const std::string& form : it->second.forms)
      EXPECT_FALSE(form.empty()) << GetParam() << ": \"" << source.id << "\" has no translation";
    // The placeholders all come back, so no value is lost from a sentence.
    for (const char* mark : {"{1}", "{2}"})
      for (const std::string& form : it->second.forms)
        EXPECT_EQ(source.id.find(mark) == std::string::npos, form.find(mark) == std::string::npos)
            << GetParam() << ": \"" << form << "\" and its source differ in " << mark;
  }
}

TEST_P(WordsFit, EveryTextFitsWhereItIsDrawn) {
  const std::map<std::string, Spot> spots = Spots();
  std::set<std::string> plurals;
  for (const Entry& e : ReadCatalog(std::string(FLUMOX_SOURCE_DIR) + "/po/flumox.pot"))
    if (!e.plural.empty()) plurals.insert(e.id);
  for (const auto& [id, spot] : spots) {
    // Each plural form as the game asks for it; a catalog without the text fails above.
    std::set<std::string> shown;
    if (plurals.count(id)) {
      for (uint64_t n : {0, 1, 2, 3, 5, 21, 88888}) shown.insert(WordsN(id.c_str(), id.c_str(), n));
    } else {
      shown.insert(Words(id.c_str()));
    }
    for (const std::string& text : shown) {
      const std::string why = Misfit(spot, text, id);
      EXPECT_TRUE(why.empty()) << GetParam() << ": \"" << text << "\": " << why;
    }
  }
}

// The English source must fit its own places too: the limits are the places, not the catalogs.
TEST(WordsFitEnglish, EveryTextFitsWhereItIsDrawn) {
  for (const auto& [id, spot] : Spots()) {
    const std::string why = Misfit(spot, id, id);
    EXPECT_TRUE(why.empty()) << "\"" << id << "\": " << why;
  }
}

// The help pages and the final-score panels are drawn on a backdrop 7 pixels larger than the
// board all round, whose rim covers those 7: each line, descenders and all (its whole cell),
// stays on the board's square, starts below the line before it, and the way back comes last,
// below the rest.
class FramedWordsFit : public testing::DrawnFrameTest, public ::testing::WithParamInterface<std::string> {
 protected:
  FramedWordsFit() { SetUpWords(std::string(FLUMOX_MEDIA_DIR) + "/locale", GetParam()); }
  ~FramedWordsFit() override { SetUpWords("", ""); }
};

constexpr int32_t kSmallCell = 16, kLargeCell = 32;

std::string Misplaced(const std::vector<testing::DrawnLine>& lines, const std::string& wayBack) {
  if (lines.empty()) return "nothing drawn";
  std::ostringstream why;
  if (lines.back().text != wayBack) why << "\"" << lines.back().text << "\" comes after the way back; ";
  for (size_t i = 0; i < lines.size(); ++i) {
    const testing::DrawnLine& l = lines[i];
    const int32_t width = l.small ? TextWidthSmall(l.text) : TextWidthLarge(l.text);
    const Rect cell{l.pen, l.y, l.pen + width, l.y + (l.small ? kSmallCell : kLargeCell)};
    if (cell.left < kBoardRect.left || cell.right > kBoardRect.right || cell.top < kBoardRect.top ||
        cell.bottom > kBoardRect.bottom)
      why << "\"" << l.text << "\" spans " << cell.left << ".." << cell.right << " x " << cell.top << ".."
          << cell.bottom << "; ";
    if (i > 0 && l.y <= lines[i - 1].y) why << "\"" << l.text << "\" is not below \"" << lines[i - 1].text << "\"; ";
  }
  if (lines.size() > 1) {
    const testing::DrawnLine& above = lines[lines.size() - 2];
    if (lines.back().y < above.y + (above.small ? kSmallCell : kLargeCell))
      why << "the way back at " << lines.back().y << " meets \"" << above.text << "\"; ";
  }
  return why.str();
}

TEST_P(FramedWordsFit, HelpPagesAndFinalScorePanelsStayInsideTheirFrame) {
  struct Case {
    const char* name;
    bool keys, credits;
  };
  game.screen.HelpShown = true;
  for (const Case& c : {Case{"the help page", false, false}, Case{"the controls page", true, false},
                        Case{"the credits page", false, true}}) {
    game.ui.ShowingKeys = c.keys;
    game.ui.ShowingCredits = c.credits;
    UpdateHelp(game);
    Clear();
    RenderHelp(game);
    const std::string why = Misplaced(Lines(), Words("(Click to return to menu)"));
    EXPECT_TRUE(why.empty()) << GetParam() << ", " << c.name << ": " << why;
  }
  game.screen.HelpShown = false;
  game.state.ShowingFinalScore = true;
  game.state.ScoreBeforeBonus = 9999999;
  game.state.EndBonus = game.state.BonusShown = 99999;
  for (GameModeId mode : {kModePuzzle, kModeFrantic, kModeArcade}) {
    game.app.GameMode = mode;
    UpdateFinalScore(game);
    Clear();
    DrawFinalScore(game);
    const std::string why = Misplaced(Lines(), Words("(Click to return to game)"));
    EXPECT_TRUE(why.empty()) << GetParam() << ", the final score of mode " << mode << ": " << why;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, FramedWordsFit, ::testing::ValuesIn(EnglishAndCatalogLanguages()),
                         [](const auto& param) { return param.param.empty() ? std::string("en") : param.param; });

INSTANTIATE_TEST_SUITE_P(Catalogs, WordsFit, ::testing::ValuesIn(CatalogLanguages()),
                         [](const auto& param) { return param.param; });

}  // namespace
}  // namespace flumox
