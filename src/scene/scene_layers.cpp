// SPDX-License-Identifier: GPL-3.0-or-later
// Per-frame animation and the board's layers, in the order the scene calls them.
#include "scene/scene_layers.h"

#include <cmath>
#include <cstdio>

#include "board/board_types.h"
#include "core/guard.h"
#include "gfx/bar_blocks.h"
#include "gfx/bitmap_text.h"
#include "gfx/sprite_render.h"
#include "state/game.h"
#include "ui/interface_render.h"
#include "ui/region_tables.h"
#include "core/words.h"

namespace flumox {
namespace {

// Each frame the growing backdrop's width gains 16 pixels times the clock's TimeScale until it
// spans the board.
constexpr float kBackdropGrowth = 16;
// A bar block's x is MeterBack.LocationX + 11 + kBarBlockSpacing * k for the k-th block, counting
// from 0, and every block sits at y 445.
constexpr int32_t kBarFirstBlockOffset = 11;
constexpr int32_t kBarBlockY = 445;
// While the bar is at or above its target, BarDrawn falls by 0.02 each frame.
constexpr float kBarDecay = 0.02f;
constexpr int32_t kBarRed = 0xFF0000, kBarYellow = 0xFFFF00, kBarGreen = 0x00FF00;
// Block counts up to 3 draw red, up to 7 yellow, and above that green; 5 blocks, for example, draw
// yellow.
constexpr int32_t kLastRedBlocks = 3, kLastYellowBlocks = 7;
// A bobbing text turns back once it is 30 pixels above or below its StartY, and a swaying one once
// it is 15 pixels left or right of its StartX.
constexpr float kBobRange = 30;
constexpr float kSwayRange = 15;
constexpr int32_t kScoreColor = 0xFFFF00;
constexpr int32_t kScoreOffsetX = 5;
constexpr int32_t kPauseColor = 0xFFFF00;
// "Game Is" is drawn 35 pixels above the board centre and "Paused" 5 pixels above it.
constexpr int32_t kPauseLine1 = 35, kPauseLine2 = 5;
constexpr int32_t kPauseButtonDx = 2, kPauseButtonDy = 20;
constexpr int16_t kRise = 1, kBob = 2, kSway = 3;

RenderDevice& Device(Game& game) { return *game.platform.render; }

void Draw(Game& game, const cSprite& s) { Render(s, Device(game), game.log); }

void DrawActive(Game& game, const cSprite& s) {
  if (s.Active) Draw(game, s);
}

// Steps a frame forward, wrapping from EndFrame back to StartFrame.
void StepForward(cSprite& s) {
  s.FrameCurrent += 1;
  if (s.FrameCurrent >= s.EndFrame) s.FrameCurrent = s.StartFrame;
}

void AnimateShooter(Game& game, cSprite& s) {
  // A nonzero speed is reset to the clock's FrameAnimSpeed every frame, while a zero speed stays
  // zero, so that shooter never steps.
  if (s.AnimSpeed() != 0) s.SetAnimSpeed(game.clock.FrameAnimSpeed);
  s.AnimTheta += s.AnimSpeed();
  if (s.AnimTheta > 1) {
    s.AnimTheta = 0;
    // Only a shooter that actually changes frame marks the picture as changed, yet its vertexes
    // are rebuilt every frame.
    if (s.AnimDirection != 0) game.pictureChanged = true;
    if (s.AnimDirection == 1) {
      StepForward(s);
    } else if (s.AnimDirection == -1) {
      // Stepping back onto StartFrame or below it jumps to EndFrame.
      s.FrameCurrent -= 1;
      if (s.StartFrame >= s.FrameCurrent) s.FrameCurrent = s.EndFrame;
    }
  }
  s.SetVertexes(game.log);
}

// A dot has reached the tile centre once it is level with it or past it in its direction of
// travel; moving up from Y 200 toward a centre at 210, it has already reached. A dot with no known
// direction counts as arrived.
bool Reached(const cSprite& dot, int32_t cx, int32_t cy) {
  switch (dot.Direction) {
    case dirUp: return cy >= dot.LocationY;
    case dirDown: return dot.LocationY >= cy;
    case dirLeft: return cx >= dot.LocationX;
    case dirRight: return dot.LocationX >= cx;
    default: return true;
  }
}

std::string ScoreText(int32_t score) {
  // The score is zero-padded to seven digits, so 1234 reads "0001234".
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%07d", score);
  return buffer;
}

}  // namespace

void AnimateShooters(Game& game) {
  game.board.Shooters.ForEach([&](cSprite& s) { AnimateShooter(game, s); });
  // The next-piece preview animates with the shooters, at the same per-frame speed.
  AnimateShooter(game, game.board.NextPreview);
}

void AnimateSparkles(Game& game) {
  game.board.Sparkles.ForEach([&](cSprite& s) {
    // Unlike shooters, sparkles advance by their speed scaled by TimeScale, and they mark the
    // picture as changed only when their frame steps.
    s.AnimTheta += s.AnimSpeed() * game.clock.TimeScale;
    if (s.AnimTheta > 1) {
      s.AnimTheta = 0;
      StepForward(s);
      s.SetVertexes(game.log);
      game.pictureChanged = true;
    }
  });
}

void UpdateTrails(Game& game) {
  BoardState& board = game.board;
  if (!board.Trails) return;
  KeyedCollection<cSprite>& trails = *board.Trails;
  if (trails.Count() > 0) game.pictureChanged = true;
  const float speed = game.clock.TileSpeed;
  trails.ForEach([&](cSprite& dot) -> bool {
    if (board.TrailsHoming) {
      // In homing mode each dot heads for the tile named by its Follower and is removed once it
      // reaches that tile's centre.
      const cSprite* tile = board.Tiles ? board.Tiles->Find(dot.Follower) : nullptr;
      if (tile == nullptr) return false;  // the tile is gone: the whole update stops this frame
      const auto cx = static_cast<int32_t>(tile->CenterX());
      const auto cy = static_cast<int32_t>(tile->CenterY());
      if (Reached(dot, cx, cy)) {
        trails.Remove(Key(dot.Index));
        return true;
      }
    }
    switch (dot.Direction) {
      case dirUp: dot.SetVelocityY(-speed); break;
      case dirDown: dot.SetVelocityY(speed); break;
      case dirLeft: dot.SetVelocityX(-speed); break;
      case dirRight: dot.SetVelocityX(speed); break;
      default: break;
    }
    // Positions stay whole pixels: the velocity is added, then rounded to the nearest integer.
    dot.LocationX = static_cast<int32_t>(std::nearbyint(dot.LocationX + dot.VelocityX()));
    dot.LocationY = static_cast<int32_t>(std::nearbyint(dot.LocationY + dot.VelocityY()));
    dot.AnimTheta += dot.AnimSpeed() * game.clock.TimeScale;
    if (dot.AnimTheta > 1) {
      dot.AnimTheta = 0;
      StepForward(dot);
    }
    dot.SetVertexes(game.log);
    return true;
  });
}

void UpdatePopUpTexts(Game& game) {
  KeyedCollection<cPopUpText>& texts = game.board.PopUpTexts;
  if (texts.Count() > 0) game.pictureChanged = true;
  const float scale = game.clock.TimeScale;
  texts.ForEach([&](cPopUpText& t) {
    // A text is removed before it moves once Age reaches MaxLife, so one with MaxLife 3 moves
    // three times. Age counts frames, while movement is scaled by TimeScale.
    if (t.Age >= t.MaxLife) {
      texts.Remove(t.Index);
      return;
    }
    t.LocationX += t.VelocityX * scale;
    t.LocationY += t.VelocityY * scale;
    if (t.TextEffect == kBob && (t.LocationY <= t.StartY - kBobRange || t.LocationY >= t.StartY + kBobRange))
      t.VelocityY = -t.VelocityY;
    if (t.TextEffect == kSway && (t.LocationX <= t.StartX - kSwayRange || t.LocationX >= t.StartX + kSwayRange))
      t.VelocityX = -t.VelocityX;
    ++t.Age;
  });
}

void UpdateBoardBackdrop(Game& game) {
  cSprite& b = game.res.BoardBackdrop;
  const Rect& board = game.app.BoardRect;
  const float fullWidth = static_cast<float>(board.Width() + 2);
  if (b.Width >= fullWidth) {
    // Once fully grown, the backdrop snaps to the board rectangle and marks the picture as changed
    // only if that moved or resized it, so a settled backdrop forces no redraws.
    if (b.Width != fullWidth || b.LocationX != board.left || b.LocationY != board.top) game.pictureChanged = true;
    b.LocationX = board.left;
    b.LocationY = board.top;
    b.Width = fullWidth;
    b.Height = static_cast<float>(board.Height());
  } else {
    game.pictureChanged = true;
    // While growing, the backdrop stays square and is centred on the board centre.
    b.Width += kBackdropGrowth * game.clock.TimeScale;
    b.Height = b.Width;
    b.LocationX = static_cast<int32_t>(std::nearbyint(game.app.BoardCenterX - b.Width / 2));
    b.LocationY = static_cast<int32_t>(std::nearbyint(game.app.BoardCenterY - b.Height / 2));
  }
  b.SetVertexes(game.log);
}

void DrawBoardBackdrop(Game& game) { Draw(game, game.res.BoardBackdrop); }

void UpdateBar(Game& game) {
  Resources& r = game.res;
  if (BoardHidden(game)) return;
  if (!game.screen.GameRunning) game.state.BarTarget = 1;
  // Trace: with target 0.5 and BarShown 1, BarDrawn becomes 0.98. With target 0.8 and BarShown
  // 0.5, BarShown jumps to 0.8 while the blocks still show 0.5, then decay starts the next frame.
  if (r.BarShown <= 0) r.BarShown = 1;
  const int32_t blocksBefore = BarBlocks(r.BarDrawn);
  // The blocks show the level before a rise to the target, so the bar catches up a frame late.
  r.BarDrawn = r.BarShown;
  if (r.BarDrawn >= game.state.BarTarget) {
    r.BarDrawn -= kBarDecay;
    r.BarShown = r.BarDrawn;
  } else {
    r.BarShown = game.state.BarTarget;
  }
  // The picture is marked as changed only when the number of blocks changes, not for every small
  // decay step.
  if (BarBlocks(r.BarDrawn) != blocksBefore) game.pictureChanged = true;
}

void DrawBar(Game& game) {
  Resources& r = game.res;
  if (BoardHidden(game)) {
    Draw(game, r.MeterBack);
    return;
  }
  const int32_t n = BarBlocks(r.BarDrawn);
  const int32_t color = n <= kLastRedBlocks ? kBarRed : n <= kLastYellowBlocks ? kBarYellow : kBarGreen;
  // One sprite is moved and recoloured for each block, and MeterBack is drawn after the blocks so
  // it lies over them.
  cSprite& block = r.ProgressBlockSprite;
  for (int32_t k = 0; k < n; ++k) {
    block.LocationX = r.MeterBack.LocationX + kBarFirstBlockOffset + kBarBlockSpacing * k;
    block.LocationY = kBarBlockY;
    block.FrameCurrent = 0;
    block.Color = color;
    block.SetVertexes(game.log);
    Draw(game, block);
  }
  Draw(game, r.MeterBack);
}

void RenderSparkles(Game& game) { game.board.Sparkles.ForEach([&](cSprite& s) { Draw(game, s); }); }

void RenderMouseArrows(Game& game) {
  BoardState& board = game.board;
  // Aiming arrows and the bomb marker show only in a running game on the game interface with no
  // shot in flight.
  if (!board.MouseArrows || board.ShotMoving || !game.screen.GameRunning || game.screen.ActiveInterface != ifGame)
    return;
  DrawActive(game, game.res.BombMarker);
  board.MouseArrows->ForEach([&](cSprite& s) { Draw(game, s); });
}

void RenderTrails(Game& game) {
  if (game.board.Trails) game.board.Trails->ForEach([&](cSprite& s) { DrawActive(game, s); });
}

void RenderTiles(Game& game) {
  if (!game.board.Tiles) return;
  game.board.Tiles->ForEach([&](cSprite& s) {
    // Falling tiles are skipped here and drawn later by RenderFallingTiles, after the shooters, so
    // they appear above them.
    if (s.Active && s.Tile_State() != tsFalling) Draw(game, s);
  });
}

void RenderShooters(Game& game) {
  game.board.Shooters.ForEach([&](cSprite& s) { DrawActive(game, s); });
  game.board.ShooterBodies.ForEach([&](cSprite& s) { Draw(game, s); });
  Draw(game, game.board.NextPreview);
}

void RenderFallingTiles(Game& game) {
  if (!game.board.Tiles) return;
  game.board.Tiles->ForEach([&](cSprite& s) {
    if (s.Active && s.Tile_State() == tsFalling) Draw(game, s);
  });
}

void RenderPopUpTexts(Game& game) {
  game.board.PopUpTexts.ForEach([&](cPopUpText& t) {
    DrawBMTextLarge(game, t.Text, static_cast<int32_t>(std::nearbyint(t.LocationX)),
                    static_cast<int32_t>(std::nearbyint(t.LocationY)), kAlignCenter, t.Color, -1);
  });
}

void RenderGameOver(Game& game) { DrawActive(game, game.res.GameOverSprite); }

void DrawScore(Game& game) {
  const Rect& r = kMenuBarRects[kMenuBarScore];
  const GameState& s = game.state;
  // While the final score screen is still counting up its bonus, the score shown is the one from
  // before the bonus.
  const int32_t shown = (s.ShowingFinalScore && s.BonusShown < s.EndBonus) ? s.ScoreBeforeBonus : s.Score;
  // The score is centred on the menu-bar score rectangle, shifted 5 pixels right.
  const auto x = static_cast<int32_t>(std::nearbyint(r.left + (r.right - r.left) / 2.0 + kScoreOffsetX));
  DrawBMTextLarge(game, ScoreText(shown), x, r.top, kAlignCenter, kScoreColor, 0);
}

void DrawPauseState(Game& game) {
  // Nothing is drawn for scripted play or in puzzle mode. A running game shows either the two
  // paused lines or the pause button, not both.
  if (!game.screen.GameRunning || game.state.ScriptedPlay || game.app.GameMode == kModePuzzle) return;
  if (game.screen.GamePaused) {
    DrawBMTextLarge(game, _("Game Is"), game.app.BoardCenterX, game.app.BoardCenterY - kPauseLine1, kAlignCenter,
                    kPauseColor, 0);
    DrawBMTextLarge(game, _("Paused"), game.app.BoardCenterX, game.app.BoardCenterY - kPauseLine2, kAlignCenter,
                    kPauseColor, 0);
    return;
  }
  cSprite& button = game.res.GameTextSprite;
  button.FrameCurrent = game.app.PauseButtonFrame;
  button.LocationX = game.app.BoardRect.left + kPauseButtonDx;
  button.LocationY = game.app.BoardRect.top + kPauseButtonDy;
  button.SetVertexes(game.log);
  Draw(game, button);
}

void DrawPointer(Game& game) {
  // In windowed mode the pointer sprite is not drawn.
  if (!game.app.WindowedMode) DrawActive(game, game.res.PointerSprite);
}

}  // namespace flumox
