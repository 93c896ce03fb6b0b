// SPDX-License-Identifier: GPL-3.0-or-later
// The backdrop behind the board and the warning glow over the counter box.
#include "flow/game_looks.h"

#include <string>

#include "core/guard.h"
#include "state/game.h"

namespace flumox {
namespace {

// Backdrop n is texture kBackdropTextureBase + n (back1.png to back5.png).
constexpr int32_t kBackdropTextureBase = kTextureBackdrop1 - 1;
// A new backdrop starts this small and the scene grows it to the board's size.
constexpr float kBackdropStartSize = 1;

}  // namespace

void SetBackdrop(Game& game, int16_t n) {
  if (n > kBackdropCount) n = static_cast<int16_t>(n % kBackdropCount + 1);
  if (n < 1) Raise(kErrSubscript);
  game.state.Backdrop = n;  // also when it is already up: a new game starts on the one showing
  cSprite& backdrop = game.res.BoardBackdrop;
  const std::string tag = std::to_string(n);
  if (backdrop.Index == tag) return;
  backdrop.SetTexture(game.res.Textures[kBackdropTextureBase + n]);
  backdrop.Index = tag;
  backdrop.Width = kBackdropStartSize;
  backdrop.Height = kBackdropStartSize;
}

void SetWarningGlow(Game& game, bool on) {
  game.res.WarningGlow.Active = on;
  game.state.WarningGlowOn = on;
}

}  // namespace flumox
