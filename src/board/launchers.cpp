// SPDX-License-Identifier: GPL-3.0-or-later
// Launchers: the ring around the grid, which of them may fire, and the pull-back on a press.
#include "board/launchers.h"

#include <array>
#include <string>

#include "audio/sound_slots.h"
#include "board/tile_model.h"
#include "core/random.h"
#include "state/game.h"

namespace flumox {
namespace {

// Launchers stand this far from the grid's edge (top-left to top-left of the nearest cell).
constexpr int32_t kLauncherGap = 46;
// A pressed launcher draws back this far; its housing sits this far out at rest and pressed.
constexpr int32_t kPullBack = 5;
constexpr int32_t kHousingOffset = 12;
constexpr int32_t kHousingPressedOffset = 21;
// No launcher can fire: pieces fly up to this fast.
constexpr int16_t kBlockedGameMaxRise = -20;

// The launcher sheet: 4 x 4 frames of 32 x 32.
constexpr int32_t kLauncherSheetPerRow = 4;
constexpr int32_t kLauncherSheetFrames = 16;
constexpr float kLauncherSheetCell = 0.25f;

// The next-piece box of the status bar; the preview sits centred across it, at its top.
constexpr Rect kNextPieceBox{60, 268, 144, 301};

// The bomb marker: one 128 x 128 frame, centred on the cell where the bomb will land.
constexpr int32_t kBombMarkerInset = 34;

struct SideLook {
  int16_t restFrame;
  int16_t pressedFrame;
  int16_t arrowFrame;
  int32_t housingAcross;  // housing offset across the firing axis at rest
  int32_t outward;        // +1 when "away from the grid" is +x or +y
  bool vertical;          // fires along y
};

// Indexed by Direction.
constexpr std::array<SideLook, dirRight + 1> kSides{{
    {0, 0, 0, 0, 0, false},
    {0, 4, 8, 2, +1, true},     // dirUp: bottom side
    {2, 6, 9, 1, -1, true},     // dirDown: top side
    {3, 7, 10, 0, +1, false},   // dirLeft: right side
    {1, 5, 11, 0, -1, false},   // dirRight: left side
}};

const SideLook& Side(int16_t direction) {
  if (direction < dirUp || direction > dirRight) Raise(kErrSubscript);
  return kSides[direction];
}

struct LauncherPlace {
  int16_t direction;
  int32_t x, y;
  int16_t firstCell;
  int16_t step;  // to the next cell of the lane
};

// Launchers 1..9 top, 10..18 bottom, 19..27 left, 28..36 right; k counts along the side.
LauncherPlace PlaceOf(const BoardState& board, int16_t n) {
  const auto k = static_cast<int16_t>((n - 1) % kLaunchersPerSide + 1);
  const int16_t side = static_cast<int16_t>((n - 1) / kLaunchersPerSide);
  const auto& cells = board.CellRects;
  const int16_t perSide = kCellsPerSide;
  const int16_t lastCell = perSide * perSide;
  switch (side) {
    case 0:
      return {dirDown, cells[k].left, board.GridTop - kLauncherGap, k, perSide};
    case 1:
      return {dirUp, cells[k].left, cells[lastCell].top + kLauncherGap,
              static_cast<int16_t>(lastCell - perSide + k), static_cast<int16_t>(-perSide)};
    case 2:
      return {dirRight, board.GridLeft - kLauncherGap, cells[perSide * k].top,
              static_cast<int16_t>(1 + perSide * (k - 1)), 1};
    default:
      return {dirLeft, cells[perSide].left + kLauncherGap, cells[perSide * k].top,
              static_cast<int16_t>(perSide * k), -1};
  }
}

cSprite& Launcher(Game& game, int16_t n) { return game.board.Shooters.Item(Key(n)); }

// The kind a lane cell holds for the fire rule: the first resting piece over it, or a growing
// one counted from its cell's corner; tcNone when none.
int16_t KindInCell(const BoardState& board, int16_t cell) {
  const Rect& c = board.CellRects[cell];
  int16_t kind = tcNone;
  Existing(board.Tiles).ForEach([&](const cSprite& t) {
    bool over = false;
    if (t.Tile_State() == tsResting) {
      over = Overlaps(t, c);
    } else if (t.Tile_State() == tsGrowing) {
      over = Overlaps(t.StartX, t.StartY, t.LocationX + kTileSize, t.LocationY + kTileSize, c.left,
                      c.top, c.right, c.bottom);
    }
    if (!over) return true;
    kind = t.Tile_Color;
    return false;
  });
  return kind;
}

// A launched piece enters only if it can push the one piece in front of it a cell or more.
bool CanFire(const BoardState& board, int16_t n) {
  const int16_t first = KindInCell(board, board.Lanes[1][n]);
  if (first == tcNone) return true;
  if (first == tcBlocker) return false;
  return KindInCell(board, board.Lanes[2][n]) == tcNone;
}

// The marker is one of the fixed sprites (its sheet, size and clip are set with them).
void PlaceBombMarker(Game& game, const Rect& cell) {
  cSprite& marker = game.res.BombMarker;
  marker.LocationX = cell.left - kBombMarkerInset;
  marker.LocationY = cell.top - kBombMarkerInset;
  marker.Active = true;
  marker.SetVertexes(game.log);
}

cSprite NewLauncherSheetSprite(Game& game) {
  cSprite s;
  s.Init(game.res.Textures[kTextureLauncher], game.app.BoardRect);
  s.FramesPerRow = kLauncherSheetPerRow;
  s.FramesTotal = kLauncherSheetFrames;
  s.AnimDimensions = kLauncherSheetCell;
  s.Width = s.Height = kTileSize;
  s.Color = kWhite;
  s.RHW = 1;
  s.ScaleSize = 1;
  s.Active = true;
  return s;
}

// Puts the housing of launcher n at rest or pressed: only the coordinate along the axis moves.
void PlaceHousing(Game& game, int16_t n, bool pressed) {
  cSprite& body = game.board.ShooterBodies.Item(Key(n));
  const SideLook& side = Side(body.Direction);
  const Rect& rest = game.board.LauncherRects[n];
  const int32_t along = side.outward * (pressed ? kHousingPressedOffset : kHousingOffset);
  if (side.vertical) {
    body.LocationY = rest.top + along;
  } else {
    body.LocationX = rest.left + along;
  }
  body.FrameCurrent = pressed ? side.pressedFrame : side.restFrame;
  body.SetVertexes(game.log);
}

}  // namespace

void AddShooterBody(Game& game, const cSprite& launcher) {
  cSprite body = NewLauncherSheetSprite(game);
  const SideLook& side = Side(launcher.Direction);
  body.StartFrame = 0;
  body.EndFrame = kLauncherSheetFrames - 1;
  body.SetAnimSpeed(0);
  body.AnimDirection = 1;
  body.Clip = false;
  body.Direction = launcher.Direction;
  body.FrameCurrent = side.restFrame;
  const int32_t along = side.outward * kHousingOffset;
  body.LocationX = launcher.LocationX + (side.vertical ? side.housingAcross : along);
  body.LocationY = launcher.LocationY + (side.vertical ? along : 0);
  body.Index = launcher.Index;
  body.SetVertexes(game.log);
  game.board.ShooterBodies.Add(std::move(body), launcher.Index);
}

void InitShooters(Game& game) {
  Guard(game.log, "InitShooters", [&] {
    BoardState& board = game.board;
    GameState& state = game.state;
    board.Shooters = {};
    board.ShooterBodies = {};

    const int32_t n = board.ActiveColors.Count();
    state.ThisPiece = board.ActiveColors.At(RandomInt(game.random, 1, static_cast<int16_t>(n), false));
    if (game.app.GameMode == kModeArcade && state.BandFinalLevel) state.ThisPiece = tcBlaster;
    state.NextPiece = board.ActiveColors.At(RandomInt(game.random, 1, static_cast<int16_t>(n), false));

    for (int16_t i = 1; i <= kLauncherCount; ++i) {
      const LauncherPlace place = PlaceOf(board, i);
      cSprite launcher = NewTileSprite();
      launcher.Shooter = true;
      launcher.Clip = false;
      launcher.AnimPong = false;
      SetTileKind(game, launcher, state.ThisPiece, tsMoving, kFrameRandom, false);
      launcher.SetAnimSpeed(0);
      launcher.FrameCurrent = launcher.StartFrame;
      launcher.Direction = place.direction;
      launcher.LocationX = place.x;
      launcher.LocationY = place.y;
      launcher.StartX = static_cast<float>(place.x);
      launcher.StartY = static_cast<float>(place.y);
      launcher.Index = Key(i);

      const Rect rect{place.x, place.y, place.x + kTileSize, place.y + kTileSize};
      board.LauncherRects[i] = rect;
      const SideLook& side = Side(place.direction);
      Rect body = rect;
      const int32_t shift = side.outward * kHousingOffset;
      if (side.vertical) {
        body.top += shift;
        body.bottom += shift;
      } else {
        body.left += shift;
        body.right += shift;
      }
      board.LauncherBodyRects[i] = body;

      launcher.SetVertexes(game.log);
      AddShooterBody(game, launcher);
      board.Shooters.Add(std::move(launcher), Key(i));
    }

    for (int16_t i = 1; i <= kLauncherCount; ++i) {
      const LauncherPlace place = PlaceOf(board, i);
      for (int16_t k = 1; k <= kCellsPerSide; ++k)
        board.Lanes[k][i] = static_cast<int16_t>(place.firstCell + place.step * (k - 1));
    }

    cSprite preview = NewTileSprite();
    preview.LocationX = kNextPieceBox.left + (kNextPieceBox.Width() - kTileSize) / 2;
    preview.LocationY = kNextPieceBox.top;
    preview.SetAnimSpeed(kTileAnimSpeed);
    preview.AnimDirection = RandomInt(game.random, -1, 1, true);
    preview.Shooter = true;
    preview.Clip = false;
    SetTileKind(game, preview, state.NextPiece, tsMoving, kFrameStart, false);
    preview.SetVertexes(game.log);
    board.NextPreview = std::move(preview);
  });
}

void SetShooters(Game& game) {
  Guard(game.log, "SetShooters", [&] {
    BoardState& board = game.board;
    const int16_t piece = game.state.ThisPiece;
    const bool arcade = game.app.GameMode == kModeArcade;
    bool anyActive = false;
    for (int16_t i = 1; i <= kLauncherCount; ++i) {
      cSprite& launcher = Launcher(game, i);
      const bool canFire = CanFire(board, i);
      SetTileKind(game, launcher, piece, tsMoving, kFrameRandom, false);
      if (IsPowerUp(piece)) {
        launcher.SetAnimSpeed(kTileAnimSpeed);
        launcher.AnimDirection = RandomInt(game.random, -1, 1, true);
      } else {
        launcher.SetAnimSpeed(0);
      }
      launcher.FrameCurrent = launcher.StartFrame;
      launcher.SetVertexes(game.log);
      // Blasters and Bombs clear their own way, so they fire into any lane.
      launcher.Active = (arcade && (piece == tcBlaster || piece == tcBomb)) ? true : canFire;
      anyActive = anyActive || launcher.Active;
    }
    if (!anyActive) {
      StopSound(game.sounds, kSlotAlarm);
      game.hooks.ExplodeBoard(game, kBlockedGameMaxRise);
    }
    SetTileKind(game, board.NextPreview, game.state.NextPiece, tsMoving, kFrameStart, false);
  });
}

void PressLauncher(Game& game, int16_t n) {
  cSprite& launcher = Launcher(game, n);
  const SideLook& side = Side(launcher.Direction);
  if (side.vertical) {
    launcher.LocationY += side.outward * kPullBack;
  } else {
    launcher.LocationX += side.outward * kPullBack;
  }
  launcher.SetAnimSpeed(kTileAnimSpeed);
  launcher.AnimDirection = RandomInt(game.random, -1, 1, true);
  launcher.SetVertexes(game.log);
  if (launcher.Active) PlaceHousing(game, n, true);
}

void ReleaseLauncher(Game& game, int16_t n, bool keepPosition) {
  cSprite& launcher = Launcher(game, n);
  const SideLook& side = Side(launcher.Direction);
  if (!keepPosition) {
    if (side.vertical) {
      launcher.LocationY = RoundLong(launcher.StartY);
    } else {
      launcher.LocationX = RoundLong(launcher.StartX);
    }
  }
  launcher.SetAnimSpeed(IsPowerUp(launcher.Tile_Color) ? kTileAnimSpeed : 0);
  launcher.FrameCurrent = launcher.StartFrame;
  launcher.SetVertexes(game.log);
  PlaceHousing(game, n, false);
}

void SetMouseArrows(Game& game, const cSprite& launcher) {
  Guard(game.log, "SetMouseArrows", [&] {
    if (!launcher.Active) return;
    BoardState& board = game.board;
    board.MouseArrows.emplace();
    game.res.BombMarker.Active = false;
    const int16_t n = static_cast<int16_t>(std::stoi(launcher.Index.substr(1)));
    const int16_t piece = game.state.ThisPiece;
    const SideLook& side = Side(launcher.Direction);
    bool seen = false;
    for (int16_t k = 1; k <= kCellsPerSide; ++k) {
      const int16_t c = board.Lanes[k][n];
      const Rect& cell = board.CellRects[c];
      bool occupied = false, blocker = false;
      Existing(board.Tiles).ForEach([&](const cSprite& t) {
        if (!Overlaps(t, cell)) return true;
        occupied = true;
        blocker = t.Tile_Color == tcBlocker;
        return false;
      });
      if (piece == tcBlaster) occupied = occupied && !blocker;
      if (piece == tcBomb && occupied) {
        PlaceBombMarker(game, cell);
        return;
      }
      if (piece != tcBlaster && piece != tcBomb && blocker && board.MouseArrows->Count() > 0) return;
      if (occupied) {
        if (!seen) {
          seen = true;
          continue;
        }
        // A Blaster goes on through every piece.
        if (piece != tcBlaster) return;
      } else {
        cSprite arrow = NewLauncherSheetSprite(game);
        arrow.SetAnimSpeed(0);
        arrow.LocationX = cell.left;
        arrow.LocationY = cell.top;
        arrow.FrameCurrent = side.arrowFrame;
        arrow.SetVertexes(game.log);
        board.MouseArrows->Add(std::move(arrow));
      }
      if (piece == tcBomb && k == kCellsPerSide) PlaceBombMarker(game, cell);
    }
  });
}

int16_t RestingHousingFrame(int16_t direction) { return Side(direction).restFrame; }
int16_t LitHousingFrame(int16_t direction) { return Side(direction).pressedFrame; }

int16_t LauncherAt(const Game& game, int32_t x, int32_t y) {
  int16_t found = kNoLauncher;
  for (int16_t i = 1; i <= kLauncherCount; ++i) {
    if (PointInRect(game.board.LauncherRects[i], x, y) || PointInRect(game.board.LauncherBodyRects[i], x, y))
      found = i;
  }
  return found;
}

}  // namespace flumox
