// SPDX-License-Identifier: GPL-3.0-or-later
// Launching: a piece leaves its launcher at TileSpeed with five star dots behind it.
#include "board/launching.h"

#include <string>

#include "audio/sound_slots.h"
#include "board/launchers.h"
#include "board/tile_model.h"
#include "core/random.h"
#include "state/game.h"

namespace flumox {
namespace {

constexpr int16_t kTrailDots = 5;
constexpr int32_t kTrailSpacing = 16;
constexpr int32_t kTrailDotSize = 16;
constexpr int16_t kTrailFirstFrame = 15;  // dot i shows frame 15 - 2i
constexpr int16_t kTrailFrameStep = 2;
// The star sheet: 4 x 4 frames.
constexpr int32_t kStarSheetPerRow = 4;
constexpr int32_t kStarSheetFrames = 16;
constexpr float kStarSheetCell = 0.25f;

}  // namespace

// Clears the helper arrows, counts the launch, then builds a moving piece of the given kind at the
// rounded point with velocity TileSpeed along the direction, adds it to the board's tiles and
// gives it a trail. A direction other than the four leaves the velocity unset.
void LaunchNewTile(Game& game, float x, float y, int16_t kind, int16_t direction) {
  Guard(game.log, "LaunchNewTile", [&] {
    BoardState& board = game.board;
    GameState& state = game.state;
    board.MouseArrows.reset();
    // Scripted play and the tutorial fire pieces too, but only real shots reach the totals and the
    // record.
    if (!state.ScriptedPlay && !state.TutorialRunning) {
      AddChecked(state.TotalLaunches, 1);
      AddChecked(game.record.shots, 1);
      if (IsPowerUp(kind)) AddChecked(game.record.powerUps, 1);
    }

    cSprite tile = NewTileSprite();
    SetTileKind(game, tile, kind, tsMoving, kFrameStart, false);
    tile.Index = NewKey(game);
    tile.Launching = true;
    tile.Direction = direction;
    board.ShotMoving = true;

    tile.SetAnimSpeed(kTileAnimSpeed);
    tile.AnimPong = false;
    tile.AnimDirection = RandomInt(game.random, -1, 1, true);

    // Start is taken from the rounded location, so StartX and StartY always hold whole pixels, the
    // same as LocationX and LocationY.
    tile.LocationX = RoundLong(x);
    tile.LocationY = RoundLong(y);
    tile.StartX = static_cast<float>(tile.LocationX);
    tile.StartY = static_cast<float>(tile.LocationY);

    const float speed = game.clock.TileSpeed;
    switch (direction) {
      case dirUp: tile.SetVelocityY(-speed); break;
      case dirDown: tile.SetVelocityY(speed); break;
      case dirLeft: tile.SetVelocityX(-speed); break;
      case dirRight: tile.SetVelocityX(speed); break;
      default: break;
    }
    tile.StartVelocityX = tile.VelocityX();
    tile.StartVelocityY = tile.VelocityY();
    tile.Clip = true;
    tile.SetVertexes(game.log);

    // The key is copied first because the tile is moved into the shared sprite on the next line.
    const std::string key = tile.Index;
    const std::shared_ptr<cSprite> added = Existing(board.Tiles).Add(std::make_shared<cSprite>(std::move(tile)), key);
    // The trail is built from the copy held in the collection, so it uses the piece's final
    // centre, direction and velocity.
    InitTrails(game, *added);
    PlaySound(game.sounds, kSlotLaunch);
    state.GameHasMoves = true;
  });
}

// Replaces any earlier trail with five star dots tinted in the piece's colour. Each is placed
// behind the piece's centre, against its direction of travel, and given the same velocity, so the
// gaps stay fixed. Follower ties each dot to the piece's key.
void InitTrails(Game& game, const cSprite& tile) {
  Guard(game.log, "InitTrails", [&] {
    BoardState& board = game.board;
    board.Trails.emplace();
    board.TrailsHoming = false;
    const double cx = tile.CenterX(), cy = tile.CenterY();
    // Integer division first: half is 8, which centres each 16 px dot across the line of travel.
    const double half = kTrailDotSize / 2;
    for (int16_t i = 1; i <= kTrailDots; ++i) {
      cSprite dot;
      dot.Init(game.res.Textures[kTextureStar], game.app.BoardRect);
      dot.FramesPerRow = kStarSheetPerRow;
      dot.FramesTotal = kStarSheetFrames;
      dot.RowOffset = 0;
      dot.AnimDimensions = kStarSheetCell;
      dot.Width = dot.Height = kTrailDotSize;
      dot.StartFrame = dot.EndFrame = 0;
      dot.SetAnimSpeed(0);
      dot.Index = std::to_string(i);
      dot.Follower = tile.Index;
      dot.Direction = tile.Direction;
      dot.Color = TileColorRGB(tile.Tile_Color);
      dot.RHW = 1;
      dot.ScaleSize = 1;
      dot.RotationAngle = 0;
      dot.Clip = true;
      dot.Active = true;
      // Dot 1 shows frame 13 and dot 5 shows frame 5, one step of 2 per dot.
      dot.FrameCurrent = static_cast<float>(kTrailFirstFrame - kTrailFrameStep * i);
      // Example, an upward piece centred at (100, 200): dot 1 lands at (92, 216) and dot 5 at (92,
      // 280), 16 px apart below it.
      const double behind = static_cast<double>(kTrailSpacing) * i;
      switch (tile.Direction) {
        case dirUp:
          dot.LocationX = RoundLong(cx - half);
          dot.LocationY = RoundLong(cy + behind);
          dot.SetVelocityY(tile.VelocityY());
          break;
        case dirDown:
          dot.LocationX = RoundLong(cx - half);
          dot.LocationY = RoundLong(cy - behind);
          dot.SetVelocityY(tile.VelocityY());
          break;
        case dirLeft:
          dot.LocationX = RoundLong(cx + behind);
          dot.LocationY = RoundLong(cy - half);
          dot.SetVelocityX(tile.VelocityX());
          break;
        case dirRight:
          dot.LocationX = RoundLong(cx - behind);
          dot.LocationY = RoundLong(cy - half);
          dot.SetVelocityX(tile.VelocityX());
          break;
        default:
          break;
      }
      dot.StartX = static_cast<float>(dot.LocationX);
      dot.StartY = static_cast<float>(dot.LocationY);
      dot.SetVertexes(game.log);
      board.Trails->Add(std::move(dot), Key(i));
    }
  });
}

// The piece's kind and direction are read before the launcher is made inactive. Its position is
// left as it is, so a pressed launcher fires from its pulled-back spot.
void FireLauncher(Game& game, int16_t n) {
  cSprite& launcher = game.board.Shooters.Item(Key(n));
  LaunchNewTile(game, static_cast<float>(launcher.LocationX), static_cast<float>(launcher.LocationY),
                launcher.Tile_Color, launcher.Direction);
  launcher.Active = false;
  ReleaseLauncher(game, n, true);
}

}  // namespace flumox
