// SPDX-License-Identifier: GPL-3.0-or-later
// Owners of SDL's surfaces, textures and renderers, each freed by its own call.
#pragma once

#include <SDL.h>

#include <memory>

namespace flumox {

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct TextureFree {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct RendererFree {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureFree>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererFree>;

}  // namespace flumox
