// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the dump by hand: a flat object with a few arrays, no library needed.
#include "app/sim/state_dump.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/sim/sim_script.h"
#include "core/words.h"
#include "gfx/bitmap_text.h"
#include "flow/saved_game.h"
#include "platform/headless/headless_platform.h"
#include "state/game.h"
#include "ui/screen_table.h"

namespace flumox {
namespace {

// Escapes quotes, backslashes and control characters for JSON and writes each decoded code point
// back as UTF-8: U+00E9 becomes the two bytes C3 A9.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  // UTF-8 stays as it is; a byte that does not begin valid UTF-8 is read as Latin-1 (older
  // names), so the dump stays valid JSON either way.
  for (char32_t c : DecodeText(text)) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else if (c < 0x80) {
          out += static_cast<char>(c);
        } else if (c < 0x800) {
          out += static_cast<char>(0xC0 | (c >> 6));
          out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
          out += static_cast<char>(0xE0 | (c >> 12));
          out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
          out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
          out += static_cast<char>(0xF0 | (c >> 18));
          out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
          out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
          out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
  }
  return out + "\"";
}

// Builds one flat JSON object, field by field in call order. Field writes its value raw, so
// callers must pass ready JSON, while Number, Bool and Text format their own values. A comma goes
// before every field but the first.
class JsonObject {
 public:
  JsonObject& Field(const char* name, const std::string& rawValue) {
    out_ << (first_ ? "\n  " : ",\n  ") << Quote(name) << ": " << rawValue;
    first_ = false;
    return *this;
  }
  JsonObject& Number(const char* name, long long v) { return Field(name, std::to_string(v)); }
  JsonObject& Bool(const char* name, bool v) { return Field(name, v ? "true" : "false"); }
  JsonObject& Text(const char* name, const std::string& v) { return Field(name, Quote(v)); }
  // Wraps the collected fields in braces with a final newline; an object with no fields gives
  // "{\n}\n".
  std::string Close() { return "{" + out_.str() + "\n}\n"; }

 private:
  std::ostringstream out_;
  bool first_ = true;
};

// Lists the slots of Play calls recorded since the previous dump and moves the mark past all
// calls. Each play is therefore reported by one dump only, and a second dump right after shows [].
// Without a recording sound device the list is empty and the mark stays where it was.
std::string SoundsSinceLastDump(Game& game, SimScript& script) {
  std::string list = "[";
  if (auto* rec = dynamic_cast<RecordingSoundDevice*>(game.platform.sound.get())) {
    bool first = true;
    for (size_t i = script.soundsReported; i < rec->calls.size(); ++i) {
      if (rec->calls[i].call != RecordingSoundDevice::Call::Play) continue;
      list += (first ? "" : ", ") + std::to_string(rec->calls[i].slot);
      first = false;
    }
    script.soundsReported = rec->calls.size();
  }
  return list + "]";
}

// Whole numbers print as integers; sizes and text positions may be fractional.
std::string JsonNumber(double v) {
  // 3.0 prints "3" and 2.5 prints "2.5". The 1e15 bound keeps the cast inside long long's range;
  // larger values go through the stream.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string TilesJson(const Game& game) {
  std::string list = "[";
  if (game.board.Tiles) {
    bool first = true;
    // Tiles appear in the order ForEach visits them, each with its key quoted as text.
    game.board.Tiles->ForEach([&](const cSprite& t) {
      list += (first ? "" : ", ") + std::string("{\"key\": ") + Quote(t.Index) +
              ", \"kind\": " + std::to_string(t.Tile_Color) + ", \"state\": " + std::to_string(t.Tile_State()) +
              ", \"x\": " + std::to_string(t.LocationX) + ", \"y\": " + std::to_string(t.LocationY) +
              ", \"w\": " + JsonNumber(t.Width) + ", \"h\": " + JsonNumber(t.Height) + "}";
      first = false;
    });
  }
  return list + "]";
}

std::string LaunchersJson(const Game& game) {
  std::string list = "[";
  const auto& shooters = game.board.Shooters;
  // Launchers are numbered from 1 up to Count, and each gets that number in the dump.
  for (int32_t n = 1; n <= shooters.Count(); ++n) {
    const cSprite& l = shooters.At(n);
    list += (n == 1 ? "" : ", ") + std::string("{\"n\": ") + std::to_string(n) + ", \"kind\": " +
            std::to_string(l.Tile_Color) + ", \"active\": " + (l.Active ? "true" : "false") + "}";
  }
  return list + "]";
}

std::string ActiveColorsJson(const Game& game) {
  std::string list = "[";
  bool first = true;
  game.board.ActiveColors.ForEach([&](const int16_t& c) {
    list += (first ? "" : ", ") + std::to_string(c);
    first = false;
  });
  return list + "]";
}

std::string PopUpTextsJson(const Game& game) {
  std::string list = "[";
  bool first = true;
  game.board.PopUpTexts.ForEach([&](const cPopUpText& t) {
    list += (first ? "" : ", ") + std::string("{\"text\": ") + Quote(t.Text) + ", \"x\": " +
            JsonNumber(t.LocationX) + ", \"y\": " + JsonNumber(t.LocationY) + "}";
    first = false;
  });
  return list + "]";
}

std::string MessageBoxJson(const Game& game) {
  const MessageBoxState& box = game.ui.box;
  // A hidden box reports type 0 and empty text, so values left from a closed box do not show.
  return std::string("{\"shown\": ") + (box.MessageBoxShown ? "true" : "false") +
         ", \"type\": " + std::to_string(box.MessageBoxShown ? box.MessageBoxType : 0) +
         ", \"text\": " + Quote(box.MessageBoxShown ? box.MessageText : "") + "}";
}

// The edge of the panel that is zooming or up; the one shrinking away when no panel is up.
int32_t ZoomingPanelSize(const Game& game) {
  const ScreenState& s = game.screen;
  if (ZoomsPanel(s.ActiveInterface) || ScreenOf(s.ActiveInterface).grows) return s.PanelSize[s.ActiveInterface];
  if (ZoomsPanel(s.PreviousInterface)) return s.PanelSize[s.PreviousInterface];
  return 0;
}

// The line the tutorial's box shows; "" while no box is up (a command runs or a shot flies).
std::string TutorialText(const Game& game) {
  const bool shown = game.state.TutorialRunning && game.res.MessageBoxPanel.Active;
  return shown ? Words(game.state.TutorialLine.c_str()) : "";
}

// The attenuation last given to a slot of each kind: what the player hears, not what is stored.
std::string VolumesJson(const Game& game) {
  int32_t music = 0, effects = 0;
  if (auto* rec = dynamic_cast<RecordingSoundDevice*>(game.platform.sound.get())) {
    for (const RecordingSoundDevice::Record& r : rec->calls) {
      if (r.call != RecordingSoundDevice::Call::Volume) continue;
      // Each Volume call is classed by the type of its slot. The calls are read in order, so the
      // last one for each type wins, a type never set reads 0, and slots of any other type are
      // ignored.
      const int16_t type = game.sounds.SoundSlots[static_cast<size_t>(r.slot)].SoundType;
      if (type == kSoundTypeMusic) music = r.value;
      if (type == kSoundTypeEffect) effects = r.value;
    }
  }
  return "{\"music\": " + std::to_string(music) + ", \"effects\": " + std::to_string(effects) + "}";
}

std::string KnobsJson(const Game& game) {
  // Only the x positions of knobs 1 and 2, in that order.
  return "[" + std::to_string(game.res.SliderKnobs[1].LocationX) + ", " +
         std::to_string(game.res.SliderKnobs[2].LocationX) + "]";
}

// The resting pieces as one layout string in cell order: two boards with the same pieces in
// the same cells read the same, whatever their keys or order in Tiles.
std::string BoardJson(const Game& game) {
  std::vector<LayoutEntry> pieces = RestingPieces(game);
  // Example: kind 3 in cell 12 and kind 1 in cell 4 sort cell 4 first and read "14|312". With no
  // resting pieces the result is an empty quoted string.
  std::sort(pieces.begin(), pieces.end(), [](const LayoutEntry& a, const LayoutEntry& b) { return a.cell < b.cell; });
  std::string text;
  for (const LayoutEntry& e : pieces) text += (text.empty() ? "" : "|") + std::to_string(e.kind) + std::to_string(e.cell);
  return Quote(text);
}

// The tables of the high-score page while it is up, as its last update read them: a dump
// only looks, so it must not roll today's best or write tables itself.
std::string HighScoresJson(const Game& game) {
  std::string list = "[";
  // While the page is not up the list is empty.
  if (!game.screen.HighScoresShown) return list + "]";
  bool firstBlock = true;
  for (const HighScoreBlock& block : game.ui.HighScoreBlocks) {
    list += (firstBlock ? "" : ", ") + std::string("{\"mode\": ") + std::to_string(block.mode) +
            ", \"today\": " + std::to_string(block.today) + ", \"rows\": [";
    bool firstRow = true;
    for (const HighScoreRow& row : block.rows) {
      list += (firstRow ? "" : ", ") + std::string("[") + Quote(row.name) + ", " + Quote(row.level) + ", " +
              std::to_string(row.score) + "]";
      firstRow = false;
    }
    list += "]}";
    firstBlock = false;
  }
  return list + "]";
}

// The records page's figures while it is up, Arcade, Puzzle, Frantic, as its update read them.
std::string RecordsJson(const Game& game) {
  std::string list = "{\"player\": " + Quote(game.ui.RecordsPlayerName) + ", \"modes\": [";
  bool first = true;
  for (const PlayerStats& r : game.ui.RecordsShown) {
    // Each mode gives eleven figures in a fixed order: started, finished, won, best level, longest
    // seconds, best score, best combo, pops, shots, power-ups, seconds.
    list += (first ? "" : ", ") + std::string("[") + std::to_string(r.started) + ", " + std::to_string(r.finished) +
            ", " + std::to_string(r.won) + ", " + std::to_string(r.bestLevel) + ", " +
            std::to_string(r.longestSeconds) + ", " + std::to_string(r.bestScore) + ", " +
            std::to_string(r.bestCombo) + ", " + std::to_string(r.pops) + ", " + std::to_string(r.shots) + ", " +
            std::to_string(r.powerUps) + ", " + std::to_string(r.seconds) + "]";
    first = false;
  }
  return list + "]}";
}

}  // namespace

// Also advances the script's sound mark through SoundsSinceLastDump, so two dumps in a row differ
// in their sound lists. Fields appear in the order chained here.
std::string StateDumpJson(Game& game, SimScript& script) {
  const AppState& app = game.app;
  JsonObject json;
  json.Number("frame", game.frameNumber)
      .Number("interface", game.screen.ActiveInterface)
      .Number("gameMode", app.GameMode)
      .Number("difficulty", app.Difficulty)
      .Number("tileSet", app.TileSet)
      .Bool("gameRunning", game.screen.GameRunning)
      .Number("score", game.state.Score)
      .Number("thisPiece", game.state.ThisPiece)
      .Number("nextPiece", game.state.NextPiece)
      .Number("missesLeft", game.state.MissesLeft)
      .Number("missCycle", game.state.MissCycle)
      .Number("levelTimer", game.state.LevelTimer)
      .Number("arcadeLevel", game.state.ArcadeLevel)
      .Number("franticLevel", game.state.FranticLevel)
      .Text("currentPlayer", app.CurrentPlayer)
      .Field("messageBox", MessageBoxJson(game))
      .Field("tiles", TilesJson(game))
      .Field("launchers", LaunchersJson(game))
      .Field("activeColors", ActiveColorsJson(game))
      .Field("popUpTexts", PopUpTextsJson(game))
      .Field("sounds", SoundsSinceLastDump(game, script))
      .Number("tutorialStep", game.state.TutorialStep)
      .Text("tutorialText", TutorialText(game))
      .Bool("windowed", app.WindowedMode)
      .Number("backdrop", game.state.Backdrop)
      .Number("puzzleStage", game.state.PuzzleStage)
      .Number("addInCountdown", game.state.AddInCountdown)
      .Number("addInInterval", game.state.AddInInterval)
      .Number("pointsPerPiece", game.state.PointsPerPiece)
      .Number("totalLaunches", game.state.TotalLaunches)
      .Bool("showingFinalScore", game.state.ShowingFinalScore)
      .Number("loadingStep", app.LoadingStep)
      .Number("framesPerSecond", game.clock.FramesPerSecond)
      .Number("panelSize", ZoomingPanelSize(game))
      .Number("highlight", game.res.HighlightSprite.Active ? game.res.HighlightSprite.Region_HighLight : 0)
      .Number("selection", game.res.SelectionSprite.Active ? game.res.SelectionSprite.Region_MouseDown : 0)
      .Field("volumes", VolumesJson(game))
      .Field("knobs", KnobsJson(game))
      .Bool("showingCredits", game.ui.ShowingCredits)
      .Number("gameId", game.state.GameId)
      .Field("board", BoardJson(game))
      .Number("highScorePage", app.HighScorePage)
      .Field("highScores", HighScoresJson(game))
      .Number("addInCount", game.state.AddInCount)
      .Bool("addInPending", game.state.AddInPending)
      .Number("levelSeconds", game.state.LevelSeconds)
      .Number("comboCount", game.state.ComboCount);
  // Only while the page is up, so the dumps of every other screen read as they always have.
  if (game.screen.RecordsShown) json.Field("records", RecordsJson(game));
  // Replay fields appear only while a replay is playing.
  if (game.replay.playing) json.Bool("watchingReplay", game.replay.watching).Number("replayStep", static_cast<long long>(game.replay.nextStep));
  return json.Close();
}

// A dump goes to the file named, or to standard output for "-".
static bool WriteDumpText(const std::string& text, const std::string& path) {
  if (path == "-") {
    std::cout << text << std::flush;
    return true;
  }
  // Binary mode writes newlines as they are. The returned state covers both opening and writing,
  // so a path that cannot be created gives false.
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

bool WriteWordsDump(const Game& game, const std::string& path) {
  std::string texts = "[";
  // The comma test relies on the opening bracket: a size above 1 means at least one text is
  // already in.
  for (const std::string& t : game.res.DrawnTexts) texts += (texts.size() > 1 ? ", " : "") + Quote(t);
  JsonObject json;
  json.Text("language", WordsLanguage())
      .Text("wordImages", std::filesystem::path(game.paths.wordImages).filename().string())
      .Field("texts", texts + "]");
  return WriteDumpText(json.Close(), path);
}

bool WriteStateDump(Game& game, SimScript& script, const std::string& path) {
  // The sound mark moves even when the file cannot be written.
  return WriteDumpText(StateDumpJson(game, script), path);
}

}  // namespace flumox
