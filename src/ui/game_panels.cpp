// SPDX-License-Identifier: GPL-3.0-or-later
// Counter box, level cards and final-score panels: each call draws one frame of them.
#include "ui/game_panels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "gfx/sprite_render.h"
#include "state/game.h"
#include "core/guard.h"
#include "flow/game_looks.h"
#include "flow/mode_clock.h"
#include "gfx/bitmap_text.h"
#include "core/words.h"

namespace flumox {
namespace {

constexpr int32_t kYellow = 0xFFFF00;
constexpr int32_t kPurple = 0xC000C0;
constexpr int32_t kCyan = 0x00FFFF;
constexpr int32_t kGreen = 0x00FF00;

constexpr float kBobReach = 10;  // the title turns this far either side of its base
// CountBonus adds this much to the shown bonus per call, so a bonus of 2,500 shows as 1000, 2000,
// then 2500.
constexpr int32_t kBonusPerFrame = 1000;
constexpr int32_t kSecondsPerMinute = 60;
// AddInCountdown counts half-seconds; CounterText divides by this to show whole seconds.
constexpr int32_t kHalfSecondsPerSecond = 2;

// The counter box (60, 334)-(145, 368): the glow is centred on it, nudged 3 right and 1 up.
constexpr int32_t kGlowX = 74;
constexpr int32_t kGlowY = 318;
constexpr int32_t kCounterTextX = 102;
constexpr int32_t kCounterTextY = 336;

// The level cards hang from the top of GetReadyLeft; most lines sit 5 right of the board's centre.
constexpr int32_t kCardTitleDrop = 25;
constexpr int32_t kCardTextDx = 5;
constexpr int32_t kStartGoalDrop = 70;
constexpr int32_t kStartTimeDrop = 115;
constexpr int32_t kStartHintDy = 55;  // below the board's centre
constexpr int32_t kCompleteBonusDrop = 65;
constexpr int32_t kCompleteScoredDrop = 95;
constexpr int32_t kCompletePointsDrop = 125;
constexpr int32_t kCompleteHintDy = 60;

// The final-score panels: a dark backdrop a little larger than the board, the lines below it.
constexpr int32_t kBackdropMarginX = 6;
constexpr int32_t kBackdropMarginY = 7;
constexpr int16_t kBackdropFrame = 3;
constexpr int32_t kFinalTitleDrop = 40;
// The y of the ten lines under the title, 30 apart. The Arcade rows leave a 50 gap (165 to 215)
// before the end-game bonus.
constexpr std::array<int32_t, 10> kFinalRows{105, 135, 165, 195, 225, 255, 285, 315, 345, 375};
constexpr std::array<int32_t, 7> kArcadeFinalRows{105, 135, 165, 215, 245, 275, 305};
// The way back under the last row, inside the backdrop's rim and so clear of the bar below it.
constexpr int32_t kFinalHintY = 412;

enum class Font { Large, Small };

// One centred line of a panel; font defaults to Large, so most entries give only four fields.
struct PanelLine {
  std::string text;
  int32_t x;
  int32_t y;
  int32_t color;
  Font font = Font::Large;
};

// Two digits at least, as the counter and the clock show them; a minus sign goes in front.
std::string TwoDigits(int64_t n) {
  // For example, 7 gives "07", -5 gives "-05", and 123 stays "123".
  if (n < 0) return "-" + TwoDigits(-n);
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// "N Points!": the catalog gives each language its form for the number.
std::string PointsText(int32_t n) {
  // Negative counts choose the plural form for 0 but still print the number as it is.
  return Fill(WordsN("{1} Points!", "{1} Points!", static_cast<uint64_t>(std::max(n, 0))), {std::to_string(n)});
}

// Large-font lines draw straight away. For small-font lines, the sprite's clip flag is turned off
// and then restored, so other small-font text still clips.
void DrawLines(Game& game, std::initializer_list<PanelLine> lines) {
  cSprite& small = game.res.SmallFontSprite;
  for (const PanelLine& line : lines) {
    if (line.font == Font::Large) {
      DrawBMTextLarge(game, line.text, line.x, line.y, kAlignCenter, line.color, 0);
      continue;
    }
    // The small font clips to the board, and the panels' hints sit below it.
    const bool clip = small.Clip;
    small.Clip = false;
    DrawBitMapText(game, line.text, line.x, line.y, kAlignCenter, line.color);
    small.Clip = clip;
  }
}

void DrawCardHalves(Game& game) {
  Render(game.res.GetReadyLeft, *game.platform.render, game.log);
  Render(game.res.GetReadyRight, *game.platform.render, game.log);
}

// SelectionSprite is reused as the dark backdrop. It is moved, resized and given frame 3, then
// SetVertexes applies the new place. A board 400 wide gives a backdrop 412 wide starting 6 left of
// it.
void PlaceFinalBackdrop(Game& game) {
  const Rect& board = game.app.BoardRect;
  cSprite& backdrop = game.res.SelectionSprite;
  backdrop.LocationX = board.left - kBackdropMarginX;
  backdrop.LocationY = board.top - kBackdropMarginY;
  backdrop.Width = static_cast<float>(board.Width() + 2 * kBackdropMarginX);
  backdrop.Height = static_cast<float>(board.Height() + 2 * kBackdropMarginY);
  backdrop.FrameCurrent = kBackdropFrame;
  backdrop.Active = true;
  backdrop.SetVertexes(game.log);
}

// Widened to 64 bits so the sum of two 32-bit values cannot overflow.
int64_t FinalScore(const GameState& s) { return int64_t{s.ScoreBeforeBonus} + s.BonusShown; }

}  // namespace

void BobTitle(GameState& state, float base) {
  state.TitleBobBase = base;
  if (state.TitleBobY == 0) state.TitleBobY = static_cast<int32_t>(std::lrint(base));
  // A TitleBobY of 0 means no swing yet, so it starts at the rounded base. Each call then adds
  // TitleBobStep and flips its sign at 10 either side. With base 65 and step 1, the values run 66
  // up to 75, flip, run down to 55 and flip again.
  state.TitleBobY = static_cast<int32_t>(std::lrint(static_cast<float>(state.TitleBobY) + state.TitleBobStep));
  if (static_cast<float>(state.TitleBobY) <= base - kBobReach || static_cast<float>(state.TitleBobY) >= base + kBobReach)
    state.TitleBobStep = -state.TitleBobStep;
}

std::string ClockText(int32_t seconds) {
  // Minutes are not padded, seconds are: 125 gives "2:05".
  const int32_t minutes = seconds / kSecondsPerMinute;
  return std::to_string(minutes) + ":" + TwoDigits(seconds - kSecondsPerMinute * minutes);
}

std::string CounterText(const Game& game) {
  const GameState& s = game.state;
  switch (game.app.GameMode) {
    case kModePuzzle:
      // MissDigits holds the misses left in its first digit.
      return "0" + std::to_string(s.MissDigits).substr(0, 1);
    case kModeFrantic: {
      // Seven half-seconds are 3.5, which rounds to 4 and shows "04".
      const double seconds = static_cast<double>(s.AddInCountdown) / kHalfSecondsPerSecond;
      return TwoDigits(static_cast<int64_t>(std::floor(seconds + 0.5)));  // halves round up
    }
    case kModeArcade:
      return ClockText(s.LevelTimer);
    // Modes other than these three show no counter text.
    default:
      return "";
  }
}

void CountBonus(GameState& state) {
  // A shown bonus at or past EndBonus snaps to it, so the count never overshoots.
  if (state.BonusShown >= state.EndBonus) {
    state.BonusShown = state.EndBonus;
    return;
  }
  state.BonusShown =
      static_cast<int32_t>(std::min<int64_t>(int64_t{state.BonusShown} + kBonusPerFrame, state.EndBonus));
}

void UpdateCounter(Game& game) {
  cSprite& glow = game.res.WarningGlow;
  // Records whether the glow is on, so DrawCounter draws exactly what this update placed.
  game.res.WarningGlowDrawn = glow.Active;
  if (!glow.Active) return;
  glow.LocationX = kGlowX;
  glow.LocationY = kGlowY;
  // Theta grows with the frame's time scale. Once past 1 the animation steps one frame, wrapping
  // from EndFrame back to StartFrame, so EndFrame itself is never shown.
  glow.AnimTheta += glow.AnimSpeed() * game.clock.TimeScale;
  if (glow.AnimTheta > 1) {
    glow.AnimTheta = 0;
    glow.FrameCurrent += 1;
    if (glow.FrameCurrent >= glow.EndFrame) glow.FrameCurrent = glow.StartFrame;
  }
  glow.SetVertexes(game.log);
}

void DrawCounter(Game& game) {
  Guard(game.log, "DrawCounter", [&] {
    // The glow goes first so the counter text lands on top of it.
    if (game.res.WarningGlowDrawn) Render(game.res.WarningGlow, *game.platform.render, game.log);
    DrawBMTextLarge(game, CounterText(game), kCounterTextX, kCounterTextY, kAlignCenter, kYellow, 0);
  });
}

void BobCardTitle(Game& game) {
  // DrawLevelStart and DrawLevelComplete draw the title at TitleBobY, so this must run each frame
  // before them for the title to swing.
  BobTitle(game.state, static_cast<float>(game.res.GetReadyLeft.LocationY + kCardTitleDrop));
}

void DrawLevelStart(Game& game) {
  Guard(game.log, "DrawLevelStart", [&] {
    // The card halves go first so the lines are drawn over them.
    DrawCardHalves(game);
    GameState& s = game.state;
    const int32_t top = game.res.GetReadyLeft.LocationY;
    const int32_t x = game.app.BoardCenterX + kCardTextDx;
    DrawLines(game, {
        {Fill(_("Level {1}"), {std::to_string(s.ArcadeLevel)}), x, s.TitleBobY, kGreen},
        {_("Clear this level"), x, top + kStartGoalDrop, kPurple},
        {Fill(_("In {1}!"), {ClockText(s.LevelSeconds)}), x, top + kStartTimeDrop, kCyan},
        {_("Click to Start"), x, game.app.BoardCenterY + kStartHintDy, kYellow, Font::Small},
    });
  });
}

void DrawLevelComplete(Game& game) {
  Guard(game.log, "DrawLevelComplete", [&] {
    DrawCardHalves(game);
    GameState& s = game.state;
    const int32_t top = game.res.GetReadyLeft.LocationY;
    const int32_t centre = game.app.BoardCenterX;
    const int32_t x = centre + kCardTextDx;
    // The bonus and points lines sit on the board's exact centre; the others sit 5 to its right.
    // The next level's number is widened to 32 bits before adding 1.
    DrawLines(game, {
        {Words(game.screen.PraiseText.c_str()), x, s.TitleBobY, kYellow},
        {Fill(_("Time Bonus: {1}"), {std::to_string(s.TimeBonus)}), centre, top + kCompleteBonusDrop, kCyan},
        {_("You scored"), x, top + kCompleteScoredDrop, kPurple},
        {PointsText(s.LevelPoints), centre, top + kCompletePointsDrop, kCyan},
        {Fill(_("Click to Start to Level {1}"), {std::to_string(int32_t{s.ArcadeLevel} + 1)}), x,
         game.app.BoardCenterY + kCompleteHintDy, kYellow, Font::Small},
    });
  });
}

// Must run each frame before DrawFinalScore. It places the backdrop that the draw renders, swings
// the title 40 below the board's top, and advances the bonus count.
void UpdateFinalScore(Game& game) {
  Guard(game.log, "UpdateFinalScore", [&] {
    GameState& s = game.state;
    if (!s.ShowingFinalScore) return;
    // Every frame, so nothing ticks or flashes behind the panel. In Arcade the timers and the
    // light already went off when the last level was cleared.
    if (game.app.GameMode != kModeArcade) {
      SetModeTimers(game, false);
      SetWarningGlow(game, false);
    }
    PlaceFinalBackdrop(game);
    BobTitle(s, static_cast<float>(game.app.BoardRect.top + kFinalTitleDrop));
    CountBonus(s);
  });
}

void DrawFinalScore(Game& game) {
  Guard(game.log, "DrawFinalScore", [&] {
    // Arcade goes to its own panel before the ShowingFinalScore check, which that panel makes
    // itself.
    if (game.app.GameMode == kModeArcade) {
      DrawArcadeFinalScore(game);
      return;
    }
    GameState& s = game.state;
    if (!s.ShowingFinalScore) return;
    Render(game.res.SelectionSprite, *game.platform.render, game.log);
    const int32_t x = game.app.BoardCenterX;
    const auto& row = kFinalRows;
    // The final score adds only the bonus counted so far, so it climbs along with the bonus line.
    DrawLines(game, {
        {_("You did it!!"), x, s.TitleBobY, kYellow},
        {_("Your Score"), x, row[0], kPurple},
        {std::to_string(s.ScoreBeforeBonus), x, row[1], kYellow},
        {_("Total Shots"), x, row[2], kCyan},
        {std::to_string(s.TotalLaunches), x, row[3], kYellow},
        {_("Pops"), x, row[4], kPurple},
        {std::to_string(s.TotalHits), x, row[5], kYellow},
        {_("Bonus Points!"), x, row[6], kCyan},
        {std::to_string(s.BonusShown), x, row[7], kYellow},
        {_("Final Score!"), x, row[8], kPurple},
        {std::to_string(FinalScore(s)), x, row[9], kYellow},
        {_("(Click to return to game)"), x, kFinalHintY, kCyan, Font::Small},
    });
  });
}

void DrawArcadeFinalScore(Game& game) {
  Guard(game.log, "DrawArcadeFinalScore", [&] {
    GameState& s = game.state;
    if (!s.ShowingFinalScore) return;
    Render(game.res.SelectionSprite, *game.platform.render, game.log);
    const int32_t x = game.app.BoardCenterX;
    const auto& row = kArcadeFinalRows;
    // Arcade shows the last level's time bonus and points, then the end-game bonus and the total.
    DrawLines(game, {
        {_("You did it!!"), x, s.TitleBobY, kYellow},
        {Fill(_("Time Bonus: {1}"), {std::to_string(s.TimeBonus)}), x, row[0], kCyan},
        {_("You scored"), x, row[1], kPurple},
        {PointsText(s.LevelPoints), x, row[2], kCyan},
        {_("End Game Bonus!"), x, row[3], kGreen},
        {std::to_string(s.BonusShown), x, row[4], kYellow},
        {_("Final Score!"), x, row[5], kPurple},
        {std::to_string(FinalScore(s)), x, row[6], kYellow},
        {_("(Click to return to game)"), x, kFinalHintY, kCyan, Font::Small},
    });
  });
}

}  // namespace flumox
