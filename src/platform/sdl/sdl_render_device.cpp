// The render device on SDL's renderer. Quads go through SDL_RenderGeometry so the window and
// the offscreen surface draw exactly the same pixels.
#include "platform/sdl/sdl_render_device.h"

#include <SDL_image.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace flumox {

namespace {

constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
// The frame has no alpha, like a back buffer: draws without blending cannot punch holes in it.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGB888;
// Points as the Windows desktop measured them, so a point size means what the game meant.
constexpr unsigned kFontDpi = 96;
constexpr int32_t kFallbackRefreshRate = 60;
// What a machine without a display offers: the game finds its 640 x 480 in 32 and 16 bits.
constexpr DisplayMode kFallbackDesktop{kScreenWidth, kScreenHeight, kFallbackRefreshRate, kFormatX8R8G8B8};
constexpr DisplayMode kFallbackModes[] = {
    {1024, 768, kFallbackRefreshRate, kFormatX8R8G8B8}, {800, 600, kFallbackRefreshRate, kFormatX8R8G8B8},
    {640, 480, kFallbackRefreshRate, kFormatX8R8G8B8},  {1024, 768, kFallbackRefreshRate, kFormatR5G6B5},
    {800, 600, kFallbackRefreshRate, kFormatR5G6B5},    {640, 480, kFallbackRefreshRate, kFormatR5G6B5},
};
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
// A coordinate this close below a whole number counts as on it.
constexpr float kWrapTolerance = 1e-4f;

// A GL renderer whose rasterizer is Mesa's software one (as under Xvfb) is no accelerator:
// it costs several times what SDL's own software renderer does for the same frame.
bool RasterizesOnProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
  if (name == nullptr) return false;
  const std::string_view rasterizer(reinterpret_cast<const char*>(name));
  for (const std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (rasterizer.find(soft) != std::string_view::npos) return true;
  return false;
}

// A quad that is an upright rectangle on whole pixels, one tint, showing a same-sized,
// unflipped rectangle of the texture on whole texels: a plain copy from `from` to `to`.
bool IsPlainCopy(const SDL_Vertex (&c)[4], int textureW, int textureH, SDL_Rect& from, SDL_Rect& to) {
  auto whole = [](float f, int& out) {
    const float r = std::nearbyint(f);
    if (std::fabs(f - r) > kWrapTolerance) return false;
    out = static_cast<int>(r);
    return true;
  };
  float left = c[0].position.x, right = left, top = c[0].position.y, bottom = top;
  for (const SDL_Vertex& v : c) {
    left = std::min(left, v.position.x);
    right = std::max(right, v.position.x);
    top = std::min(top, v.position.y);
    bottom = std::max(bottom, v.position.y);
  }
  if (!(left < right && top < bottom)) return false;
  // Texture coordinates at the top-left and bottom-right corners; every corner must be present
  // once, with coordinates that agree with them.
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  unsigned seen = 0;
  for (const SDL_Vertex& v : c) {
    const bool isLeft = v.position.x == left, isTop = v.position.y == top;
    if ((!isLeft && v.position.x != right) || (!isTop && v.position.y != bottom)) return false;
    seen |= 1u << ((isLeft ? 0 : 1) + (isTop ? 0 : 2));
    (isLeft ? u0 : u1) = v.tex_coord.x;
    (isTop ? v0 : v1) = v.tex_coord.y;
  }
  if (seen != 0xF) return false;
  for (const SDL_Vertex& v : c) {
    if (v.tex_coord.x != (v.position.x == left ? u0 : u1) || v.tex_coord.y != (v.position.y == top ? v0 : v1))
      return false;
    const SDL_Color& a = c[0].color;
    if (a.r != v.color.r || a.g != v.color.g || a.b != v.color.b || a.a != v.color.a) return false;
  }
  int x0, y0, x1, y1, tu0, tv0, tu1, tv1;
  if (!whole(left, x0) || !whole(top, y0) || !whole(right, x1) || !whole(bottom, y1) ||
      !whole(u0 * static_cast<float>(textureW), tu0) || !whole(v0 * static_cast<float>(textureH), tv0) ||
      !whole(u1 * static_cast<float>(textureW), tu1) || !whole(v1 * static_cast<float>(textureH), tv1))
    return false;
  if (tu1 - tu0 != x1 - x0 || tv1 - tv0 != y1 - y0) return false;
  if (tu0 < 0 || tv0 < 0 || tu1 > textureW || tv1 > textureH) return false;
  from = SDL_Rect{tu0, tv0, tu1 - tu0, tv1 - tv0};
  to = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

bool Is32Or16Bit(int32_t format) {
  switch (format) {
    case kFormatR8G8B8:
    case kFormatA8R8G8B8:
    case kFormatX8R8G8B8:
    case kFormatR5G6B5:
    case kFormatX1R5G5B5:
    case kFormatA1R5G5B5:
    case kFormatA8R3G3B2:
    case kFormatX4R4G4B4: return true;
    default: return false;
  }
}

SDL_Color ColorOf(uint32_t rgb) {
  return SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

void MakeKeyTransparent(SDL_Surface* surface, uint32_t colorKey) {
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    std::replace(row, row + surface->w, colorKey, uint32_t{0});
  }
  SDL_UnlockSurface(surface);
}

}  // namespace

int32_t GameFormat(Uint32 sdlFormat) {
  switch (sdlFormat) {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_ABGR8888: return kFormatA8R8G8B8;
    case SDL_PIXELFORMAT_RGB888:
    case SDL_PIXELFORMAT_BGR888: return kFormatX8R8G8B8;
    case SDL_PIXELFORMAT_RGB24:
    case SDL_PIXELFORMAT_BGR24: return kFormatR8G8B8;
    case SDL_PIXELFORMAT_RGB565:
    case SDL_PIXELFORMAT_BGR565: return kFormatR5G6B5;
    case SDL_PIXELFORMAT_RGB555: return kFormatX1R5G5B5;
    case SDL_PIXELFORMAT_ARGB1555: return kFormatA1R5G5B5;
    case SDL_PIXELFORMAT_ARGB4444:
    case SDL_PIXELFORMAT_RGB444: return kFormatX4R4G4B4;
    default: return 0;
  }
}

SdlRenderDevice::SdlRenderDevice(std::shared_ptr<SdlVideo> video) : video_(std::move(video)) {}

SdlRenderDevice::~SdlRenderDevice() {
  Destroy();
  for (auto& [id, image] : textures_) SDL_FreeSurface(image.pixels);
  for (auto& [id, image] : surfaces_) SDL_FreeSurface(image.pixels);
  for (auto& [id, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
  if (frame_ != nullptr) SDL_FreeSurface(frame_);
}

bool SdlRenderDevice::Fail(std::string text) {
  error_ = std::move(text);
  return false;
}

bool SdlRenderDevice::HasDisplays() {
  return !offscreen() && video_->Init() && SDL_GetNumVideoDisplays() > 0;
}

int32_t SdlRenderDevice::AdapterCount() { return HasDisplays() ? SDL_GetNumVideoDisplays() : 1; }

DisplayMode SdlRenderDevice::DesktopMode(int32_t adapter) {
  SDL_DisplayMode mode{};
  if (!HasDisplays() || SDL_GetDesktopDisplayMode(adapter, &mode) != 0) return kFallbackDesktop;
  const int32_t format = GameFormat(mode.format);
  return DisplayMode{mode.w, mode.h, mode.refresh_rate, format != 0 ? format : kFormatX8R8G8B8};
}

std::vector<DisplayMode> SdlRenderDevice::EnumerateModes(int32_t adapter) {
  if (!HasDisplays()) return {std::begin(kFallbackModes), std::end(kFallbackModes)};
  std::vector<DisplayMode> modes;
  const int count = SDL_GetNumDisplayModes(adapter);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(adapter, i, &mode) != 0) continue;
    const int32_t format = GameFormat(mode.format);
    if (format != 0) modes.push_back(DisplayMode{mode.w, mode.h, mode.refresh_rate, format});
  }
  // Full screen is the desktop scaled, so 640 x 480 is always on offer even if the display
  // itself has no such mode; the game looks for exactly that mode.
  const DisplayMode desktop = DesktopMode(adapter);
  const bool hasGameMode = std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& m) {
    return m.width == kScreenWidth && m.height == kScreenHeight && m.format == desktop.format;
  });
  if (!hasGameMode)
    modes.push_back(DisplayMode{kScreenWidth, kScreenHeight, desktop.refreshRate, desktop.format});
  return modes;
}

bool SdlRenderDevice::CheckFormat(int32_t adapter, int32_t deviceType, int32_t format, bool windowed) {
  return Is32Or16Bit(format);
}

bool SdlRenderDevice::Create(int32_t deviceType, bool windowed) {
  if (deviceType != kDeviceHardware && deviceType != kDeviceReference) {
    return Fail("unknown device type " + std::to_string(deviceType));
  }
  Destroy();
  if (offscreen()) {
    if (frame_ == nullptr) {
      frame_ = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, kFrameFormat);
      if (frame_ == nullptr) return Fail(SDL_GetError());
    }
    renderer_ = SDL_CreateSoftwareRenderer(frame_);
    if (renderer_ == nullptr) return Fail(SDL_GetError());
  } else {
    if (video_->window() == nullptr) return Fail("the window is not open");
    if (!video_->SetFullscreen(!windowed)) return Fail(video_->error());
    const bool hardware = deviceType == kDeviceHardware;
    // The software renderer writes straight to the window's shared memory, not through GL.
    if (!hardware) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(video_->window(), -1, hardware ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) return Fail(SDL_GetError());
    if (hardware && RasterizesOnProcessor(renderer_)) {
      Destroy();
      return Fail("the accelerated renderer rasterizes on the processor");
    }
    SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
    video_->needsReset = false;
  }
  MakeCanvas();
  return UploadAll();
}

bool SdlRenderDevice::Reset(bool windowed) {
  if (renderer_ == nullptr) return Fail("no device to reset");
  if (!offscreen()) {
    if (!video_->SetFullscreen(!windowed)) return Fail(video_->error());
    SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
  }
  DropTextures();
  MakeCanvas();
  if (!UploadAll()) return false;
  if (!offscreen()) video_->needsReset = false;
  return true;
}

void SdlRenderDevice::Destroy() {
  DropTextures();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

bool SdlRenderDevice::Exists() { return renderer_ != nullptr; }

CooperativeLevel SdlRenderDevice::TestCooperativeLevel() {
  if (renderer_ == nullptr) return CooperativeLevel::Lost;
  if (!offscreen() && video_->needsReset) return CooperativeLevel::NeedsReset;
  return CooperativeLevel::Ok;
}

uint32_t SdlRenderDevice::TextureCaps() { return kTextureCapsAlpha; }

std::string SdlRenderDevice::ErrorText() { return error_; }

SDL_Surface* SdlRenderDevice::LoadPixels(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) {
    Fail(path + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, kTextureFormat, 0);
  SDL_FreeSurface(loaded);
  if (converted == nullptr) Fail(path + ": " + SDL_GetError());
  return converted;
}

bool SdlRenderDevice::Upload(Image& image) {
  image.texture = SDL_CreateTextureFromSurface(renderer_, image.pixels);
  if (image.texture == nullptr) return Fail(SDL_GetError());
  SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeNearest);
  return true;
}

bool SdlRenderDevice::UploadAll() {
  bool ok = true;
  for (auto& [id, image] : textures_) ok = Upload(image) && ok;
  for (auto& [id, image] : surfaces_) ok = Upload(image) && ok;
  return ok;
}

// A renderer without target textures draws straight to the window.
void SdlRenderDevice::MakeCanvas() {
  if (offscreen() || renderer_ == nullptr) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  canvas_ = SDL_CreateTexture(renderer_, kFrameFormat, SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight);
  if (canvas_ == nullptr) return;
  SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
  // Smooth scaling is free on a graphics card; in software it costs a third of the frame.
  SDL_RendererInfo info{};
  const bool accelerated = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  SDL_SetTextureScaleMode(canvas_, accelerated ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  if (SDL_SetRenderTarget(renderer_, canvas_) != 0) {
    SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
  }
}

void SdlRenderDevice::DropTextures() {
  if (canvas_ != nullptr) {
    if (renderer_ != nullptr) SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
  }
  for (auto* images : {&textures_, &surfaces_}) {
    for (auto& [id, image] : *images) {
      if (image.texture != nullptr) SDL_DestroyTexture(image.texture);
      image.texture = nullptr;
    }
  }
}

// Textures and surfaces are both kept as pixels plus their copy on the renderer.
int32_t SdlRenderDevice::AddImage(std::map<int32_t, Image>& images, const std::string& path,
                                  std::optional<uint32_t> colorKey) {
  if (renderer_ == nullptr) {
    Fail("no device");
    return 0;
  }
  Image image;
  image.pixels = LoadPixels(path);
  if (image.pixels == nullptr) return 0;
  if (colorKey) MakeKeyTransparent(image.pixels, *colorKey);
  if (!Upload(image)) {
    SDL_FreeSurface(image.pixels);
    return 0;
  }
  const int32_t id = nextId_++;
  images[id] = image;
  return id;
}

void SdlRenderDevice::DropImage(std::map<int32_t, Image>& images, int32_t id) {
  const auto it = images.find(id);
  if (it == images.end()) return;
  if (current_ == &it->second) current_ = nullptr;
  if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
  SDL_FreeSurface(it->second.pixels);
  images.erase(it);
}

TextureId SdlRenderDevice::LoadTexture(const std::string& path, std::optional<uint32_t> colorKey) {
  return AddImage(textures_, path, colorKey);
}

void SdlRenderDevice::FreeTexture(TextureId texture) { DropImage(textures_, texture); }

SurfaceId SdlRenderDevice::LoadSurface(const std::string& path) { return AddImage(surfaces_, path, std::nullopt); }

void SdlRenderDevice::FreeSurface(SurfaceId surface) { DropImage(surfaces_, surface); }

FontId SdlRenderDevice::LoadFont(const std::string& path, int32_t pointSize) {
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      Fail(TTF_GetError());
      return 0;
    }
    ttfStarted_ = true;
  }
  TTF_Font* font = TTF_OpenFontDPI(path.c_str(), pointSize, kFontDpi, kFontDpi);
  if (font == nullptr) {
    Fail(path + ": " + TTF_GetError());
    return 0;
  }
  const FontId id = nextId_++;
  fonts_[id] = font;
  return id;
}

void SdlRenderDevice::Clear(uint32_t rgb) {
  if (renderer_ == nullptr) return;
  const SDL_Color c = ColorOf(rgb);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::BeginScene() {}

void SdlRenderDevice::EndScene() {}

void SdlRenderDevice::Present() {
  if (renderer_ == nullptr) return;
  if (offscreen()) {
    SDL_RenderFlush(renderer_);  // the surface now holds the whole frame
  } else if (canvas_ != nullptr) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, canvas_);
  } else {
    SDL_RenderPresent(renderer_);
  }
}

void SdlRenderDevice::CopySurface(SurfaceId surface, int32_t x, int32_t y) {
  const auto it = surfaces_.find(surface);
  if (renderer_ == nullptr || it == surfaces_.end() || it->second.texture == nullptr) return;
  const SDL_Rect target{x, y, it->second.pixels->w, it->second.pixels->h};
  SDL_SetTextureBlendMode(it->second.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, it->second.texture, nullptr, &target);
}

void SdlRenderDevice::SetTexture(TextureId texture) {
  const auto it = textures_.find(texture);
  current_ = it == textures_.end() ? nullptr : &it->second;
}

void SdlRenderDevice::SetAlphaBlend(bool on) { blend_ = on; }

void SdlRenderDevice::DrawQuad(const Vertex (&v)[4]) {
  if (renderer_ == nullptr) return;
  // Texture coordinates wrap, as the game expects: frame 1 of a one-frame sheet lies at
  // v 1..2 and shows the same picture. Shift the quad back into the first tile.
  float minU = v[0].tu, minV = v[0].tv;
  for (int i = 1; i < 4; ++i) {
    minU = std::min(minU, v[i].tu);
    minV = std::min(minV, v[i].tv);
  }
  const float shiftU = std::floor(minU + kWrapTolerance), shiftV = std::floor(minV + kWrapTolerance);
  SDL_Vertex corners[4];
  for (int i = 0; i < 4; ++i) {
    // The diffuse alpha is left 0 by the game and plays no part: the tint is always opaque.
    corners[i].position = SDL_FPoint{v[i].x, v[i].y};
    corners[i].color = ColorOf(v[i].diffuse);
    corners[i].tex_coord = SDL_FPoint{v[i].tu - shiftU, v[i].tv - shiftV};
  }
  const SDL_BlendMode mode = blend_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  SDL_Texture* texture = current_ != nullptr ? current_->texture : nullptr;
  if (texture != nullptr) {
    SDL_SetTextureBlendMode(texture, mode);
    SDL_Rect from{}, to{};
    if (IsPlainCopy(corners, current_->pixels->w, current_->pixels->h, from, to)) {
      // Most quads are a frame copied pixel for pixel: the blitter does that far faster than
      // the triangle rasterizer, with the same result.
      const SDL_Color tint = corners[0].color;
      SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
      SDL_RenderCopy(renderer_, texture, &from, &to);
      SDL_SetTextureColorMod(texture, SDL_ALPHA_OPAQUE, SDL_ALPHA_OPAQUE, SDL_ALPHA_OPAQUE);
      return;
    }
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  }
  SDL_RenderGeometry(renderer_, texture, corners, 4, kQuadIndices, 6);
}

void SdlRenderDevice::DrawText(FontId font, std::string_view text, int32_t x, int32_t y, uint32_t rgb) {
  const auto it = fonts_.find(font);
  if (renderer_ == nullptr || it == fonts_.end() || text.empty()) return;
  // The game's text is Latin-1, which is what the Text variant of SDL_ttf takes.
  SDL_Surface* rendered = TTF_RenderText_Blended(it->second, std::string(text).c_str(), ColorOf(rgb));
  if (rendered == nullptr) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, rendered);
  if (texture != nullptr) {
    const SDL_Rect target{x, y, rendered->w, rendered->h};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, texture, nullptr, &target);
    SDL_DestroyTexture(texture);
  }
  SDL_FreeSurface(rendered);
}

int32_t SdlRenderDevice::TextWidth(FontId font, std::string_view text) {
  const auto it = fonts_.find(font);
  int width = 0;
  if (it == fonts_.end() || TTF_SizeText(it->second, std::string(text).c_str(), &width, nullptr) != 0) return 0;
  return width;
}

bool SdlRenderDevice::SaveScreenshot(const std::string& path) {
  if (renderer_ == nullptr) return Fail("no device");
  if (offscreen()) {
    SDL_RenderFlush(renderer_);
    if (IMG_SavePNG(frame_, path.c_str()) != 0) return Fail(path + ": " + IMG_GetError());
    return true;
  }
  if (canvas_ != nullptr) {
    // The canvas keeps the last frame at the game's own size until the next is drawn.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, kFrameFormat);
    bool ok = shot != nullptr && SDL_RenderReadPixels(renderer_, nullptr, kFrameFormat, shot->pixels, shot->pitch) == 0;
    if (!ok) Fail(SDL_GetError());
    if (ok && IMG_SavePNG(shot, path.c_str()) != 0) ok = Fail(path + ": " + IMG_GetError());
    SDL_FreeSurface(shot);
    return ok;
  }
  // Without a canvas the back buffer is read: it holds the frame until Present swaps it away.
  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
  SDL_Rect viewport{};
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetViewport(renderer_, &viewport);
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  SDL_Surface* read = SDL_CreateRGBSurfaceWithFormat(0, outputW, outputH, 32, kFrameFormat);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, kFrameFormat);
  bool ok = read != nullptr && shot != nullptr &&
            SDL_RenderReadPixels(renderer_, nullptr, kFrameFormat, read->pixels, read->pitch) == 0;
  if (ok) {
    SDL_Rect area{0, 0, std::min(outputW, static_cast<int>(viewport.w * scaleX)),
                  std::min(outputH, static_cast<int>(viewport.h * scaleY))};
    ok = SDL_BlitScaled(read, &area, shot, nullptr) == 0;
  }
  if (!ok) Fail(SDL_GetError());
  if (ok && IMG_SavePNG(shot, path.c_str()) != 0) ok = Fail(path + ": " + IMG_GetError());
  SDL_FreeSurface(read);
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace flumox
