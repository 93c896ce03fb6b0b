// SPDX-License-Identifier: GPL-3.0-or-later
// The tile pass: a launched piece pushes the first piece it meets on until that one stops.
#include "board/tile_motion.h"

#include "board/launchers.h"
#include "board/match_finding.h"
#include "board/power_ups.h"
#include "board/tile_model.h"
#include "state/game.h"

namespace flumox {
namespace {

// Pieces grow in by this many pixels a frame (Puzzle, then Frantic and Arcade).
constexpr int16_t kPuzzleGrowRate = 2;
constexpr int16_t kFastGrowRate = 4;
constexpr double kGravity = 0.2;
// Collisions are looked for every this many pixels along the way, so no piece is skipped.
constexpr int32_t kSweepStep = 2;
// A pusher is placed this much closer behind the piece it pushes.
constexpr int32_t kPushGap = 4;

bool Vertical(int16_t direction) { return direction == dirUp || direction == dirDown; }

void StopMoving(cSprite& s) {
  s.SetVelocityX(0);
  s.SetVelocityY(0);
}

void ClearFirstHit(BoardState& board) {
  board.FirstHitKey.clear();
  board.FirstHitX = -1;
  board.FirstHitY = -1;
}

// Places f directly behind p, against p's direction of travel.
void PlaceBehind(cSprite& f, const cSprite& p) {
  switch (p.Direction) {
    case dirUp: f.LocationY = RoundLong(p.LocationY + static_cast<double>(p.Height)); break;
    case dirDown: f.LocationY = RoundLong(p.LocationY - static_cast<double>(p.Height)); break;
    case dirLeft: f.LocationX = RoundLong(p.LocationX + static_cast<double>(p.Width)); break;
    case dirRight: f.LocationX = RoundLong(p.LocationX - static_cast<double>(p.Width)); break;
    default: break;
  }
}

bool SticksOut(const BoardState& b, const cSprite& p) {
  return p.LocationX < b.GridLeft || p.LocationX + static_cast<double>(p.Width) > b.GridRight ||
         p.LocationY < b.GridTop || p.LocationY + static_cast<double>(p.Height) > b.GridBottom;
}

void EdgeStop(Game& game, TilePass& pass, cSprite& p) {
  BoardState& board = game.board;
  board.ShotMoving = false;
  pass.shotEnded = true;
  if (p.Tile_Color == tcBlaster) {
    BlasterLeavesGrid(game, pass, p);
    return;
  }
  if (p.Tile_Color == tcWildCard) WildCardTakesRandomColor(game, p);

  SetTileKind(game, p, p.Tile_Color, tsResting, kFrameRandom, false);
  StopMoving(p);
  switch (p.Direction) {
    case dirUp: p.LocationY = board.GridTop; break;
    case dirDown: p.LocationY = board.GridBottom - kTileSize; break;
    case dirLeft: p.LocationX = board.GridLeft; break;
    case dirRight: p.LocationX = board.GridRight - kTileSize; break;
    default: break;
  }
  pass.stoppedKey = p.Index;
  // p keeps its Follower afterwards; the next push that moves it overwrites it.
  if (!p.Follower.empty()) {
    cSprite& f = Existing(board.Tiles).Item(p.Follower);
    SetTileKind(game, f, f.Tile_Color, tsResting, kFrameRandom, false);
    StopMoving(f);
    pass.followerKey = f.Index;
    PlaceBehind(f, p);
    f.SetVertexes(game.log);
  }
  ClearFirstHit(board);
  board.TrailsHoming = true;
  if (p.Tile_Color == tcBomb) FindBombMatches(game, p.Index);
}

// p stops against q; its follower stops right behind it.
void Stop(Game& game, TilePass& pass, cSprite& p, cSprite& q, bool pushedTile) {
  BoardState& board = game.board;
  // Judged before the out-of-grid check, which may take the bomb's kind away.
  const bool bomb = p.Tile_Color == tcBomb;
  if (pushedTile) {
    board.TrailsHoming = true;
    board.ShotMoving = false;
    pass.shotEnded = true;
  }
  StopMoving(p);
  switch (p.Direction) {
    case dirUp: p.LocationY = RoundLong(q.LocationY + static_cast<double>(q.Height)); break;
    case dirDown: p.LocationY = RoundLong(q.LocationY - static_cast<double>(q.Height)); break;
    case dirLeft: p.LocationX = RoundLong(q.LocationX + static_cast<double>(q.Width)); break;
    case dirRight: p.LocationX = RoundLong(q.LocationX - static_cast<double>(q.Width)); break;
    default: break;
  }
  p.SetVertexes(game.log);

  cSprite& f = Existing(board.Tiles).Item(p.Follower);
  StopMoving(f);
  // At a Blocker, and for a Bomb, the follower is p itself.
  if (&f != &p) PlaceBehind(f, p);
  SetTileKind(game, p, p.Tile_Color, tsResting, kFrameRandom, false);
  SetTileKind(game, f, f.Tile_Color, tsResting, kFrameRandom, false);
  f.SetVertexes(game.log);

  if (!board.FirstHitKey.empty()) {
    const cSprite& first = Existing(board.Tiles).Item(board.FirstHitKey);
    if (first.LocationX == board.FirstHitX && first.LocationY == board.FirstHitY) {
      // The pushed piece never moved: only the pusher came to rest somewhere new.
      pass.stoppedKey = p.Follower;
      pass.followerKey.clear();
    } else {
      pass.stoppedKey = p.Index;
      pass.followerKey = p.Follower;
    }
    ClearFirstHit(board);
  }
  SetTileKind(game, q, q.Tile_Color, tsResting, kFrameRandom, false);
  StopMoving(q);
  p.Follower.clear();
  // A pusher left outside the grid by a push that could not move drops off the board.
  CheckOutOfGrid(game);
  if (bomb) FindBombMatches(game, q.Index);
}

// Steps p from its old coordinate to its new one along its axis; true at the first overlap.
bool Sweep(cSprite& p, const cSprite& q, int32_t oldX, int32_t oldY) {
  int32_t& coordinate = Vertical(p.Direction) ? p.LocationY : p.LocationX;
  const int32_t target = coordinate;
  const int32_t from = Vertical(p.Direction) ? oldY : oldX;
  const int32_t step = target >= from ? kSweepStep : -kSweepStep;
  bool hit = false;
  for (int32_t c = from; step > 0 ? c <= target : c >= target; c += step) {
    coordinate = c;
    if (p.Collided(q)) {
      hit = true;
      break;
    }
  }
  coordinate = target;
  return hit;
}

void Push(Game& game, cSprite& p, cSprite& q) {
  BoardState& board = game.board;
  q.Follower = p.Index;
  if (board.FirstHitKey.empty()) {
    board.FirstHitKey = q.Index;
    board.FirstHitX = q.LocationX;
    board.FirstHitY = q.LocationY;
  }
  switch (p.Direction) {
    case dirUp:
      q.SetVelocityY(p.VelocityY());
      p.LocationY = RoundLong(q.LocationY + static_cast<double>(q.Height) - kPushGap);
      break;
    case dirDown:
      q.SetVelocityY(p.VelocityY());
      p.LocationY = RoundLong(q.LocationY - static_cast<double>(q.Height) - kPushGap);
      break;
    case dirLeft:
      q.SetVelocityX(p.VelocityX());
      p.LocationX = RoundLong(q.LocationX + static_cast<double>(q.Width) - kPushGap);
      break;
    case dirRight:
      q.SetVelocityX(p.VelocityX());
      p.LocationX = RoundLong(q.LocationX - static_cast<double>(q.Width) - kPushGap);
      break;
    default:
      break;
  }
  p.SetVertexes(game.log);
  SetTileKind(game, q, q.Tile_Color, tsMoving, kFrameRandom, false);
  q.SetAnimSpeed(game.clock.FrameAnimSpeed);
  q.Direction = p.Direction;
}

// A growing piece takes its full size in its own cell.
void SettleFullSize(cSprite& p) {
  p.LocationX = RoundLong(p.StartX);
  p.LocationY = RoundLong(p.StartY);
  p.Width = p.Height = kTileSize;
  p.FrameCurrent = p.StartFrame;
}

// Moving p against q; true when it ends p's turn.
bool CollisionTest(Game& game, TilePass& pass, cSprite& p, cSprite& q, int32_t oldX, int32_t oldY) {
  if (&q == &p || q.Tile_State() == tsFalling || q.Launching || q.Index == p.Follower) return false;
  if (q.Tile_Color == tcNone) {
    q.SetTile_State(tsFalling);
    return false;
  }
  if (!Sweep(p, q, oldX, oldY)) return false;
  // A piece still growing in is met as the whole cell it will fill: stopping or pushing against
  // its smaller picture would leave both pieces between cells.
  if (q.Tile_State() == tsGrowing) {
    SettleFullSize(q);
    SetTileKind(game, q, q.Tile_Color, tsResting, kFrameRandom, false);
    q.SetVertexes(game.log);
  }

  if (!p.Follower.empty()) {
    Stop(game, pass, p, q, true);
    return true;
  }
  BoardState& board = game.board;
  if (p.Tile_Color == tcBlaster) {
    BlasterHits(game, q);
    return true;
  }
  if (p.Tile_Color == tcWildCard) WildCardTakesKind(game, p, q);
  if (q.Tile_Color == tcBlocker || p.Tile_Color == tcBomb) {
    pass.stoppedKey = p.Index;
    p.Follower = p.Index;
    board.TrailsHoming = true;
    board.ShotMoving = false;
    pass.shotEnded = true;
    Stop(game, pass, p, q, false);
    return true;
  }
  // One stop per pass: a second push waits for the next pass.
  if (pass.shotEnded) return true;
  Push(game, p, q);
  return true;
}

void Animate(Game& game, cSprite& p) {
  if (p.AnimSpeed() != 0) p.SetAnimSpeed(game.clock.FrameAnimSpeed);
  p.AnimTheta += p.AnimSpeed();
  if (p.AnimTheta <= 1) return;
  p.AnimTheta = 0;
  if (p.Tile_Color == tcBlocker) return;
  if (p.AnimDirection != 0) game.pictureChanged = true;
  if (p.AnimDirection == 1) {
    p.FrameCurrent += 1;
    if (p.FrameCurrent >= p.EndFrame) p.FrameCurrent = p.StartFrame;
  } else if (p.AnimDirection == -1) {
    p.FrameCurrent -= 1;
    if (p.StartFrame >= p.FrameCurrent) p.FrameCurrent = p.EndFrame;
  }
}

void Grow(cSprite& p, const TilePass& pass) {
  p.Width += pass.growStep;
  p.Height += pass.growStep;
  p.LocationX = RoundLong(p.LocationX - static_cast<double>(pass.halfStep));
  p.LocationY = RoundLong(p.LocationY - static_cast<double>(pass.halfStep));
}

void Travel(Game& game, TilePass& pass, cSprite& p) {
  BoardState& board = game.board;
  board.ShotMoving = true;
  const int32_t oldX = p.LocationX, oldY = p.LocationY;
  const float speed = game.clock.TileSpeed;
  switch (p.Direction) {
    case dirUp: if (p.VelocityY() != 0) p.SetVelocityY(-speed); break;
    case dirDown: if (p.VelocityY() != 0) p.SetVelocityY(speed); break;
    case dirLeft: if (p.VelocityX() != 0) p.SetVelocityX(-speed); break;
    case dirRight: if (p.VelocityX() != 0) p.SetVelocityX(speed); break;
    default: break;
  }
  p.LocationX = RoundLong(p.LocationX + static_cast<double>(p.VelocityX()));
  p.LocationY = RoundLong(p.LocationY + static_cast<double>(p.VelocityY()));
  if (p.Launching) {
    // No edge test until the piece is wholly inside the grid.
    if (!SticksOut(board, p)) p.Launching = false;
  } else if (SticksOut(board, p)) {
    EdgeStop(game, pass, p);
    if (pass.cutShort) return;
  }
  p.SetVertexes(game.log);

  if (p.Tile_State() != tsMoving) return;
  board.Tiles->ForEach([&](cSprite& q) { return !CollisionTest(game, pass, p, q, oldX, oldY); });
}

void StepTile(Game& game, TilePass& pass, cSprite& p) {
  BoardState& board = game.board;
  const float timeScale = game.clock.TimeScale;
  // Only a piece at rest at its full size keeps its place.
  if (p.Tile_State() != tsResting || p.Width < kTileSize || p.Height < kTileSize) game.pictureChanged = true;

  if (p.Tile_State() == tsFalling) {
    p.LocationX = RoundLong(p.LocationX + static_cast<double>(p.VelocityX()));
    p.LocationY = RoundLong(p.LocationY + static_cast<double>(p.VelocityY()));
    p.SetVelocityY(static_cast<float>(p.VelocityY() + kGravity * timeScale * timeScale));
    if (p.LocationY >= game.app.BoardRect.bottom) {
      // p finishes its own steps this pass; the walk holds it until then.
      board.Tiles->Remove(p.Index);
      if (board.Sparkles.Contains(p.Index)) board.Sparkles.Remove(p.Index);
      if (game.app.GameMode == kModeFrantic && board.Tiles->Count() == 0) game.state.AddInPending = true;
    }
  }

  if (p.Tile_State() == tsGrowing) {
    Grow(p, pass);
    if (p.Width < kTileSize && p.Height < kTileSize) {
      board.TilesGrowing = true;
    } else {
      SettleFullSize(p);
      SetTileKind(game, p, p.Tile_Color, tsResting, kFrameRandom, false);
    }
  } else if (p.Tile_State() != tsFalling && (p.Width < kTileSize || p.Height < kTileSize)) {
    // A growing piece that was pushed or stopped on finishes growing without holding the launchers.
    Grow(p, pass);
    if (p.Width >= kTileSize || p.Height >= kTileSize) {
      SettleFullSize(p);
      p.SetAnimSpeed(0);
    }
  }

  Animate(game, p);

  if (p.Tile_State() == tsMoving) {
    Travel(game, pass, p);
  } else {
    p.SetVertexes(game.log);
  }
}

}  // namespace

void CheckOutOfGrid(Game& game) {
  const BoardState& board = game.board;
  Existing(game.board.Tiles).ForEach([&](cSprite& t) {
    if (t.Tile_State() != tsResting) return;
    if (t.LocationY < board.GridTop || t.LocationY > board.GridBottom - kTileSize ||
        t.LocationX < board.GridLeft || t.LocationX > board.GridRight - kTileSize) {
      t.SetTile_State(tsFalling);
      t.Tile_Color = tcNone;
    }
  });
}

void UpdateTiles(Game& game) {
  Guard(game.log, "UpdateTiles", [&] {
    BoardState& board = game.board;
    if (!board.Tiles) return;
    TilePass pass;
    const int16_t rate = game.app.GameMode == kModePuzzle ? kPuzzleGrowRate : kFastGrowRate;
    pass.growStep = static_cast<int16_t>(RoundLong(static_cast<double>(game.clock.TimeScale) * rate));
    pass.halfStep = pass.growStep / 2.0f;
    pass.wasGrowing = board.TilesGrowing;
    board.TilesGrowing = false;

    // Pieces added during the pass (bomb debris) start on the next pass.
    board.Tiles->ForEach([&](cSprite& p) {
      StepTile(game, pass, p);
      return !pass.cutShort;
    });

    if (!pass.cutShort) {
      const ModeClockResult clock = game.hooks.UpdateModeClock(game);
      if (clock.boardUpdateEnds || clock.tilesAdded) game.pictureChanged = true;
      if (clock.boardUpdateEnds) return;
      pass.tilesAdded = clock.tilesAdded;
    }
    if (pass.shotEnded) FindMatches(game, pass.stoppedKey, pass.followerKey);
    if (pass.shotEnded || pass.tilesAdded || (pass.wasGrowing && !board.TilesGrowing)) SetShooters(game);

    GameState& state = game.state;
    if (state.TutorialRunning && state.TutorialWaitSettle && !pass.shotEnded && !board.TilesGrowing &&
        !board.ShotMoving) {
      AddChecked(state.TutorialStep, 1);
      state.TutorialWaitSettle = false;
      game.hooks.TutorialSet(game);
    }
  });
}

}  // namespace flumox
