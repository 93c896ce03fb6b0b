// SPDX-License-Identifier: GPL-3.0-or-later
// Power-ups: the Blaster's path of destruction, the Wild Card's borrowed kind, the Bomb's blast.
#include "board/power_ups.h"

#include <array>
#include <vector>

#include "audio/sound_slots.h"
#include "board/match_finding.h"
#include "board/tile_model.h"
#include "board/tile_motion.h"
#include "core/random.h"
#include "state/game.h"

namespace flumox {
namespace {

// The steepest upward kick: vertical speed is drawn between -kKickSpan and this, times the time
// scale, and negative Y is upward because gravity in the tile pass adds to VelocityY.
constexpr int16_t kBlastMaxRise = -10;
// Each blasted piece throws this many extra bits, so a blast of 5 pieces sends 5 pieces and 15
// debris flying.
constexpr int16_t kDebrisPerPiece = 3;
constexpr int16_t kDebrisMinSize = 8;
constexpr int16_t kDebrisMaxSize = 24;
constexpr int16_t kKickSpan = 4;

// Throws a blasted piece or a bit of debris: a random size and an upward kick.
void Fling(Game& game, cSprite& s) {
  const float timeScale = game.clock.TimeScale;
  // Kicks are pixels per frame, so they are scaled by the clock's time scale.
  s.SetVelocityX(RandomInt(game.random, -kKickSpan, kKickSpan, true) * timeScale);
  s.SetVelocityY(RandomInt(game.random, -kKickSpan, kBlastMaxRise, true) * timeScale);
}

// Spawns one bit of debris at (x, y) as a new Tiles entry under a fresh key; since it is added
// during the tile pass, it first moves on the next pass.
void AddDebris(Game& game, int16_t kind, int32_t x, int32_t y) {
  cSprite debris = NewTileSprite();
  debris.Index = NewKey(game);
  SetTileKind(game, debris, kind, tsFalling, kFrameStart, false);
  debris.SetAnimSpeed(kTileAnimSpeed);
  // With 0, the debris keeps its frame, since Animate only steps frames for 1 and -1.
  debris.AnimDirection = RandomInt(game.random, -1, 1, true);
  debris.Width = debris.Height = RandomInt(game.random, kDebrisMinSize, kDebrisMaxSize, false);
  debris.LocationX = x;
  debris.LocationY = y;
  debris.StartX = static_cast<float>(x);
  debris.StartY = static_cast<float>(y);
  // The look stays the kind's, but tcNone keeps debris out of bomb blasts and makes CollisionTest
  // pass it by.
  debris.Tile_Color = tcNone;
  Fling(game, debris);
  debris.Mirror = false;
  debris.Clip = true;
  debris.SetVertexes(game.log);
  // Copied before the move, since the sprite itself goes into the collection.
  const std::string key = debris.Index;
  Existing(game.board.Tiles).Add(std::move(debris), key);
}

}  // namespace

void FindBombMatches(Game& game, const std::string& key) {
  Guard(game.log, "FindBombMatches", [&] {
    BoardState& board = game.board;
    KeyedCollection<cSprite>& tiles = Existing(board.Tiles);
    cSprite* centre = tiles.Find(key);
    if (centre == nullptr) return;

    // The centre goes in first whatever its state or colour; the filter below applies only to
    // neighbours.
    std::vector<std::shared_ptr<cSprite>> blast{tiles.Share(key)};
    const int32_t x = centre->LocationX, y = centre->LocationY;
    std::array<Rect, 8> around{};
    // The 3 x 3 block around the centre, centre cell skipped: for a centre at (64, 96), the
    // top-left cell is {32, 64, 64, 96}.
    size_t r = 0;
    for (int32_t dy = -kTileSize; dy <= kTileSize; dy += kTileSize)
      for (int32_t dx = -kTileSize; dx <= kTileSize; dx += kTileSize)
        if (dx != 0 || dy != 0) around[r++] = Rect{x + dx, y + dy, x + dx + kTileSize, y + dy + kTileSize};
    tiles.ForEach([&](const cSprite& t) {
      if (t.Tile_State() != tsResting || t.Tile_Color == tcNone || t.Index == key) return;
      for (const Rect& cell : around) {
        // Returning at the first overlap adds a piece once even when it spans two cells.
        if (Overlaps(t, cell)) {
          blast.push_back(tiles.Share(t.Index));
          return;
        }
      }
    });

    board.Trails.reset();
    AddChecked(game.state.TotalHits, 1);
    // Pops count the centre too, so a bomb with three neighbours adds 4.
    AddChecked(game.state.TotalPops, static_cast<int64_t>(blast.size()));
    AddChecked(game.record.pops, static_cast<int64_t>(blast.size()));
    PlaySound(game.sounds, kSlotExplode);

    for (const std::shared_ptr<cSprite>& piece : blast) {
      cSprite& b = *piece;
      // Kind and centre are read before the piece shrinks and loses its colour, so its debris
      // copies its look and starts where it sat.
      const int16_t kind = b.Tile_Color;
      const int32_t cx = RoundLong(b.CenterX()), cy = RoundLong(b.CenterY());
      SetTileKind(game, b, kind, tsFalling, kFrameRandom, false);
      AddSparkle(game, b);
      b.Width = b.Height = RandomInt(game.random, kDebrisMinSize, kDebrisMaxSize, false);
      b.Tile_Color = tcNone;
      Fling(game, b);
      b.SetVertexes(game.log);
      for (int16_t i = 0; i < kDebrisPerPiece; ++i) AddDebris(game, kind, cx, cy);
    }

    PlayRandomPraise(game);
    // With 4 pieces at 10 points each, this gives 40, shown as 40!; a product beyond int32 raises
    // an overflow.
    const int32_t points = MultiplyChecked<int32_t>(static_cast<int64_t>(blast.size()), game.state.PointsPerPiece);
    AddChecked(game.state.Score, points);
    AddPopUpText(game, std::to_string(points) + "!", static_cast<float>(game.app.BoardCenterX),
                 static_cast<float>(game.app.BoardCenterY), kTextRise, kScoreTextColor);
  });
}

// q falls with a sparkle; its points go to the score at once and to ChainPoints, which
// BlasterLeavesGrid shows and resets.
void BlasterHits(Game& game, cSprite& q) {
  PlaySound(game.sounds, kSlotExplode);
  AddChecked(game.state.Score, game.state.PointsPerPiece);
  AddChecked(game.state.ChainPoints, game.state.PointsPerPiece);
  KnockTileOff(game, q, true, false, kBlastMaxRise);
}

void BlasterLeavesGrid(Game& game, TilePass& pass, cSprite& blaster) {
  BoardState& board = game.board;
  GameState& state = game.state;
  PlaySound(game.sounds, kSlotExplode);
  PlayRandomPraise(game);
  AddPopUpText(game, std::to_string(state.ChainPoints) + "!", static_cast<float>(game.app.BoardCenterX),
               static_cast<float>(game.app.BoardCenterY), kTextRise, kScoreTextColor);
  // Reset after the text is built: 3 hits at 10 points show 30!, and the next Blaster starts from
  // 0.
  state.ChainPoints = 0;
  KnockTileOff(game, blaster, true, false, kBlastMaxRise);
  board.FirstHitKey.clear();
  board.FirstHitX = -1;
  board.FirstHitY = -1;
  board.TrailsHoming = true;
  // No piece came to rest, so no group is looked for: the first piece on the board (where a
  // group used to be grown from) may be a resting group far from the lane, which would pop
  // and score without the Blaster having touched it. Match finding still retires the colours
  // it blasted away and loads the next pieces.
  pass.stoppedKey.clear();
  // UpdateTiles stops walking pieces and skips the mode clock this pass, yet still calls
  // FindMatches, because EdgeStop has set shotEnded.
  pass.cutShort = true;
}

void WildCardTakesKind(Game& game, cSprite& wildCard, const cSprite& q) {
  // force reloads sheet and frames even when the kinds match; the Wild Card keeps its state.
  SetTileKind(game, wildCard, q.Tile_Color, wildCard.Tile_State(), kFrameStart, true);
}

void WildCardTakesRandomColor(Game& game, cSprite& wildCard) {
  const KeyedCollection<int16_t>& colors = game.board.ActiveColors;
  // Positions are 1-based: the draw runs from 1 to the count of colours in play.
  const int16_t position = RandomInt(game.random, 1, static_cast<int16_t>(colors.Count()), false);
  SetTileKind(game, wildCard, colors.At(position), wildCard.Tile_State(), kFrameStart, true);
}

}  // namespace flumox
