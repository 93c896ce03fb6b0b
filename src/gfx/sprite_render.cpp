// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a sprite's quad on the render device.
#include "gfx/sprite_render.h"

#include "core/guard.h"

namespace flumox {

void Render(const cSprite& sprite, RenderDevice& device, DebugLog& log) {
  Guard(log, "cSpite.Render", [&] {
    // A sprite is skipped only when it lies wholly off screen. For example, with width 64, an x of
    // -64 is still drawn but -65 is skipped.
    if (sprite.LocationX < -sprite.Width || sprite.LocationX > kScreenWidth ||
        sprite.LocationY < -sprite.Height || sprite.LocationY > kScreenHeight)
      return;
    device.SetTexture(sprite.Texture());
    // Blending is turned on only around this quad and off again after it, so later draws start
    // unblended.
    const bool blend = (device.TextureCaps() & kTextureCapsAlpha) != 0;
    if (blend) device.SetAlphaBlend(true);
    device.DrawQuad(sprite.Vertices());
    if (blend) device.SetAlphaBlend(false);
  });
}

}  // namespace flumox
