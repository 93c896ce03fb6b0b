// SPDX-License-Identifier: GPL-3.0-or-later
// Piece kinds, looks and keys, and the knock-off every popping or blasting routine shares.
#include "board/tile_model.h"

#include <array>

#include "audio/sound_slots.h"
#include "core/random.h"
#include "state/game.h"

namespace flumox {
namespace {

constexpr int16_t kKickSpan = 4;  // horizontal kick -4..4, and the least rise

// One row of the kinds table: the colour TileColorRGB returns, a sheet per tile set, frame ranges
// by state, and the names the "No More" message uses.
struct TileKindLook {
  int32_t rgb;
  TextureSlot sheet0, sheet1;  // kTextureNone keeps the sheet
  int16_t restFirst, restLast;  // resting or growing
  int16_t moveFirst, moveLast;  // moving or falling
  ColorName name;
};

// Indexed by kind; tcNone keeps its sheet and frames.
constexpr std::array<TileKindLook, tcBomb + 1> kTileKinds{{
    {0x000000, kTextureNone, kTextureNone, 0, 0, 0, 0, {"", ""}},
    {0xFFFF00, kTextureTilesYG, kTextureTiles2YG, 16, 31, 0, 15, {"Yellows!", "Squares!"}},
    {0x00FF00, kTextureTilesYG, kTextureTiles2YG, 48, 63, 32, 47, {"Greens!", "Octagons!"}},
    {0xFF0000, kTextureTilesRP, kTextureTiles2RP, 16, 31, 0, 15, {"Reds!", "Stars!"}},
    {0xC000C0, kTextureTilesRP, kTextureTiles2RP, 48, 63, 32, 47, {"Purples!", "Pentagons!"}},
    {0x0000FF, kTextureTilesBB, kTextureTiles2BB, 16, 31, 0, 15, {"Dark Blues!", "Crosses!"}},
    {0x00FFFF, kTextureTilesBB, kTextureTiles2BB, 48, 63, 32, 47, {"Light Blues!", "Rings!"}},
    {0x000000, kTexturePowerUps, kTexturePowerUps, 32, 47, 32, 47, {"", ""}},
    {0x00FF00, kTexturePowerUps, kTexturePowerUps, 0, 15, 0, 15, {"", ""}},
    {0xFFFFFF, kTexturePowerUps, kTexturePowerUps, 16, 31, 16, 31, {"", ""}},
    {0xFF0000, kTexturePowerUps, kTexturePowerUps, 48, 63, 48, 63, {"", ""}},
}};

// tcNone counts as known, so TileColorRGB returns its row's 0, yet SetTileKind still skips it.
bool KnownKind(int16_t kind) { return kind >= tcNone && kind <= tcBomb; }

// Sparkle sheet: 4 x 4 frames of 32 x 32, looping back and forth.
constexpr int32_t kSparkleFramesPerRow = 4;
constexpr int32_t kSparkleFrames = 16;
// Each frame is a quarter of the sheet each way, matching four frames a row.
constexpr float kSparkleCell = 0.25f;
// Sparkles start on the second frame, then run back and forth over 0..15.
constexpr int16_t kSparkleFirstFrame = 1;
constexpr float kSparkleAnimSpeed = 0.2f;

}  // namespace

// Only colours have names; any other kind raises kErrSubscript instead of returning row 0's empty
// strings.
const ColorName& ColorNameOf(int16_t kind) {
  if (!IsColor(kind)) Raise(kErrSubscript);
  return kTileKinds[kind].name;
}

// Frames are an eighth of the sheet each way, 64 in all; the texture comes later from
// SetTileKind's Init.
cSprite NewTileSprite() {
  cSprite tile;
  tile.FramesPerRow = kTileSheetFrames;
  tile.FramesPerColumn = kTileSheetFrames;
  tile.FramesTotal = kTileSheetFrames * kTileSheetFrames;
  tile.AnimDimensions = 1.0f / kTileSheetFrames;
  tile.AnimDimensionsY = 1.0f / kTileSheetFrames;
  tile.Width = kTileSize;
  tile.Height = kTileSize;
  tile.Color = kWhite;
  tile.RHW = 1;
  tile.ScaleSize = 1;
  tile.Active = true;
  return tile;
}

std::string NewKey(Game& game) {
  // The counter is raised before use, so a zero counter yields Key(1), and an overflow raises
  // instead of wrapping back onto keys already given out.
  AddChecked(game.board.KeyCounter, 1);
  return Key(game.board.KeyCounter);
}

std::string ColorKey(int16_t color) { return Key(color); }

// Kinds outside the table give 0, like tcNone.
int32_t TileColorRGB(int16_t kind) { return KnownKind(kind) ? kTileKinds[kind].rgb : 0; }

void SetTileKind(Game& game, cSprite& tile, int16_t kind, int16_t state, int16_t frame, bool force) {
  // Saved before Init and restored after it, so reloading a sheet keeps the piece's clipping.
  const bool clip = tile.Clip;
  // Without force, a piece already in that state and kind is left untouched, frame included.
  if (!force && tile.Tile_State() == state && tile.Tile_Color == kind) return;
  tile.Tile_Color = kind;
  tile.SetTile_State(state);

  // tcNone and unknown kinds take only the new state and colour; their sheet and frame range stay.
  if (KnownKind(kind) && kind != tcNone) {
    const TileKindLook& look = kTileKinds[kind];
    // Tile set 0 picks the first sheet, any other value the second.
    const TextureSlot slot = game.app.TileSet == 0 ? look.sheet0 : look.sheet1;
    tile.Init(game.res.Textures[slot], game.app.BoardRect);
    tile.Clip = clip;
    if (state == tsResting || state == tsGrowing) {
      tile.StartFrame = look.restFirst;
      tile.EndFrame = look.restLast;
    } else if (state == tsMoving || state == tsFalling) {
      tile.StartFrame = look.moveFirst;
      tile.EndFrame = look.moveLast;
    }
  }

  // A resting Yellow with kFrameRandom gets a frame from 16 to 31; any value other than the two
  // selectors is used as the frame itself.
  if (frame == kFrameStart) {
    tile.FrameCurrent = tile.StartFrame;
  } else if (frame == kFrameRandom) {
    // A Blocker never animates, so it always shows its first frame.
    tile.FrameCurrent = kind == tcBlocker ? tile.StartFrame
                                          : RandomInt(game.random, tile.StartFrame, tile.EndFrame, false);
  } else {
    tile.FrameCurrent = frame;
  }
}

// force reloads every launcher, tile and the preview from the current tile set; launchers then
// return to their first frame. Tiles may be absent, so they are checked.
void RefreshTileLooks(Game& game) {
  BoardState& board = game.board;
  board.Shooters.ForEach([&](cSprite& launcher) {
    SetTileKind(game, launcher, launcher.Tile_Color, launcher.Tile_State(), kFrameRandom, true);
    launcher.FrameCurrent = launcher.StartFrame;
    launcher.SetVertexes(game.log);
  });
  if (board.Tiles) {
    board.Tiles->ForEach([&](cSprite& tile) {
      SetTileKind(game, tile, tile.Tile_Color, tile.Tile_State(), kFrameRandom, true);
      tile.SetVertexes(game.log);
    });
  }
  cSprite& preview = board.NextPreview;
  SetTileKind(game, preview, preview.Tile_Color, preview.Tile_State(), kFrameStart, true);
  preview.SetVertexes(game.log);
}

void AddSparkle(Game& game, const cSprite& tile) {
  cSprite sparkle;
  sparkle.Init(game.res.Textures[kTextureSparkle], game.app.BoardRect);
  sparkle.FramesPerRow = kSparkleFramesPerRow;
  sparkle.FramesTotal = kSparkleFrames;
  sparkle.AnimDimensions = kSparkleCell;
  sparkle.Width = kTileSize;
  sparkle.Height = kTileSize;
  sparkle.LocationX = tile.LocationX;
  sparkle.LocationY = tile.LocationY;
  sparkle.StartFrame = 0;
  sparkle.EndFrame = kSparkleFrames - 1;
  sparkle.FrameCurrent = kSparkleFirstFrame;
  sparkle.AnimPong = true;
  sparkle.AnimDirection = 1;
  sparkle.SetAnimSpeed(kSparkleAnimSpeed);
  sparkle.Color = kWhite;
  sparkle.Active = true;
  // Keyed by the tile's key, so StepTile can drop the sparkle when that tile falls off.
  sparkle.Index = tile.Index;
  sparkle.SetVertexes(game.log);
  game.board.Sparkles.Add(std::move(sparkle), tile.Index);
}

// The piece keeps its kind's look as it falls, but tcNone takes it out of matching, blasts and
// collisions; the sideways kick spans -kKickSpan..kKickSpan, and the vertical kick runs from
// -kKickSpan to maxRise.
void KnockTileOff(Game& game, cSprite& tile, bool sparkle, bool zeroKickAllowed, int16_t maxRise) {
  SetTileKind(game, tile, tile.Tile_Color, tsFalling, kFrameRandom, false);
  if (sparkle) AddSparkle(game, tile);
  tile.Tile_Color = tcNone;
  const float timeScale = game.clock.TimeScale;
  tile.SetVelocityX(RandomInt(game.random, -kKickSpan, kKickSpan, !zeroKickAllowed) * timeScale);
  tile.SetVelocityY(RandomInt(game.random, -kKickSpan, maxRise, true) * timeScale);
}

// Reports whether the colour was in play; a second call for the same colour returns false and
// changes nothing.
bool RemoveActiveColor(Game& game, int16_t color) {
  const std::string key = ColorKey(color);
  if (!game.board.ActiveColors.Contains(key)) return false;
  game.board.ActiveColors.Remove(key);
  return true;
}

}  // namespace flumox
