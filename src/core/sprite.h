// SPDX-License-Identifier: GPL-3.0-or-later
// The one drawable object: a textured quad with frames, clipping, tint and game fields (drawn by gfx).
#pragma once

#include <cstdint>
#include <string>

#include "core/geometry.h"
#include "core/quad.h"

namespace flumox {

struct DebugLog;

// Velocities are kept within this many pixels per frame either way.
inline constexpr float kMaxSpriteVelocity = 32.0f;
// Where a clipped sprite wholly outside its rectangle is parked.
inline constexpr float kParkedOffset = -1000.0f;
// Tile_State value that means a piece has come to rest.
inline constexpr int16_t kSpriteStateResting = 1;

class cSprite {
 public:
  float AnimDimensions = 0;
  float AnimDimensionsY = 0;
  bool AnimPong = false;
  int16_t AnimDirection = 0;
  float AnimTheta = 0;
  int32_t FramesPerRow = 0;
  int32_t FramesPerColumn = 0;
  int32_t FramesTotal = 0;
  float FrameCurrent = 0;
  float RowOffset = 0;
  float RotationAngle = 0;
  bool Clip = false;
  int32_t LocationX = 0;
  int32_t LocationY = 0;
  float StartX = 0;
  float StartY = 0;
  float StartVelocityX = 0;
  float StartVelocityY = 0;
  float Width = 0;
  float Height = 0;
  std::string Index;
  int32_t Region_HighLight = 0;
  int32_t Region_MouseDown = 0;
  int16_t StartFrame = 0;
  int16_t EndFrame = 0;
  bool Mirror = false;
  bool Flip = false;
  float ScaleSize = 0;
  float RHW = 0;
  int32_t Color = 0;
  int32_t Specular = 0;
  bool Active = false;
  int16_t Tile_Color = 0;
  bool Shooter = false;
  int16_t Direction = 0;
  bool Launching = false;
  std::string Follower;
  int16_t ButtonState = 0;

  void Init(TextureId texture, const Rect& boardRect) {
    texture_ = texture;
    clipRect_ = boardRect;
  }
  TextureId Texture() const { return texture_; }
  void SetTexture(TextureId texture) { texture_ = texture; }
  void SetClipRect(const Rect& rect) { clipRect_ = rect; }
  const Rect& ClipRect() const { return clipRect_; }

  float CenterX() const { return static_cast<float>(LocationX) + Width / 2; }
  float CenterY() const { return static_cast<float>(LocationY) + Height / 2; }

  float VelocityX() const { return velocityX_; }
  float VelocityY() const { return velocityY_; }
  void SetVelocityX(float v) { velocityX_ = ClampVelocity(v); }
  void SetVelocityY(float v) { velocityY_ = ClampVelocity(v); }
  float AnimSpeed() const { return animSpeed_; }
  void SetAnimSpeed(float v) { animSpeed_ = v; }
  int16_t Tile_State() const { return tileState_; }
  void SetTile_State(int16_t state) {
    tileState_ = state;
    if (state == kSpriteStateResting) Launching = false;
  }

  // Rebuilds the quad from the fields; call after any change of what is drawn.
  void SetVertexes(DebugLog& log);
  bool Collided(const cSprite& other) const;

  const Vertex (&Vertices() const)[4] { return vertices_; }

 private:
  static float ClampVelocity(float v) {
    if (v > kMaxSpriteVelocity) return kMaxSpriteVelocity;
    if (v < -kMaxSpriteVelocity) return -kMaxSpriteVelocity;
    return v;
  }
  void BuildVertexes();

  float velocityX_ = 0, velocityY_ = 0;
  float animSpeed_ = 0;
  Vertex vertices_[4] = {};
  TextureId texture_ = 0;
  int16_t tileState_ = 0;
  Rect clipRect_{};
};

// A floating score or praise text; data only, moved and drawn by the scene.
struct cPopUpText {
  std::string Text;
  std::string Index;
  float LocationX = 0;
  float LocationY = 0;
  float StartX = 0;
  float StartY = 0;
  float VelocityX = 0;
  float VelocityY = 0;
  int32_t Color = 0;
  int16_t TextEffect = 0;
  int32_t Age = 0;
  int32_t MaxLife = 0;
};

inline bool Overlaps(const cSprite& s, const Rect& r) {
  return Overlaps(s.LocationX, s.LocationY, s.LocationX + static_cast<double>(s.Width),
                  s.LocationY + static_cast<double>(s.Height), r.left, r.top, r.right, r.bottom);
}

}  // namespace flumox
