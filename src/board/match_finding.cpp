// SPDX-License-Identifier: GPL-3.0-or-later
// Match finding: groups of four or more pop, combos pay extra, missing colours are retired.
#include "board/match_finding.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "audio/sound_slots.h"
#include "board/clock_seed.h"
#include "board/tile_model.h"
#include "core/random.h"
#include "gfx/bitmap_text.h"
#include "state/game.h"
#include "core/words.h"

namespace flumox {
namespace {

// Groups smaller than this beep instead of popping. Popped pieces fly up at most kPopMaxRise.
constexpr int32_t kGroupMinimum = 4;
constexpr int16_t kPopMaxRise = -10;
constexpr int32_t kComboTextColor = 0xC000C0;
// N_ only marks the text for translation. It is translated with _ when queued.
constexpr const char* kNoMoreText = N_("No More");
constexpr int32_t kNoMoreColor = 0xFFFFFF;

// Floating texts: one line every 30 px; a lone one is kept this far inside the board area.
constexpr int32_t kMessageLineHeight = 30;
// These margins apply only to a lone message placed on the popped group. Several messages are
// centred on the board instead.
constexpr int32_t kMessageSideMargin = 10;
constexpr int32_t kMessageTopMargin = 10;
constexpr int32_t kMessageBottomMargin = 35;

// Pop-up text motion and lives.
constexpr float kRiseSpeed = -1.0f;
constexpr float kBobVelocityX = 6.0f;
constexpr float kBobVelocityY = 4.0f;
constexpr float kSwayVelocityX = 1.0f;
constexpr float kSwayVelocityY = -2.0f;
// Bob always lives long. Rise and Sway live long only in Puzzle.
constexpr int32_t kLongTextLife = 64;
constexpr int32_t kShortTextLife = 32;

// Praise: group sizes from which each word is earned (Puzzle, then Frantic and Arcade).
constexpr int32_t kPuzzlePraiseFrom = 5;
// Puzzle: a group of 5 earns the first word and 10 or more the last. Frantic and Arcade: 8 earns
// the first and 13 or more the last.
constexpr int32_t kFastPraiseFrom = 8;
struct Praise {
  const char* text;
  int32_t color;
};
// Sized by the praise sound slots, so word i goes with sound kSlotFirstPraise + i.
constexpr std::array<Praise, kSlotLastPraise - kSlotFirstPraise + 1> kPraises{{
    {N_("Good Job!"), 0x00FF00},
    {N_("Fantastic!"), 0xC000C0},
    {N_("Incredible!"), 0x00FFFF},
    {N_("Awesome!"), 0x00FF00},
    {N_("Outstanding!"), 0xC000C0},
    {N_("Unbelievable!"), 0x00FFFF},
}};
// Combo 2 plays the combo sound, and each combo after it the next praise sound.
constexpr int16_t kFirstComboWithSound = 2;

// Colours are checked for retirement in this order.
constexpr std::array<int16_t, 6> kCensusOrder{tcYellow, tcRed, tcGreen, tcPurple, tcDarkBlue, tcLightBlue};

// Powered-up pieces that count as valid launcher loads in Arcade.
bool ValidPiece(const Game& game, int16_t piece) {
  // Valid means a colour still in play, or in Arcade any power-up.
  return game.board.ActiveColors.Contains(ColorKey(piece)) ||
         (game.app.GameMode == kModeArcade && IsPowerUp(piece));
}

// Picks a 1-based position among the colours still in play.
int16_t RandomActiveColor(Game& game) {
  const KeyedCollection<int16_t>& colors = game.board.ActiveColors;
  return colors.At(RandomInt(game.random, 1, static_cast<int16_t>(colors.Count()), false));
}

// noMatch stays true until some group pops. The centre is that of the last popped group's first
// piece, and the queue collects the texts ShowMessages puts up.
struct ShotResult {
  bool noMatch = true;
  bool groupPopped = false;
  int32_t centreX = 0, centreY = 0;
  MessageQueue queue;
};

void Queue(ShotResult& shot, std::string text, int32_t color) {
  shot.queue.push_back(QueuedMessage{std::move(text), color});
}

// StopChecking means the first group met an empty-kind piece outside Arcade, so FindMatches skips
// the second key.
enum class GroupOutcome { Checked, StopChecking };

// Grows the group of key's piece over edge neighbours of its kind, then pops or beeps.
GroupOutcome CheckGroup(Game& game, const std::string& key, ShotResult& shot) {
  KeyedCollection<cSprite>& tiles = Existing(game.board.Tiles);
  const bool arcade = game.app.GameMode == kModeArcade;
  std::vector<std::shared_ptr<cSprite>> group{tiles.Share(key)};
  std::unordered_set<std::string> members{key};
  for (size_t next = 0; next < group.size(); ++next) {
    const cSprite& t = *group[next];
    // Leaves before any beep or score, so nothing is counted for this shot.
    if (t.Tile_Color == tcNone && !arcade) return GroupOutcome::StopChecking;
    // Only the colours form groups: a Blocker or a spent bomb stays a group of one.
    if (!IsColor(t.Tile_Color)) continue;
    // The cell-sized squares above, below, left and right of the piece.
    const std::array<Rect, 4> sides{{
        {t.LocationX, t.LocationY - kTileSize, t.LocationX + kTileSize, t.LocationY},
        {t.LocationX, t.LocationY + kTileSize, t.LocationX + kTileSize, t.LocationY + 2 * kTileSize},
        {t.LocationX - kTileSize, t.LocationY, t.LocationX, t.LocationY + kTileSize},
        {t.LocationX + kTileSize, t.LocationY, t.LocationX + 2 * kTileSize, t.LocationY + kTileSize},
    }};
    tiles.ForEach([&](const cSprite& n) {
      if (n.Tile_State() != tsResting || n.Tile_Color != t.Tile_Color || members.count(n.Index) != 0) return;
      for (const Rect& side : sides) {
        if (Overlaps(n, side)) {
          members.insert(n.Index);
          group.push_back(tiles.Share(n.Index));
          // Leaving after the first matching side adds a neighbour once, even if it overlaps two
          // squares.
          return;
        }
      }
    });
  }

  const auto size = static_cast<int32_t>(group.size());
  // Still Checked, so a second key of another colour is tried.
  if (size < kGroupMinimum) {
    PlaySound(game.sounds, kSlotBeep);
    return GroupOutcome::Checked;
  }

  GameState& state = game.state;
  game.board.Trails.reset();
  AddChecked(state.TotalHits, 1);
  AddChecked(state.TotalPops, size);
  AddChecked(game.record.pops, size);
  shot.noMatch = false;
  PlaySound(game.sounds, kSlotExplode);
  for (const std::shared_ptr<cSprite>& piece : group) KnockTileOff(game, *piece, true, false, kPopMaxRise);

  // Example: 5 pieces at 10 points give 50. On combo 3 a bonus of 150 follows, so the score gains
  // 200 and three texts are queued.
  const int32_t points = MultiplyChecked<int32_t>(size, state.PointsPerPiece);
  AddChecked(state.Score, points);
  Queue(shot, std::to_string(points) + "!", kScoreTextColor);
  // A second popped group overwrites this centre.
  shot.centreX = RoundLong(group.front()->CenterX());
  shot.centreY = RoundLong(group.front()->CenterY());
  shot.groupPopped = true;

  AddChecked(state.ComboCount, 1);
  game.record.bestCombo = std::max<int32_t>(game.record.bestCombo, state.ComboCount);
  if (state.ComboCount > 1) {
    AddChecked(state.TotalCombos, 1);
    const int32_t bonus = MultiplyChecked<int32_t>(points, state.ComboCount);
    AddChecked(state.Score, bonus);
    Queue(shot, Fill(_("Combo X {1}"), {std::to_string(state.ComboCount)}), kComboTextColor);
    Queue(shot, std::to_string(bonus) + "!", kScoreTextColor);
  }
  PraiseGroup(game, state.ComboCount, size, shot.queue);
  return GroupOutcome::Checked;
}

// Counts the colours on the board. Each colour in play but absent is retired through
// RemoveActiveColor, which adds a sound plus "No More" and the colour's name for the current tile
// set. A kind that is present, or that RemoveActiveColor declines, is skipped.
void RetireMissingColors(Game& game, ShotResult& shot) {
  std::array<bool, kLastColor + 1> present{};
  bool anyColor = false;
  Existing(game.board.Tiles).ForEach([&](const cSprite& t) {
    if (IsColor(t.Tile_Color)) present[t.Tile_Color] = anyColor = true;
  });
  // Frantic has no cleared board: an emptied board keeps its colours in play, so the
  // launchers stay loaded and the add-ins that refill it still have colours to draw from.
  if (game.app.GameMode == kModeFrantic && !anyColor) return;
  for (int16_t kind : kCensusOrder) {
    if (present[kind] || !RemoveActiveColor(game, kind)) continue;
    PlaySound(game.sounds, kSlotRemove);
    Queue(shot, _(kNoMoreText), kNoMoreColor);
    const ColorName& name = ColorNameOf(kind);
    Queue(shot, _(game.app.TileSet == 0 ? name.set0 : name.set1), TileColorRGB(kind));
  }
}

// Clears the old pop-ups first. One message is centred on the group and kept inside the board.
// Example: centreX 0 becomes left + 10 + half the text width. Several messages stack 30 px apart,
// centred on the board. Two lines start 30 px above its centre.
void ShowMessages(Game& game, const ShotResult& shot) {
  const MessageQueue& queue = shot.queue;
  if (queue.empty()) return;
  BoardState& board = game.board;
  board.PopUpTexts = {};
  int32_t width = 0;
  for (const QueuedMessage& m : queue) width = std::max(width, TextWidthLarge(m.text));
  const auto height = static_cast<int32_t>(queue.size()) * kMessageLineHeight;
  const Rect& area = game.app.BoardRect;
  const double half = width / 2.0;
  int32_t x = 0, y = 0;
  if (queue.size() == 1) {
    x = shot.centreX;
    y = shot.centreY;
    if (x - half < area.left + kMessageSideMargin) x = RoundLong(area.left + kMessageSideMargin + half);
    if (x + half > area.right - kMessageSideMargin) x = RoundLong(area.right - kMessageSideMargin - half);
    if (y < area.top + kMessageTopMargin) y = area.top + kMessageTopMargin;
    if (y > area.bottom - kMessageBottomMargin) y = area.bottom - kMessageBottomMargin;
  } else {
    x = game.app.BoardCenterX;
    y = RoundLong(game.app.BoardCenterY - height / 2.0);
  }
  for (const QueuedMessage& m : queue) {
    AddPopUpText(game, m.text, static_cast<float>(x), static_cast<float>(y), kTextRise, m.color);
    y += kMessageLineHeight;
  }
}

// In Arcade, whenever the launch total is a multiple of PowerUpInterval (0 included), the next
// piece is a power-up. A WildCard is left out when one colour remains. An invalid current piece is
// swapped for a random active colour on both paths.
void ChooseNextPiece(Game& game, bool thisPieceValid) {
  GameState& state = game.state;
  const int32_t colors = game.board.ActiveColors.Count();
  if (game.app.GameMode == kModeArcade) {
    if (state.PowerUpInterval == 0) Raise(kErrDivisionByZero);
    if (state.TotalLaunches % state.PowerUpInterval == 0) {
      if (colors == 1) {
        constexpr std::array<int16_t, 2> kLoneColorPowerUps{tcBlaster, tcBomb};
        state.NextPiece = kLoneColorPowerUps[RandomInt(game.random, 1, 2, false) - 1];
      } else {
        constexpr std::array<int16_t, 3> kPowerUps{tcBlaster, tcWildCard, tcBomb};
        state.NextPiece = kPowerUps[RandomInt(game.random, 1, 3, false) - 1];
      }
      if (!thisPieceValid) state.ThisPiece = RandomActiveColor(game);
      return;
    }
  }
  if (!thisPieceValid) state.ThisPiece = RandomActiveColor(game);
  state.NextPiece = RandomActiveColor(game);
}

}  // namespace

// Checks the landed piece's group, then key2's if its colour differs, then retires vanished
// colours and advances the pieces. A cleared board in Puzzle or Arcade hands over to BoardCleared
// before any message or next piece.
void FindMatches(Game& game, const std::string& key, const std::string& key2) {
  Guard(game.log, "FindMatches", [&] {
    GameState& state = game.state;
    const int16_t mode = game.app.GameMode;
    ShotResult shot;

    // An empty key in Frantic skips the retirement and Puzzle points as well as the group check.
    const bool skipToPieces = key.empty() && mode == kModeFrantic;
    if (!key.empty()) {
      KeyedCollection<cSprite>& tiles = Existing(game.board.Tiles);
      const bool checkSecond = !key2.empty() && tiles.Item(key2).Tile_Color != tiles.Item(key).Tile_Color;
      if (CheckGroup(game, key, shot) == GroupOutcome::Checked && checkSecond) CheckGroup(game, key2, shot);
    }
    if (!skipToPieces) {
      RetireMissingColors(game, shot);
      if (mode == kModePuzzle) game.hooks.SetPuzzlePoints(game, shot.queue);
    }

    state.ThisPiece = state.NextPiece;
    if (state.ScriptedPlay) game.hooks.ReadScriptPiece(game, state.ThisPiece);
    // Validity is judged after retirement and any script override, since the piece's colour may
    // just have left play.
    const bool valid = ValidPiece(game, state.ThisPiece);

    if (game.board.ActiveColors.Count() == 0 && (mode == kModePuzzle || mode == kModeArcade)) {
      game.hooks.BoardCleared(game);
      return;
    }
    ShowMessages(game, shot);
    ChooseNextPiece(game, valid);
    if (state.ScriptedPlay) game.hooks.ReadScriptPiece(game, state.NextPiece);

    // A shot with no pop counts as a miss in Puzzle. In other modes it breaks the combo.
    if (shot.noMatch) {
      if (mode == kModePuzzle) {
        game.hooks.CountMiss(game);
      } else {
        state.ComboCount = 0;
      }
    }
  });
}

// In Puzzle a group of exactly 4 only plays a sound from combo 2 on: combo 2 plays kSlotCombo,
// combo 3 the next slot, capped at the last praise. Larger groups count toward TotalMoreFour and
// may earn a word and its sound.
void PraiseGroup(Game& game, int16_t combo, int32_t size, MessageQueue& queue) {
  GameState& state = game.state;
  const bool puzzle = game.app.GameMode == kModePuzzle;
  if (puzzle && size == kGroupMinimum) {
    if (combo >= kFirstComboWithSound) {
      const int32_t slot = std::min<int32_t>(kSlotCombo + combo - kFirstComboWithSound, kSlotLastPraise);
      PlaySound(game.sounds, static_cast<int16_t>(slot));
    }
    return;
  }
  if (puzzle ? size > kGroupMinimum : true) AddChecked(state.TotalMoreFour, 1);
  const int32_t from = puzzle ? kPuzzlePraiseFrom : kFastPraiseFrom;
  if (size < from) return;
  const auto index = static_cast<size_t>(std::min<int32_t>(size - from, kPraises.size() - 1));
  queue.push_back(QueuedMessage{_(kPraises[index].text), kPraises[index].color});
  PlaySound(game.sounds, static_cast<int16_t>(kSlotFirstPraise + index));
}

// Reseeds from the clock seed, so playback draws the same value.
void PlayRandomPraise(Game& game) {
  game.random.Seed(ClockSeed(game, false));
  const int32_t n = RandomLong(game.random, 1, kSlotLastPraise - kSlotFirstPraise + 1);
  // The draw rounds, so one value past the praises is possible: it plays nothing.
  if (n <= kSlotLastPraise - kSlotFirstPraise + 1) PlaySound(game.sounds, static_cast<int16_t>(kSlotCombo + n));
}

// Keys the text with NewKey and sets its motion by effect. Rise speed scales with TimeScale. Bob
// and Sway keep their start point. Any other effect keeps the defaults.
void AddPopUpText(Game& game, const std::string& text, float x, float y, int16_t effect, int32_t color) {
  const bool puzzle = game.app.GameMode == kModePuzzle;
  cPopUpText popUp;
  popUp.Text = text;
  popUp.Index = NewKey(game);
  popUp.LocationX = x;
  popUp.LocationY = y;
  popUp.TextEffect = effect;
  popUp.Color = color;
  switch (effect) {
    case kTextRise:
      popUp.VelocityX = 0;
      popUp.VelocityY = kRiseSpeed * game.clock.TimeScale;
      popUp.MaxLife = puzzle ? kLongTextLife : kShortTextLife;
      break;
    case kTextBob:
      popUp.StartX = x;
      popUp.StartY = y;
      popUp.VelocityX = kBobVelocityX;
      popUp.VelocityY = kBobVelocityY;
      popUp.MaxLife = kLongTextLife;
      break;
    case kTextSway:
      popUp.StartX = x;
      popUp.StartY = y;
      popUp.VelocityX = kSwayVelocityX;
      popUp.VelocityY = kSwayVelocityY;
      popUp.MaxLife = puzzle ? kLongTextLife : kShortTextLife;
      break;
    default:
      break;
  }
  const std::string key = popUp.Index;
  game.board.PopUpTexts.Add(std::move(popUp), key);
}

}  // namespace flumox
