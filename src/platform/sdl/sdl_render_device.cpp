// SPDX-License-Identifier: GPL-3.0-or-later
// The render device on SDL's software renderer. Quads go through SDL_RenderGeometry so the
// window and the offscreen surface draw exactly the same pixels. A frame's draws are recorded
// and only the parts of the frame they changed (frame_damage) are drawn again.
#include "platform/sdl/sdl_render_device.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

namespace flumox {

namespace {

// The frame has no alpha, like a back buffer: draws without blending cannot punch holes in it.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGB888;
// Points as the Windows desktop measured them, so a point size means what the game meant.
constexpr unsigned kFontDpi = 96;
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
// A coordinate this close below a whole number counts as on it.
constexpr float kWrapTolerance = 1e-4f;

// Changes are found per cell of this many of the game's pixels square.
constexpr int kCell = 16;
// Windows take the largest quarter step of scale that fits: every sheet's frames (multiples of
// 4 of the game's pixels) then start on whole pixels of its art.
constexpr double kScaleStep = 4;
// The bottom calls go into the cache once unchanged for this many frames, and only when
// there are at least this many: the clear alone is not worth a copy.
constexpr int32_t kSteadyFrames = 8;
constexpr size_t kLeastCached = 2;
// The cache's snapshot is kept for frames up to 1920 x 1080 full screen (scale 2.25); at
// scale 3 it would be 11 MB more at the peak.
constexpr int64_t kLargestSnapshot = int64_t{1440} * 1080;

FrameRect ToFrame(const SDL_Rect& r) { return FrameRect{r.x, r.y, r.w, r.h}; }
SDL_Rect ToSdl(const FrameRect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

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

SDL_Color ColorOf(uint32_t rgb) {
  return SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(std::shared_ptr<SdlVideo> video, double scale) : video_(std::move(video)) {
  if (offscreen() && scale > 0) {
    scale_ = scale;
    frameW_ = Scaled(kScreenWidth, scale);
    frameH_ = Scaled(kScreenHeight, scale);
    cell_ = std::max(1, Scaled(kCell, scale));
  }
  art_.SetScale(scale_);
  damage_.SetFrame(frameW_, frameH_, cell_);
}

double SdlRenderDevice::ScaleForWindow(int width, int height) {
  const double fits = std::min(static_cast<double>(width) / kScreenWidth, static_cast<double>(height) / kScreenHeight);
  return std::max(1.0, std::floor(fits * kScaleStep + 1e-9) / kScaleStep);
}

SdlRenderDevice::~SdlRenderDevice() {
  Destroy();
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

bool SdlRenderDevice::Fail(std::string text) {
  error_ = std::move(text);
  return false;
}

bool SdlRenderDevice::Create(int32_t deviceType, bool windowed) {
  if (deviceType != kDeviceHardware && deviceType != kDeviceReference) {
    return Fail("unknown device type " + std::to_string(deviceType));
  }
  Destroy();
  if (!offscreen() && video_->window() != nullptr) {
    // Pixels, not points: a high-density screen has more of them to draw the frame on.
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(video_->window(), &w, &h);
    SetScale(ScaleForWindow(w, h));
  }
  if (frame_ != nullptr && (frame_->w != frameW_ || frame_->h != frameH_)) frame_.reset();
  if (frame_ == nullptr) {
    frame_.reset(SDL_CreateRGBSurfaceWithFormat(0, frameW_, frameH_, 32, kFrameFormat));
    if (frame_ == nullptr) return Fail(SDL_GetError());
  }
  if (!offscreen()) {
    if (video_->window() == nullptr) return Fail("the window is not open");
    if (!video_->SetFullscreen(!windowed)) return Fail(video_->error());
    if (!video_->MapsPointer()) {
      // The window's shared memory is written straight, not through GL.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      pointerMap_.reset(SDL_CreateRenderer(video_->window(), -1, SDL_RENDERER_SOFTWARE));
      if (pointerMap_ == nullptr) return Fail(SDL_GetError());
      SDL_RenderSetLogicalSize(pointerMap_.get(), kScreenWidth, kScreenHeight);
    }
    video_->needsReset = false;
  }
  renderer_.reset(SDL_CreateSoftwareRenderer(frame_.get()));
  if (renderer_ == nullptr) return Fail(SDL_GetError());
  art_.SetRenderer(renderer_.get());
  ForgetFrame();
  return art_.UploadAll();
}

bool SdlRenderDevice::Reset(bool windowed) {
  if (renderer_ == nullptr) return Fail("no device to reset");
  if (!offscreen()) {
    if (!video_->SetFullscreen(!windowed)) return Fail(video_->error());
    if (pointerMap_ != nullptr) SDL_RenderSetLogicalSize(pointerMap_.get(), kScreenWidth, kScreenHeight);
    if (WindowWantsOtherScale()) {
      // The frame, and every texture drawn from art of the old scale, are made anew.
      const bool ok = Create(kDeviceReference, windowed);
      video_->needsRepaint = true;
      return ok;
    }
  }
  // The software renderer draws on frame_, which no window change touches.
  ForgetFrame();
  if (!offscreen()) video_->needsReset = false;
  return true;
}

void SdlRenderDevice::Destroy() {
  DropTargets();
  art_.SetRenderer(nullptr);
  renderer_.reset();
  pointerMap_.reset();
  ForgetFrame();
}

bool SdlRenderDevice::Exists() { return renderer_ != nullptr; }

CooperativeLevel SdlRenderDevice::TestCooperativeLevel() {
  if (renderer_ == nullptr) return CooperativeLevel::Lost;
  if (!offscreen() && (video_->needsReset || WindowWantsOtherScale())) return CooperativeLevel::NeedsReset;
  return CooperativeLevel::Ok;
}

uint32_t SdlRenderDevice::TextureCaps() { return kTextureCapsAlpha; }

std::string SdlRenderDevice::ErrorText() { return error_; }

void SdlRenderDevice::SetScale(double scale) {
  if (scale == scale_) return;
  art_.SetScale(scale);
  scale_ = scale;
  frameW_ = Scaled(kScreenWidth, scale);
  frameH_ = Scaled(kScreenHeight, scale);
  cell_ = std::max(1, Scaled(kCell, scale));
  damage_.SetFrame(frameW_, frameH_, cell_);
  ForgetFrame();
  for (auto& [id, font] : fonts_) {
    FontPtr larger = OpenFont(font.path, font.pointSize);
    if (larger != nullptr) font.font = std::move(larger);
  }
  picture_.NewFrameSize();
}

bool SdlRenderDevice::WindowWantsOtherScale() {
  if (offscreen() || video_->window() == nullptr) return false;
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(video_->window(), &w, &h);
  return ScaleForWindow(w, h) != scale_;
}

// The targets of the cache, its snapshot and the check, made again on first use.
void SdlRenderDevice::DropTargets() {
  for (TexturePtr* t : {&cache_, &base_, &whole_}) {
    if (*t == nullptr) continue;
    if (renderer_ != nullptr) SDL_SetRenderTarget(renderer_.get(), nullptr);
    t->reset();
  }
}

void SdlRenderDevice::ForgetFrame() {
  damage_.Forget();
  picture_.Forget();
  calls_.clear();
  lastCalls_.clear();
  cacheLen_ = 0;
  baseLen_ = 0;
  cacheAge_ = 0;
  steadyFrames_ = 0;
}

void SdlRenderDevice::DropImage(ArtStore::Shelf shelf, int32_t id) {
  const ArtImage* image = art_.Find(shelf, id);
  if (image == nullptr) return;
  if (current_ == image) current_ = nullptr;
  std::vector<bool> drop;
  for (const DrawCall& call : calls_) drop.push_back(call.image == image);
  damage_.Drop(drop);
  size_t i = 0;
  std::erase_if(calls_, [&](const DrawCall&) { return drop[i++]; });
  art_.Drop(shelf, id);
}

TextureId SdlRenderDevice::LoadTexture(const std::string& path, std::optional<uint32_t> colorKey) {
  return art_.Add(ArtStore::Shelf::Textures, nextId_++, path, colorKey);
}

void SdlRenderDevice::FreeTexture(TextureId texture) { DropImage(ArtStore::Shelf::Textures, texture); }

SurfaceId SdlRenderDevice::LoadSurface(const std::string& path) {
  return art_.Add(ArtStore::Shelf::Surfaces, nextId_++, path, std::nullopt);
}

void SdlRenderDevice::FreeSurface(SurfaceId surface) { DropImage(ArtStore::Shelf::Surfaces, surface); }

FontId SdlRenderDevice::LoadFont(const std::string& path, int32_t pointSize) {
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      Fail(TTF_GetError());
      return 0;
    }
    ttfStarted_ = true;
  }
  FontPtr font = OpenFont(path, pointSize);
  if (font == nullptr) return 0;
  const FontId id = nextId_++;
  fonts_[id] = Font{path, pointSize, std::move(font)};
  return id;
}

// At the frame's scale, so the letters are drawn for the pixels they land on.
SdlRenderDevice::FontPtr SdlRenderDevice::OpenFont(const std::string& path, int32_t pointSize) {
  const unsigned dpi = static_cast<unsigned>(std::lround(kFontDpi * scale_));
  FontPtr font(TTF_OpenFontDPI(path.c_str(), pointSize, dpi, dpi));
  if (font == nullptr) Fail(path + ": " + TTF_GetError());
  return font;
}

void SdlRenderDevice::Clear(uint32_t rgb) {
  if (renderer_ == nullptr) return;
  DrawCall call;
  call.tint = ColorOf(rgb);
  Record(std::move(call), wholeFrame());
}

void SdlRenderDevice::BeginScene() {}

void SdlRenderDevice::EndScene() {}

void SdlRenderDevice::Record(DrawCall call, const SDL_Rect& bounds, bool clipsExactly) {
  uint64_t h = HashOf(kHashSeed, call.kind);
  h = HashOf(h, call.image != nullptr ? call.image->id : 0);
  h = HashOf(h, call.blend);
  h = HashOf(h, call.tint);
  h = HashOf(h, call.from);
  h = HashOf(h, call.to);
  h = HashOf(h, call.corners);
  h = HashOf(h, call.font);
  h = HashBytes(h, call.text.data(), call.text.size());
  if (damage_.Record(ToFrame(bounds), clipsExactly, h)) calls_.push_back(std::move(call));
}

void SdlRenderDevice::Issue(const DrawCall& call, const SDL_Rect* clip) {
  SDL_Texture* texture = call.image != nullptr ? call.image->texture.get() : nullptr;
  switch (call.kind) {
    case DrawCall::Kind::Clear:
      SDL_SetRenderDrawColor(renderer_.get(), call.tint.r, call.tint.g, call.tint.b, SDL_ALPHA_OPAQUE);
      SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
      // A clear fills the whole target whatever the clip says.
      if (clip != nullptr)
        SDL_RenderFillRect(renderer_.get(), clip);
      else
        SDL_RenderClear(renderer_.get());
      return;
    case DrawCall::Kind::Copy:
      if (texture == nullptr) return;
      SDL_SetTextureBlendMode(texture, call.blend);
      SDL_SetTextureColorMod(texture, call.tint.r, call.tint.g, call.tint.b);
      SDL_RenderCopy(renderer_.get(), texture, &call.from, &call.to);
      SDL_SetTextureColorMod(texture, SDL_ALPHA_OPAQUE, SDL_ALPHA_OPAQUE, SDL_ALPHA_OPAQUE);
      return;
    case DrawCall::Kind::Geometry:
      if (texture != nullptr)
        SDL_SetTextureBlendMode(texture, call.blend);
      else
        SDL_SetRenderDrawBlendMode(renderer_.get(), call.blend);
      SDL_RenderGeometry(renderer_.get(), texture, call.corners, 4, kQuadIndices, 6);
      return;
    case DrawCall::Kind::Surface:
      if (texture == nullptr) return;
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(renderer_.get(), texture, nullptr, &call.to);
      return;
    case DrawCall::Kind::Text: {
      const auto it = fonts_.find(call.font);
      if (it == fonts_.end()) return;
      // The game's text is Latin-1, which is what the Text variant of SDL_ttf takes.
      const SurfacePtr rendered(TTF_RenderText_Blended(it->second.font.get(), call.text.c_str(), call.tint));
      if (rendered == nullptr) return;
      const TexturePtr made(SDL_CreateTextureFromSurface(renderer_.get(), rendered.get()));
      if (made == nullptr) return;
      const SDL_Rect target{call.to.x, call.to.y, rendered->w, rendered->h};
      SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(renderer_.get(), made.get(), nullptr, &target);
      return;
    }
  }
}

bool SdlRenderDevice::Covers(size_t index, const FrameRect& area) const {
  const DrawCall& call = calls_[index];
  const bool drawn = call.image != nullptr && call.image->texture != nullptr;
  switch (call.kind) {
    case DrawCall::Kind::Clear: return true;
    case DrawCall::Kind::Surface: return drawn;  // copied without blending
    case DrawCall::Kind::Copy:
      // A blended pixel of full alpha is the art's own (tinted) pixel, whatever was under it.
      return drawn && (call.blend == SDL_BLENDMODE_NONE ||
                       call.image->OpaqueOver(call.from.x + area.x - call.to.x, call.from.y + area.y - call.to.y,
                                              area.w, area.h));
    default: return false;
  }
}

void SdlRenderDevice::RedrawWhole(SDL_Texture* target, const std::vector<DrawCall>& calls) {
  SDL_SetRenderTarget(renderer_.get(), target);
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
  for (const DrawCall& call : calls) Issue(call, nullptr);
}

// Keeps the cache while the calls it holds come first in the frame unchanged; builds it
// again from the calls that stayed the same over the last few frames. A cache that had
// stood for a while and broke is made again at once from the calls still the same, so the
// frames until it grows back do not each draw the bottom of the frame (a scaled backdrop is
// drawn whole by every rectangle that touches it). It grows by drawing only the calls it
// gains on top of what it holds.
void SdlRenderDevice::UpdateCache() {
  const std::vector<DrawMark>&now = damage_.Now(), &before = damage_.Before();
  size_t same = 0;
  const size_t n = std::min(now.size(), before.size());
  while (same < n && now[same].hash == before[same].hash) ++same;
  uint64_t prefix = kHashSeed;
  for (size_t i = 0; i < cacheLen_ && i < now.size(); ++i) prefix = Chain(prefix, now[i].hash);
  const bool broke = cacheLen_ > 0 && (cacheLen_ > now.size() || prefix != cacheHash_);
  if (broke) cacheLen_ = 0;
  ++cacheAge_;
  if (broke && cacheAge_ >= kSteadyFrames && same >= kLeastCached) {
    // From the snapshot of the bottom calls, when they are still there.
    uint64_t base = kHashSeed;
    for (size_t i = 0; i < baseLen_ && i < same; ++i) base = Chain(base, now[i].hash);
    if (baseLen_ > 0 && baseLen_ <= same && base == baseHash_) {
      CopyWhole(base_.get(), cache_.get());
      cacheLen_ = baseLen_;
      cacheHash_ = baseHash_;
      GrowCache(same);
    } else {
      GrowCache(same);
      SnapshotCache();
    }
    cacheAge_ = 0;
    steadyFrames_ = 0;
    return;
  }
  steadyLen_ = steadyFrames_ == 0 ? same : std::min(steadyLen_, same);
  if (++steadyFrames_ < kSteadyFrames) return;
  steadyFrames_ = 0;
  if (steadyLen_ <= cacheLen_ || steadyLen_ < kLeastCached) return;
  GrowCache(steadyLen_);
}

// A frame-sized texture to draw into, made on first use; it is copied over what lies under it.
bool SdlRenderDevice::MakeFrameTexture(TexturePtr& texture) {
  if (texture != nullptr) return true;
  texture.reset(SDL_CreateTexture(renderer_.get(), kFrameFormat, SDL_TEXTUREACCESS_TARGET, frameW_, frameH_));
  if (texture == nullptr) return false;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
  return true;
}

void SdlRenderDevice::CopyWhole(SDL_Texture* from, SDL_Texture* to) {
  SDL_SetRenderTarget(renderer_.get(), to);
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
  SDL_RenderCopy(renderer_.get(), from, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_.get(), nullptr);
}

// The cache as it is now, kept to make it again from when calls above these change.
void SdlRenderDevice::SnapshotCache() {
  baseLen_ = 0;
  if (cache_ == nullptr || cacheLen_ == 0 || int64_t{frameW_} * frameH_ > kLargestSnapshot) return;
  if (!MakeFrameTexture(base_)) return;
  CopyWhole(cache_.get(), base_.get());
  baseLen_ = cacheLen_;
  baseHash_ = cacheHash_;
}

void SdlRenderDevice::GrowCache(size_t length) {
  if (!MakeFrameTexture(cache_)) return;
  SDL_SetRenderTarget(renderer_.get(), cache_.get());
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
  if (cacheLen_ == 0) cacheHash_ = kHashSeed;
  for (size_t i = cacheLen_; i < length; ++i) {
    Issue(calls_[i], nullptr);
    cacheHash_ = Chain(cacheHash_, damage_.Now()[i].hash);
  }
  cacheLen_ = length;
  SDL_SetRenderTarget(renderer_.get(), nullptr);
}

bool SdlRenderDevice::BringUpToDate(std::vector<SDL_Rect>& rects) {
  const bool whole = redraw_ == Redraw::Whole;
  rects.clear();
  if (whole) {
    RedrawWhole(nullptr, calls_);
    rects.assign(1, wholeFrame());
  } else {
    if (damage_.Known()) UpdateCache();
    for (const FrameRect& changed : damage_.ChangedRects(cacheLen_, opaque_)) {
      const SDL_Rect r = ToSdl(changed);
      rects.push_back(r);
      SDL_RenderSetClipRect(renderer_.get(), &r);
      // Drawn from the last call that hides the whole rectangle, else from the cache.
      size_t first = calls_.size();
      while (first > cacheLen_ && !damage_.Hides(first - 1, changed, opaque_)) --first;
      if (first == cacheLen_) {
        if (cacheLen_ > 0) SDL_RenderCopy(renderer_.get(), cache_.get(), &r, &r);
      } else {
        --first;
      }
      for (size_t i = first; i < calls_.size(); ++i)
        if (Overlap(damage_.Now()[i].bounds, changed)) Issue(calls_[i], &r);
    }
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
  }
  for (const SDL_Rect& r : rects) pixelsRedrawn_ += int64_t{r.w} * r.h;
  if (!rects.empty()) ++framesPresented_;
  lastCalls_.swap(calls_);
  calls_.clear();
  // A frame drawn whole is not hashed: the next frame drawn by its changes hashes every cell.
  damage_.EndFrame(!whole);
  return !rects.empty();
}

void SdlRenderDevice::CompareWithWhole() {
  // lastCalls_ holds the frame just drawn.
  if (!MakeFrameTexture(whole_)) return;
  RedrawWhole(whole_.get(), lastCalls_);
  std::vector<uint32_t> pixels(static_cast<size_t>(frameW_) * static_cast<size_t>(frameH_));
  const int pitch = frameW_ * 4;
  const bool read = SDL_RenderReadPixels(renderer_.get(), nullptr, kFrameFormat, pixels.data(), pitch) == 0;
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  SDL_RenderFlush(renderer_.get());
  ++framesChecked_;
  FrameRect differ{};
  int64_t count = 0;
  for (int y = 0; y < frameH_ && read; ++y) {
    const auto* drawn = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame_->pixels) + y * frame_->pitch);
    for (int x = 0; x < frameW_; ++x) {
      if (((drawn[x] ^ pixels[static_cast<size_t>(y) * static_cast<size_t>(frameW_) + static_cast<size_t>(x)]) & 0xFFFFFF) == 0) continue;
      const FrameRect at{x, y, 1, 1};
      differ = count == 0 ? at : Union(differ, at);
      ++count;
    }
  }
  if (read && count == 0) return;
  if (++framesDiffering_ > 1) return;
  firstDifference_ = !read ? std::string("the whole frame could not be read: ") + SDL_GetError()
                           : "frame " + std::to_string(framesChecked_) + ": " + std::to_string(count) +
                                 " pixels differ within " + std::to_string(differ.w) + " x " +
                                 std::to_string(differ.h) + " at (" + std::to_string(differ.x) + ", " +
                                 std::to_string(differ.y) + ")";
}

bool SdlRenderDevice::NeedsFrame() {
  if (renderer_ == nullptr) return false;
  if (!damage_.Known()) return true;
  return !offscreen() && (video_->needsRepaint || !picture_.Known());
}

void SdlRenderDevice::NoteUnexpectedChange() {
  if (++framesDiffering_ > 1) return;
  firstDifference_ = "frame " + std::to_string(framesChecked_ + 1) + " changed the picture though the game marked no change";
}

void SdlRenderDevice::Present() {
  if (renderer_ == nullptr) return;
  if (art_.ForgetIdleArt()) damage_.ForgetHidden();
  const bool expectSame = std::exchange(expectSame_, false);
  std::vector<SDL_Rect> rects;
  BringUpToDate(rects);
  if (expectSame && !rects.empty()) NoteUnexpectedChange();
  SDL_RenderFlush(renderer_.get());
  if (checkDrawing_) CompareWithWhole();
  if (!offscreen()) picture_.Send(*video_, frame_.get(), rects);
}

void SdlRenderDevice::CopySurface(SurfaceId surface, int32_t x, int32_t y) {
  ArtImage* image = art_.Find(ArtStore::Shelf::Surfaces, surface);
  if (renderer_ == nullptr || image == nullptr || !art_.Realize(*image)) return;
  art_.NoteDrawn(*image);
  DrawCall call;
  call.kind = DrawCall::Kind::Surface;
  const SDL_Rect target{Scaled(x, scale_), Scaled(y, scale_), image->w, image->h};
  call.to = target;
  call.image = image;
  Record(std::move(call), target);
}

void SdlRenderDevice::SetTexture(TextureId texture) {
  current_ = art_.Find(ArtStore::Shelf::Textures, texture);
  if (current_ != nullptr && art_.Realize(*current_)) art_.NoteDrawn(*current_);
}

void SdlRenderDevice::SetAlphaBlend(bool on) { blend_ = on; }

void SdlRenderDevice::DrawQuad(const Vertex (&v)[4]) {
  if (renderer_ == nullptr) return;
  // Art that could not be read at this scale shows nothing, as a texture never loaded would.
  if (current_ != nullptr && current_->unreadable) return;
  // Texture coordinates wrap, as the game expects: frame 1 of a one-frame sheet lies at
  // v 1..2 and shows the same picture. Shift the quad back into the first tile.
  float minU = v[0].tu, minV = v[0].tv;
  for (int i = 1; i < 4; ++i) {
    minU = std::min(minU, v[i].tu);
    minV = std::min(minV, v[i].tv);
  }
  const float shiftU = std::floor(minU + kWrapTolerance), shiftV = std::floor(minV + kWrapTolerance);
  DrawCall call;
  call.kind = DrawCall::Kind::Geometry;
  SDL_Rect bounds{};
  bool clipsExactly = true;
  call.image = current_;
  call.blend = blend_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  const auto scale = static_cast<float>(scale_);
  // Where it may touch, in the frame's pixels: from the scaled corners only.
  float left = v[0].x * scale, right = left, top = v[0].y * scale, bottom = top;
  for (int i = 0; i < 4; ++i) {
    // The diffuse alpha is left 0 by the game and plays no part: the tint is always opaque.
    call.corners[i].position = SDL_FPoint{v[i].x * scale, v[i].y * scale};
    call.corners[i].color = ColorOf(v[i].diffuse);
    call.corners[i].tex_coord = SDL_FPoint{v[i].tu - shiftU, v[i].tv - shiftV};
    left = std::min(left, v[i].x * scale);
    right = std::max(right, v[i].x * scale);
    top = std::min(top, v[i].y * scale);
    bottom = std::max(bottom, v[i].y * scale);
  }
  // Scaled, a corner may fall between pixels; a quad as large as its art is still a copy,
  // placed on the nearest pixel (its far corner rounds the same way when its size is whole).
  SDL_Vertex onPixels[4];
  std::memcpy(onPixels, call.corners, sizeof onPixels);
  if (scale_ != 1)
    for (SDL_Vertex& c : onPixels) c.position = SDL_FPoint{std::nearbyint(c.position.x), std::nearbyint(c.position.y)};
  if (current_ != nullptr && current_->texture != nullptr &&
      IsPlainCopy(onPixels, current_->w, current_->h, call.from, call.to)) {
    // Most quads are a frame copied pixel for pixel: the blitter does that far faster than
    // the triangle rasterizer, with the same result, and clips exactly.
    call.kind = DrawCall::Kind::Copy;
    call.tint = call.corners[0].color;
    bounds = call.to;
    std::memset(call.corners, 0, sizeof call.corners);
  } else {
    if (current_ != nullptr && current_->texture == nullptr) call.image = nullptr;
    // A pixel of margin: the rasterizer's edges round either way.
    const int x0 = static_cast<int>(std::floor(left)) - 1, y0 = static_cast<int>(std::floor(top)) - 1;
    bounds = SDL_Rect{x0, y0, static_cast<int>(std::ceil(right)) + 2 - x0, static_cast<int>(std::ceil(bottom)) + 2 - y0};
    clipsExactly = false;
  }
  Record(std::move(call), bounds, clipsExactly);
}

void SdlRenderDevice::DrawText(FontId font, std::string_view text, int32_t x, int32_t y, uint32_t rgb) {
  const auto it = fonts_.find(font);
  if (renderer_ == nullptr || it == fonts_.end() || text.empty()) return;
  DrawCall call;
  call.kind = DrawCall::Kind::Text;
  call.tint = ColorOf(rgb);
  call.font = font;
  call.text = std::string(text);
  int w = 0, h = 0;
  if (TTF_SizeText(it->second.font.get(), call.text.c_str(), &w, &h) != 0) return;
  const int sx = Scaled(x, scale_), sy = Scaled(y, scale_);
  call.to = SDL_Rect{sx, sy, w, h};
  Record(std::move(call), SDL_Rect{sx - 1, sy - 1, w + 2, h + 2});
}

int32_t SdlRenderDevice::TextWidth(FontId font, std::string_view text) {
  const auto it = fonts_.find(font);
  int width = 0;
  if (it == fonts_.end() || TTF_SizeText(it->second.font.get(), std::string(text).c_str(), &width, nullptr) != 0) return 0;
  return static_cast<int32_t>(std::lround(width / scale_));
}

bool SdlRenderDevice::SaveScreenshot(const std::string& path) {
  if (renderer_ == nullptr) return Fail("no device");
  SDL_RenderFlush(renderer_.get());
  if (IMG_SavePNG(frame_.get(), path.c_str()) != 0) return Fail(path + ": " + IMG_GetError());
  return true;
}

}  // namespace flumox
