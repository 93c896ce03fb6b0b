// SPDX-License-Identifier: GPL-3.0-or-later
// The render device on SDL's renderer. Quads go through SDL_RenderGeometry so the window and
// the offscreen surface draw exactly the same pixels. A frame's draws are recorded and only
// the parts of the frame they changed are drawn again.
#include "platform/sdl/sdl_render_device.h"

#include <SDL_image.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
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

// Changes are found per cell of this many of the game's pixels square.
constexpr int kCell = 16;
// Larger art is let go once it has not been drawn for this many frames (checked now and then).
constexpr int64_t kIdleFrames = 3 * 61;
constexpr int64_t kIdleCheckEvery = 61;
// Windows take the largest quarter step of scale that fits: every sheet's frames (multiples of
// 4 of the game's pixels) then start on whole pixels of its art.
constexpr double kScaleStep = 4;
// The bottom calls go into the cache once unchanged for this many frames, and only when
// there are at least this many: the clear alone is not worth a copy.
constexpr int32_t kSteadyFrames = 8;
constexpr size_t kLeastCached = 2;
constexpr uint64_t kHashSeed = 0xCBF29CE484222325ull;
// The cache's snapshot is kept for frames up to 1920 x 1080 full screen (scale 2.25); at
// scale 3 it would be 11 MB more at the peak.
constexpr int64_t kLargestSnapshot = int64_t{1440} * 1080;
// Calls whose hidden cells are remembered, at most: a few frames of a busy game.
constexpr size_t kHidesRemembered = 4096;
constexpr uint64_t kHashPrime = 0x100000001B3ull;

// Eight bytes a step: every frame hashes a few hundred draws.
uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (; size >= sizeof(uint64_t); size -= sizeof(uint64_t), p += sizeof(uint64_t)) {
    uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    h = (h ^ word) * kHashPrime;
    h ^= h >> 29;
  }
  for (; size > 0; --size, ++p) h = (h ^ *p) * kHashPrime;
  return h;
}

template <typename T>
uint64_t HashOf(uint64_t h, const T& value) {
  return HashBytes(h, &value, sizeof value);
}

// Order matters: the same calls in another order make another picture.
uint64_t Chain(uint64_t h, uint64_t next) { return (h ^ next) * kHashPrime + (h >> 29); }

// As SDL_HasIntersection, without a call into the library: it is asked thousands of times a frame.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
         b.y < a.y + a.h;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u{};
  SDL_UnionRect(&a, &b, &u);
  return u;
}

SDL_Rect InFrame(const SDL_Rect& r, const SDL_Rect& frame) {
  SDL_Rect out{};
  if (SDL_IntersectRect(&r, &frame, &out) != SDL_TRUE) return SDL_Rect{};
  return out;
}

int Scaled(int size, double scale) { return static_cast<int>(std::lround(size * scale)); }

// Where a letterboxed frame stands in a window, as SDL's logical size puts it (and maps the
// pointer back through it).
struct Letterbox {
  int x = 0, y = 0, w = kScreenWidth, h = kScreenHeight;
};

Letterbox FitFrame(int windowW, int windowH) {
  const double want = static_cast<double>(kScreenWidth) / kScreenHeight;
  const double real = static_cast<double>(windowW) / windowH;
  Letterbox box{0, 0, windowW, windowH};
  if (std::fabs(want - real) < 0.0001) return box;
  if (want > real) {
    box.h = static_cast<int>(std::floor(kScreenHeight * (static_cast<double>(windowW) / kScreenWidth)));
    box.y = (windowH - box.h) / 2;
  } else {
    box.w = static_cast<int>(std::floor(kScreenWidth * (static_cast<double>(windowH) / kScreenHeight)));
    box.x = (windowW - box.w) / 2;
  }
  return box;
}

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

// Without a graphics card's device node an accelerated renderer can only be Mesa's software
// rasterizer, and merely trying it loads LLVM and starts its threads: some 150 MB and a good
// part of a second at start-up, for a renderer that is then turned down.
bool MayHaveGraphicsCard() {
  const char* soft = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
  if (soft != nullptr && soft[0] != '\0' && soft[0] != '0') return false;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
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

// A bit for each fully opaque pixel of ARGB art, row by row.
std::vector<uint64_t> OpaqueBits(SDL_Surface* surface, int& words) {
  words = (surface->w + 63) / 64;
  std::vector<uint64_t> bits(static_cast<size_t>(words) * static_cast<size_t>(surface->h));
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    uint64_t* line = bits.data() + static_cast<size_t>(y) * static_cast<size_t>(words);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] >> 24) == SDL_ALPHA_OPAQUE) line[x / 64] |= uint64_t{1} << (x % 64);
  }
  SDL_UnlockSurface(surface);
  return bits;
}

void MakeKeyTransparent(SDL_Surface* surface, uint32_t colorKey) {
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    std::replace(row, row + surface->w, colorKey, uint32_t{0});
  }
  SDL_UnlockSurface(surface);
}

// Area-averaged resampling of ARGB art to another size, over premultiplied colour so the
// transparent pixels around a shape lend it no dark fringe. Each output pixel takes the
// source pixels it covers, weighted by how much of each it covers.
SDL_Surface* Resample(SDL_Surface* from, int w, int h) {
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kTextureFormat);
  if (to == nullptr) return nullptr;
  const double sx = static_cast<double>(from->w) / w, sy = static_cast<double>(from->h) / h;
  struct Span {
    int first = 0;
    std::vector<double> weights;
  };
  auto spans = [](int outSize, int inSize, double step) {
    std::vector<Span> out(static_cast<size_t>(outSize));
    for (int o = 0; o < outSize; ++o) {
      const double a = o * step, b = std::min<double>(inSize, (o + 1) * step);
      Span& span = out[static_cast<size_t>(o)];
      span.first = static_cast<int>(std::floor(a));
      for (int i = span.first; i < b; ++i) span.weights.push_back(std::min<double>(i + 1, b) - std::max<double>(i, a));
    }
    return out;
  };
  const std::vector<Span> cols = spans(w, from->w, sx), rows = spans(h, from->h, sy);
  SDL_LockSurface(from);
  SDL_LockSurface(to);
  std::vector<double> line(static_cast<size_t>(from->w) * 4);
  for (int y = 0; y < h; ++y) {
    const Span& row = rows[static_cast<size_t>(y)];
    std::fill(line.begin(), line.end(), 0.0);
    for (size_t k = 0; k < row.weights.size(); ++k) {
      const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                         (row.first + static_cast<int>(k)) * from->pitch);
      for (int x = 0; x < from->w; ++x) {
        const uint32_t p = in[x];
        const double a = (p >> 24) / 255.0, wt = row.weights[k];
        double* acc = &line[static_cast<size_t>(x) * 4];
        acc[0] += wt * (p >> 24);
        acc[1] += wt * a * ((p >> 16) & 0xFF);
        acc[2] += wt * a * ((p >> 8) & 0xFF);
        acc[3] += wt * a * (p & 0xFF);
      }
    }
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + y * to->pitch);
    for (int x = 0; x < w; ++x) {
      const Span& col = cols[static_cast<size_t>(x)];
      double acc[4] = {0, 0, 0, 0}, total = 0;
      for (size_t k = 0; k < col.weights.size(); ++k) {
        const double* in = &line[static_cast<size_t>(col.first + static_cast<int>(k)) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += col.weights[k] * in[c];
        total += col.weights[k];
      }
      const double area = total * [&] {
        double t = 0;
        for (double v : row.weights) t += v;
        return t;
      }();
      const double alpha = acc[0] / area;
      auto channel = [&](double v) {
        return alpha <= 0 ? 0u : static_cast<uint32_t>(std::clamp(std::lround(v / area / (alpha / 255.0)), 0L, 255L));
      };
      out[x] = static_cast<uint32_t>(std::clamp(std::lround(alpha), 0L, 255L)) << 24 | channel(acc[1]) << 16 |
               channel(acc[2]) << 8 | channel(acc[3]);
    }
  }
  SDL_UnlockSurface(to);
  SDL_UnlockSurface(from);
  return to;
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

SdlRenderDevice::SdlRenderDevice(std::shared_ptr<SdlVideo> video, double scale) : video_(std::move(video)) {
  if (offscreen() && scale > 0) {
    scale_ = scale;
    frameW_ = Scaled(kScreenWidth, scale);
    frameH_ = Scaled(kScreenHeight, scale);
    cell_ = std::max(1, Scaled(kCell, scale));
  }
}

double SdlRenderDevice::ScaleForWindow(int width, int height) {
  const double fits = std::min(static_cast<double>(width) / kScreenWidth, static_cast<double>(height) / kScreenHeight);
  return std::max(1.0, std::floor(fits * kScaleStep + 1e-9) / kScaleStep);
}

std::pair<std::string, double> SdlRenderDevice::ArtFor(const std::string& path, double scale) {
  if (scale == 1) return {path, 1};
  namespace fs = std::filesystem;
  const fs::path file(path);
  std::error_code ec;
  double best = 1, largest = 1;
  for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 2 || name.back() != 'x' || !entry.is_directory(ec)) continue;
    char* end = nullptr;
    const double art = std::strtod(name.c_str(), &end);
    if (end != name.c_str() + name.size() - 1 || !(art > 1) || !fs::exists(entry.path() / file.filename(), ec)) continue;
    largest = std::max(largest, art);
    if (art >= scale - 1e-9 && (best < scale - 1e-9 || art < best)) best = art;
  }
  if (best < scale - 1e-9) best = largest;
  if (best == 1) return {path, 1};
  char folder[32];
  std::snprintf(folder, sizeof folder, "%gx", best);
  return {(file.parent_path() / folder / file.filename()).string(), best};
}

SdlRenderDevice::~SdlRenderDevice() {
  Destroy();
  for (auto& [id, image] : textures_) SDL_FreeSurface(image.pixels);
  for (auto& [id, image] : surfaces_) SDL_FreeSurface(image.pixels);
  for (auto& [id, font] : fonts_) TTF_CloseFont(font.font);
  if (ttfStarted_) TTF_Quit();
  if (frame_ != nullptr) SDL_FreeSurface(frame_);
}

bool SdlRenderDevice::Image::OpaqueOver(int x, int y, int width, int height) const {
  if (opaque.empty() || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > w || y + height > h) return false;
  if (allOpaque) return true;
  for (int row = y; row < y + height; ++row) {
    const uint64_t* line = opaque.data() + static_cast<size_t>(row) * static_cast<size_t>(opaqueWords);
    for (int from = x, end = x + width; from < end;) {
      const int bit = from % 64, n = std::min(64 - bit, end - from);
      const uint64_t mask = (n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1) << bit;
      if ((line[from / 64] & mask) != mask) return false;
      from += n;
    }
  }
  return true;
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
  const bool hardware = deviceType == kDeviceHardware && !offscreen();
  if (!offscreen() && video_->window() != nullptr) {
    int w = 0, h = 0;
    SDL_GetWindowSize(video_->window(), &w, &h);
    SetScale(ScaleForWindow(w, h));
  }
  if (frame_ != nullptr && (frame_->w != frameW_ || frame_->h != frameH_)) {
    SDL_FreeSurface(frame_);
    frame_ = nullptr;
  }
  if (!hardware && frame_ == nullptr) {
    frame_ = SDL_CreateRGBSurfaceWithFormat(0, frameW_, frameH_, 32, kFrameFormat);
    if (frame_ == nullptr) return Fail(SDL_GetError());
  }
  if (!offscreen()) {
    if (video_->window() == nullptr) return Fail("the window is not open");
    if (!video_->SetFullscreen(!windowed)) return Fail(video_->error());
    if (hardware) {
      if (!MayHaveGraphicsCard()) return Fail("there is no graphics card to accelerate the renderer");
      renderer_ = SDL_CreateRenderer(video_->window(), -1, SDL_RENDERER_ACCELERATED);
      if (renderer_ == nullptr) return Fail(SDL_GetError());
      if (RasterizesOnProcessor(renderer_)) {
        Destroy();
        return Fail("the accelerated renderer rasterizes on the processor");
      }
      SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
    } else {
      // The window's shared memory is written straight, not through GL.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      pointerMap_ = SDL_CreateRenderer(video_->window(), -1, SDL_RENDERER_SOFTWARE);
      if (pointerMap_ == nullptr) return Fail(SDL_GetError());
      SDL_RenderSetLogicalSize(pointerMap_, kScreenWidth, kScreenHeight);
    }
    video_->needsReset = false;
  }
  software_ = !hardware;
  if (!hardware) {
    renderer_ = SDL_CreateSoftwareRenderer(frame_);
    if (renderer_ == nullptr) return Fail(SDL_GetError());
  }
  MakeCanvas();
  if (hardware && canvas_ == nullptr) {
    Destroy();
    return Fail("the accelerated renderer cannot draw into a texture");
  }
  ForgetFrame();
  return UploadAll();
}

bool SdlRenderDevice::Reset(bool windowed) {
  if (renderer_ == nullptr) return Fail("no device to reset");
  if (!offscreen()) {
    if (!video_->SetFullscreen(!windowed)) return Fail(video_->error());
    SDL_RenderSetLogicalSize(pointerMap_ != nullptr ? pointerMap_ : renderer_, kScreenWidth, kScreenHeight);
    if (WindowWantsOtherScale()) {
      // The frame, and every texture drawn from art of the old scale, are made anew.
      const int32_t type = software_ ? kDeviceReference : kDeviceHardware;
      const bool ok = Create(type, windowed);
      video_->needsRepaint = true;
      return ok;
    }
  }
  if (inSoftware()) {
    // The software renderer draws on frame_, which no window change touches.
    ForgetFrame();
    if (!offscreen()) video_->needsReset = false;
    return true;
  }
  DropTextures();
  MakeCanvas();
  ForgetFrame();
  if (!UploadAll()) return false;
  if (!offscreen()) video_->needsReset = false;
  return true;
}

void SdlRenderDevice::Destroy() {
  DropTextures();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (pointerMap_ != nullptr) SDL_DestroyRenderer(pointerMap_);
  pointerMap_ = nullptr;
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

// The art drawn for the device's scale: the colour key applies to the art as drawn, before
// art of another scale is brought to this one.
SDL_Surface* SdlRenderDevice::LoadPixels(const std::string& path, std::optional<uint32_t> colorKey) {
  const auto [file, artScale] = ArtFor(path, scale_);
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (loaded == nullptr) {
    Fail(path + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, kTextureFormat, 0);
  SDL_FreeSurface(loaded);
  if (converted == nullptr) {
    Fail(path + ": " + SDL_GetError());
    return nullptr;
  }
  if (colorKey) MakeKeyTransparent(converted, *colorKey);
  if (artScale == scale_) return converted;
  const int w = Scaled(static_cast<int>(std::lround(converted->w / artScale)), scale_);
  const int h = Scaled(static_cast<int>(std::lround(converted->h / artScale)), scale_);
  SDL_Surface* resampled = Resample(converted, std::max(1, w), std::max(1, h));
  SDL_FreeSurface(converted);
  if (resampled == nullptr) Fail(path + ": " + SDL_GetError());
  return resampled;
}

void SdlRenderDevice::SetScale(double scale) {
  if (scale == scale_) return;
  // Art of the old scale is read again at the new one.
  for (auto* images : {&textures_, &surfaces_})
    for (auto& [id, image] : *images) {
      SDL_FreeSurface(image.pixels);
      image.pixels = nullptr;
    }
  scale_ = scale;
  frameW_ = Scaled(kScreenWidth, scale);
  frameH_ = Scaled(kScreenHeight, scale);
  cell_ = std::max(1, Scaled(kCell, scale));
  for (auto& [id, font] : fonts_) {
    TTF_Font* larger = OpenFont(font.path, font.pointSize);
    if (larger == nullptr) continue;
    TTF_CloseFont(font.font);
    font.font = larger;
  }
  columns_.clear();
}

bool SdlRenderDevice::WindowWantsOtherScale() {
  if (offscreen() || video_->window() == nullptr) return false;
  int w = 0, h = 0;
  SDL_GetWindowSize(video_->window(), &w, &h);
  return ScaleForWindow(w, h) != scale_;
}

bool SdlRenderDevice::Upload(Image& image) {
  if (image.pixels == nullptr) {
    image.pixels = LoadPixels(image.path, image.colorKey);
    if (image.pixels == nullptr) return false;
  }
  image.w = image.pixels->w;
  image.h = image.pixels->h;
  image.opaque = OpaqueBits(image.pixels, image.opaqueWords);
  image.allOpaque = false;
  image.allOpaque = image.OpaqueOver(0, 0, image.w, image.h);
  image.texture = SDL_CreateTextureFromSurface(renderer_, image.pixels);
  if (image.texture == nullptr) return Fail(SDL_GetError());
  SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeNearest);
  if (inSoftware()) {
    SDL_FreeSurface(image.pixels);
    image.pixels = nullptr;
  }
  return true;
}

// Larger art is read when it is first drawn: at scale 3 every picture holds nine times the
// pixels, and most of them (other screens, other modes, the lit buttons) are not shown at
// once, or at all in a whole game.
bool SdlRenderDevice::Realize(Image& image) {
  if (image.texture != nullptr) return true;
  if (image.unreadable || renderer_ == nullptr) return false;
  if (Upload(image)) return true;
  image.unreadable = true;  // not read again every frame
  return false;
}

bool SdlRenderDevice::UploadAll() {
  if (scale_ != 1) {
    for (auto* images : {&textures_, &surfaces_})
      for (auto& [id, image] : *images) image.unreadable = false;
    return true;
  }
  bool ok = true;
  for (auto& [id, image] : textures_) ok = Upload(image) && ok;
  for (auto& [id, image] : surfaces_) ok = Upload(image) && ok;
  return ok;
}

// On a graphics card the frame is drawn at 640 x 480 into a canvas and scaled to the window
// once, so a large display costs one scaled copy instead of every layer's fill at full size.
void SdlRenderDevice::MakeCanvas() {
  if (renderer_ == nullptr || software_) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  canvas_ = SDL_CreateTexture(renderer_, kFrameFormat, SDL_TEXTUREACCESS_TARGET, frameW_, frameH_);
  if (canvas_ == nullptr) return;
  SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeLinear);
  if (SDL_SetRenderTarget(renderer_, canvas_) != 0) {
    SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
  }
}

void SdlRenderDevice::DropTextures() {
  for (SDL_Texture** t : {&canvas_, &cache_, &base_, &whole_}) {
    if (*t == nullptr) continue;
    if (renderer_ != nullptr) SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(*t);
    *t = nullptr;
  }
  for (auto* images : {&textures_, &surfaces_}) {
    for (auto& [id, image] : *images) {
      if (image.texture != nullptr) SDL_DestroyTexture(image.texture);
      image.texture = nullptr;
    }
  }
}

void SdlRenderDevice::ForgetFrame() {
  hidesCells_.clear();
  frameKnown_ = false;
  windowKnown_ = false;
  calls_.clear();
  lastCalls_.clear();
  lastCells_.clear();
  cacheLen_ = 0;
  baseLen_ = 0;
  cacheAge_ = 0;
  steadyFrames_ = 0;
}

// Textures and surfaces are both kept as an image plus its copy on the renderer.
int32_t SdlRenderDevice::AddImage(std::map<int32_t, Image>& images, const std::string& path,
                                  std::optional<uint32_t> colorKey) {
  if (renderer_ == nullptr) {
    Fail("no device");
    return 0;
  }
  Image image;
  image.path = path;
  image.colorKey = colorKey;
  if (scale_ != 1) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ArtFor(path, scale_).first, ec)) {
      Fail(path + ": no such file");
      return 0;
    }
  } else if (!Upload(image)) {
    SDL_FreeSurface(image.pixels);
    return 0;
  }
  const int32_t id = nextId_++;
  image.id = id;
  images[id] = image;
  return id;
}

void SdlRenderDevice::DropImage(std::map<int32_t, Image>& images, int32_t id) {
  const auto it = images.find(id);
  if (it == images.end()) return;
  if (current_ == &it->second) current_ = nullptr;
  std::erase_if(calls_, [&](const DrawCall& call) { return call.image == &it->second; });
  hidesCells_.clear();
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
  TTF_Font* font = OpenFont(path, pointSize);
  if (font == nullptr) return 0;
  const FontId id = nextId_++;
  fonts_[id] = Font{path, pointSize, font};
  return id;
}

// At the frame's scale, so the letters are drawn for the pixels they land on.
TTF_Font* SdlRenderDevice::OpenFont(const std::string& path, int32_t pointSize) {
  const unsigned dpi = static_cast<unsigned>(std::lround(kFontDpi * scale_));
  TTF_Font* font = TTF_OpenFontDPI(path.c_str(), pointSize, dpi, dpi);
  if (font == nullptr) Fail(path + ": " + TTF_GetError());
  return font;
}

void SdlRenderDevice::Clear(uint32_t rgb) {
  if (renderer_ == nullptr) return;
  DrawCall call;
  call.bounds = wholeFrame();
  call.tint = ColorOf(rgb);
  Record(std::move(call));
}

void SdlRenderDevice::BeginScene() {}

void SdlRenderDevice::EndScene() {}

void SdlRenderDevice::Record(DrawCall call) {
  call.bounds = InFrame(call.bounds, wholeFrame());
  if (call.bounds.w <= 0 || call.bounds.h <= 0) return;  // nothing of it shows
  uint64_t h = HashOf(kHashSeed, call.kind);
  h = HashOf(h, call.image != nullptr ? call.image->id : 0);
  h = HashOf(h, call.blend);
  h = HashOf(h, call.tint);
  h = HashOf(h, call.from);
  h = HashOf(h, call.to);
  h = HashOf(h, call.corners);
  h = HashOf(h, call.font);
  call.hash = HashBytes(h, call.text.data(), call.text.size());
  calls_.push_back(std::move(call));
}

void SdlRenderDevice::Issue(const DrawCall& call, const SDL_Rect* clip) {
  SDL_Texture* texture = call.image != nullptr ? call.image->texture : nullptr;
  switch (call.kind) {
    case DrawCall::Kind::Clear:
      SDL_SetRenderDrawColor(renderer_, call.tint.r, call.tint.g, call.tint.b, SDL_ALPHA_OPAQUE);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      // A clear fills the whole target whatever the clip says.
      if (clip != nullptr)
        SDL_RenderFillRect(renderer_, clip);
      else
        SDL_RenderClear(renderer_);
      return;
    case DrawCall::Kind::Copy:
      if (texture == nullptr) return;
      SDL_SetTextureBlendMode(texture, call.blend);
      SDL_SetTextureColorMod(texture, call.tint.r, call.tint.g, call.tint.b);
      SDL_RenderCopy(renderer_, texture, &call.from, &call.to);
      SDL_SetTextureColorMod(texture, SDL_ALPHA_OPAQUE, SDL_ALPHA_OPAQUE, SDL_ALPHA_OPAQUE);
      return;
    case DrawCall::Kind::Geometry:
      if (texture != nullptr)
        SDL_SetTextureBlendMode(texture, call.blend);
      else
        SDL_SetRenderDrawBlendMode(renderer_, call.blend);
      SDL_RenderGeometry(renderer_, texture, call.corners, 4, kQuadIndices, 6);
      return;
    case DrawCall::Kind::Surface:
      if (texture == nullptr) return;
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(renderer_, texture, nullptr, &call.to);
      return;
    case DrawCall::Kind::Text: {
      const auto it = fonts_.find(call.font);
      if (it == fonts_.end()) return;
      // The game's text is Latin-1, which is what the Text variant of SDL_ttf takes.
      SDL_Surface* rendered = TTF_RenderText_Blended(it->second.font, call.text.c_str(), call.tint);
      if (rendered == nullptr) return;
      SDL_Texture* made = SDL_CreateTextureFromSurface(renderer_, rendered);
      if (made != nullptr) {
        const SDL_Rect target{call.to.x, call.to.y, rendered->w, rendered->h};
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, made, nullptr, &target);
        SDL_DestroyTexture(made);
      }
      SDL_FreeSurface(rendered);
      return;
    }
  }
}

bool SdlRenderDevice::Hides(const DrawCall& call, const SDL_Rect& area) const {
  if (!Contains(call.bounds, area)) return false;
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

void SdlRenderDevice::RedrawWhole(SDL_Texture* target) {
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, nullptr);
  for (const DrawCall& call : calls_) Issue(call, nullptr);
}

// The cells whose calls differ from the frame on screen, as rectangles. A cell's calls start
// at the last one that hides all of it: what is under that cannot show. A call that does
// not clip exactly (a scaled or tinted quad) is drawn whole inside one rectangle, so
// rectangles grow and join until each such call lies within one; they never overlap.
std::vector<SDL_Rect> SdlRenderDevice::ChangedRects() {
  const int kCellsX = cellsX(), kCellsY = cellsY(), kCell = cell_;
  const auto count = static_cast<size_t>(kCellsX * kCellsY);
  const bool known = frameKnown_ && lastCells_.size() == count;
  // When only some draws came or went and the rest kept their order, only the cells under
  // those can have changed, and in them only the pixels under those: the other cells keep
  // their hash. pending_: 1 a cell to hash this frame, 2 once a call has hidden it.
  std::vector<SDL_Rect> came;
  const bool ordered = known && DrawsThatCameOrWent(came);
  if (ordered) {
    cells_ = lastCells_;
    pending_.assign(count, 0);
    for (const SDL_Rect& c : came)
      for (int cy = c.y / kCell; cy <= (c.y + c.h - 1) / kCell; ++cy)
        for (int cx = c.x / kCell; cx <= (c.x + c.w - 1) / kCell; ++cx) {
          const auto i = static_cast<size_t>(cy * kCellsX + cx);
          pending_[i] = 1;
          cells_[i] = kHashSeed;
        }
  } else {
    cells_.assign(count, kHashSeed);
    pending_.assign(count, 1);
  }
  // From the top down, each cell until a call hides it.
  if (hidesCells_.size() > kHidesRemembered) hidesCells_.clear();
  for (auto call = calls_.rbegin(); call != calls_.rend(); ++call) {
    const SDL_Rect& b = call->bounds;
    const int cx0 = b.x / kCell, cx1 = (b.x + b.w - 1) / kCell, cy0 = b.y / kCell, cy1 = (b.y + b.h - 1) / kCell;
    std::vector<uint8_t>* hides = nullptr;
    for (int cy = cy0, k = 0; cy <= cy1; ++cy)
      for (int cx = cx0; cx <= cx1; ++cx, ++k) {
        const auto i = static_cast<size_t>(cy * kCellsX + cx);
        if (pending_[i] != 1) continue;
        cells_[i] = Chain(cells_[i], call->hash);
        if (hides == nullptr) {
          hides = &hidesCells_[call->hash];
          hides->resize(static_cast<size_t>((cx1 - cx0 + 1) * (cy1 - cy0 + 1)));
        }
        uint8_t& hidden = (*hides)[static_cast<size_t>(k)];
        if (hidden == 0) {
          const SDL_Rect area{cx * kCell, cy * kCell, std::min(kCell, frameW_ - cx * kCell),
                              std::min(kCell, frameH_ - cy * kCell)};
          hidden = Hides(*call, area) ? 2 : 1;
        }
        if (hidden == 2) pending_[i] = 2;
      }
  }
  std::vector<SDL_Rect> rects;
  std::vector<size_t> open;  // rectangles that reached the row above, by index
  for (int cy = 0; cy < kCellsY; ++cy) {
    std::vector<size_t> reached;
    for (int cx = 0; cx < kCellsX;) {
      const auto i = static_cast<size_t>(cy * kCellsX + cx);
      if (known && cells_[i] == lastCells_[i]) {
        ++cx;
        continue;
      }
      int end = cx + 1;
      while (end < kCellsX) {
        const auto j = static_cast<size_t>(cy * kCellsX + end);
        if (known && cells_[j] == lastCells_[j]) break;
        ++end;
      }
      // Cells at the right and bottom edges of a scaled frame may be cut short.
      const SDL_Rect run{cx * kCell, cy * kCell, std::min(end * kCell, frameW_) - cx * kCell,
                         std::min((cy + 1) * kCell, frameH_) - cy * kCell};
      const auto above = std::find_if(open.begin(), open.end(), [&](size_t k) {
        return rects[k].x == run.x && rects[k].w == run.w;
      });
      if (above != open.end()) {
        rects[*above].h += run.h;
        reached.push_back(*above);
      } else {
        reached.push_back(rects.size());
        rects.push_back(run);
      }
      cx = end;
    }
    open = std::move(reached);
  }
  if (rects.empty()) return rects;
  if (ordered) {
    std::vector<SDL_Rect> cut;
    for (const SDL_Rect& r : rects)
      for (const SDL_Rect& c : came) {
        SDL_Rect both{};
        if (SDL_IntersectRect(&r, &c, &both) == SDL_TRUE) cut.push_back(both);
      }
    rects = std::move(cut);
  }
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = cacheLen_; i < calls_.size(); ++i) {
      const DrawCall& call = calls_[i];
      if (call.clipsExactly) continue;
      bool touches = false, within = false;
      for (const SDL_Rect& r : rects) {
        if (!Overlap(r, call.bounds)) continue;
        touches = true;
        within = within || Contains(r, call.bounds);
      }
      if (!touches || within) continue;
      SDL_Rect grown = call.bounds;
      std::erase_if(rects, [&](const SDL_Rect& r) {
        if (!Overlap(r, call.bounds)) return false;
        grown = Union(grown, r);
        return true;
      });
      rects.push_back(grown);
      joined = true;
    }
    // Rectangles that came to overlap become one.
    for (size_t a = 0; a < rects.size(); ++a)
      for (size_t b = a + 1; b < rects.size(); ++b) {
        if (!Overlap(rects[a], rects[b])) continue;
        rects[a] = Union(rects[a], rects[b]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
        joined = true;
        b = a;
      }
  }
  return rects;
}

// Where the draws that are in only one of this frame and the frame on screen lie. The
// pixels under none of them can only have changed if the draws in both changed order; then
// it says false, and the changed cells stand as they are.
bool SdlRenderDevice::DrawsThatCameOrWent(std::vector<SDL_Rect>& where) {
  // Draws of the same hash are the same draw: which of them counts as the extra one plays no
  // part as long as the rest keep their order.
  auto sorted = [](const std::vector<DrawCall>& calls, std::vector<uint64_t>& hashes) {
    hashes.clear();
    for (const DrawCall& call : calls) hashes.push_back(call.hash);
    std::sort(hashes.begin(), hashes.end());
  };
  sorted(calls_, hashesNow_);
  sorted(lastCalls_, hashesBefore_);
  // Each frame's hashes that the other lacks (as many times as it lacks them).
  onlyNow_.clear();
  onlyBefore_.clear();
  std::set_difference(hashesNow_.begin(), hashesNow_.end(), hashesBefore_.begin(), hashesBefore_.end(),
                      std::back_inserter(onlyNow_));
  std::set_difference(hashesBefore_.begin(), hashesBefore_.end(), hashesNow_.begin(), hashesNow_.end(),
                      std::back_inserter(onlyBefore_));
  auto mark = [&](const std::vector<DrawCall>& calls, std::vector<uint64_t>& extra, std::vector<bool>& alone) {
    alone.assign(calls.size(), false);
    for (size_t i = calls.size(); i-- > 0 && !extra.empty();) {
      const auto it = std::lower_bound(extra.begin(), extra.end(), calls[i].hash);
      if (it == extra.end() || *it != calls[i].hash) continue;
      extra.erase(it);
      alone[i] = true;
      where.push_back(calls[i].bounds);
    }
  };
  mark(calls_, onlyNow_, aloneNow_);
  mark(lastCalls_, onlyBefore_, aloneBefore_);
  size_t a = 0, b = 0;
  for (;;) {
    while (a < calls_.size() && aloneNow_[a]) ++a;
    while (b < lastCalls_.size() && aloneBefore_[b]) ++b;
    if (a == calls_.size() || b == lastCalls_.size()) return a == calls_.size() && b == lastCalls_.size();
    if (calls_[a++].hash != lastCalls_[b++].hash) return false;
  }
}

// Keeps the cache while the calls it holds come first in the frame unchanged; builds it
// again from the calls that stayed the same over the last few frames. A cache that had
// stood for a while and broke is made again at once from the calls still the same, so the
// frames until it grows back do not each draw the bottom of the frame (a scaled backdrop is
// drawn whole by every rectangle that touches it). It grows by drawing only the calls it
// gains on top of what it holds.
void SdlRenderDevice::UpdateCache() {
  size_t same = 0;
  const size_t n = std::min(calls_.size(), lastCalls_.size());
  while (same < n && calls_[same].hash == lastCalls_[same].hash) ++same;
  uint64_t prefix = kHashSeed;
  for (size_t i = 0; i < cacheLen_ && i < calls_.size(); ++i) prefix = Chain(prefix, calls_[i].hash);
  const bool broke = cacheLen_ > 0 && (cacheLen_ > calls_.size() || prefix != cacheHash_);
  if (broke) cacheLen_ = 0;
  ++cacheAge_;
  if (broke && cacheAge_ >= kSteadyFrames && same >= kLeastCached) {
    // From the snapshot of the bottom calls, when they are still there.
    uint64_t base = kHashSeed;
    for (size_t i = 0; i < baseLen_ && i < same; ++i) base = Chain(base, calls_[i].hash);
    if (baseLen_ > 0 && baseLen_ <= same && base == baseHash_) {
      CopyWhole(base_, cache_);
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
bool SdlRenderDevice::MakeFrameTexture(SDL_Texture*& texture) {
  if (texture != nullptr) return true;
  texture = SDL_CreateTexture(renderer_, kFrameFormat, SDL_TEXTUREACCESS_TARGET, frameW_, frameH_);
  if (texture == nullptr) return false;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return true;
}

void SdlRenderDevice::CopyWhole(SDL_Texture* from, SDL_Texture* to) {
  SDL_SetRenderTarget(renderer_, to);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, from, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
}

// The cache as it is now, kept to make it again from when calls above these change.
void SdlRenderDevice::SnapshotCache() {
  baseLen_ = 0;
  if (cache_ == nullptr || cacheLen_ == 0 || int64_t{frameW_} * frameH_ > kLargestSnapshot) return;
  if (!MakeFrameTexture(base_)) return;
  CopyWhole(cache_, base_);
  baseLen_ = cacheLen_;
  baseHash_ = cacheHash_;
}

void SdlRenderDevice::GrowCache(size_t length) {
  if (!MakeFrameTexture(cache_)) return;
  SDL_SetRenderTarget(renderer_, cache_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (cacheLen_ == 0) cacheHash_ = kHashSeed;
  for (size_t i = cacheLen_; i < length; ++i) {
    Issue(calls_[i], nullptr);
    cacheHash_ = Chain(cacheHash_, calls_[i].hash);
  }
  cacheLen_ = length;
  SDL_SetRenderTarget(renderer_, nullptr);
}

bool SdlRenderDevice::BringUpToDate(std::vector<SDL_Rect>& rects) {
  if (redraw_ == Redraw::Whole) {
    RedrawWhole(nullptr);
    rects.assign(1, wholeFrame());
    cells_.clear();  // not hashed: the next frame drawn by its changes hashes every cell
  } else {
    if (frameKnown_) UpdateCache();
    rects = ChangedRects();
    for (const SDL_Rect& r : rects) {
      SDL_RenderSetClipRect(renderer_, &r);
      // Drawn from the last call that hides the whole rectangle, else from the cache.
      size_t first = calls_.size();
      while (first > cacheLen_ && !Hides(calls_[first - 1], r)) --first;
      if (first == cacheLen_) {
        if (cacheLen_ > 0) SDL_RenderCopy(renderer_, cache_, &r, &r);
      } else {
        --first;
      }
      for (size_t i = first; i < calls_.size(); ++i)
        if (Overlap(calls_[i].bounds, r)) Issue(calls_[i], &r);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  for (const SDL_Rect& r : rects) pixelsRedrawn_ += int64_t{r.w} * r.h;
  if (!rects.empty()) ++framesPresented_;
  lastCalls_.swap(calls_);
  lastCells_.swap(cells_);
  calls_.clear();
  frameKnown_ = true;
  return !rects.empty();
}

void SdlRenderDevice::CompareWithWhole() {
  // lastCalls_ holds the frame just drawn.
  if (!MakeFrameTexture(whole_)) return;
  calls_.swap(lastCalls_);
  RedrawWhole(whole_);
  calls_.swap(lastCalls_);
  std::vector<uint32_t> pixels(static_cast<size_t>(frameW_) * static_cast<size_t>(frameH_));
  const int pitch = frameW_ * 4;
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, kFrameFormat, pixels.data(), pitch) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderFlush(renderer_);
  ++framesChecked_;
  SDL_Rect differ{};
  int64_t count = 0;
  for (int y = 0; y < frameH_ && read; ++y) {
    const auto* drawn = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame_->pixels) + y * frame_->pitch);
    for (int x = 0; x < frameW_; ++x) {
      if (((drawn[x] ^ pixels[static_cast<size_t>(y) * static_cast<size_t>(frameW_) + static_cast<size_t>(x)]) & 0xFFFFFF) == 0) continue;
      const SDL_Rect at{x, y, 1, 1};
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

// The window is sent the changed rectangles, scaled by whole pixels of the frame where the
// window is larger; all of it when its size or its showing changed.
void SdlRenderDevice::PushToWindow(const std::vector<SDL_Rect>& rects) {
  SDL_Surface* shown = video_->WindowPixels();
  if (shown == nullptr) return;
  const bool whole = !windowKnown_ || shown->w != windowW_ || shown->h != windowH_ || video_->needsRepaint;
  if (!whole && rects.empty()) return;
  video_->needsRepaint = false;
  windowKnown_ = true;
  windowW_ = shown->w;
  windowH_ = shown->h;
  const Letterbox box = FitFrame(shown->w, shown->h);
  std::vector<SDL_Rect> sent;
  const std::vector<SDL_Rect> frameRects = whole ? std::vector<SDL_Rect>{wholeFrame()} : rects;
  if (box.w == frameW_ && box.h == frameH_) {
    // The frame was drawn for the window: pixel for pixel inside bars of black.
    if (whole) SDL_FillRect(shown, nullptr, 0);
    for (SDL_Rect r : frameRects) {
      SDL_Rect to{box.x + r.x, box.y + r.y, r.w, r.h};
      SDL_BlitSurface(frame_, &r, shown, &to);
      sent.push_back(to);
    }
    if (whole) sent.assign(1, SDL_Rect{0, 0, shown->w, shown->h});
  } else if (shown->format->BytesPerPixel != 4 || shown->format->Rmask != 0xFF0000 || shown->format->Bmask != 0xFF) {
    // A window of another pixel layout takes the frame whole, through SDL's converting blit.
    SDL_FillRect(shown, nullptr, 0);
    SDL_Rect to{box.x, box.y, box.w, box.h};
    SDL_BlitScaled(frame_, nullptr, shown, &to);
    sent.push_back(SDL_Rect{0, 0, shown->w, shown->h});
  } else {
    if (whole) SDL_FillRect(shown, nullptr, 0);
    sent = PushScaled(*frame_, *shown, SDL_Rect{box.x, box.y, box.w, box.h}, frameRects, columns_);
    if (whole) sent.assign(1, SDL_Rect{0, 0, shown->w, shown->h});
  }
  video_->ShowWindowPixels(sent);
}

std::vector<SDL_Rect> PushScaled(const SDL_Surface& frame, SDL_Surface& window, const SDL_Rect& box,
                                 const std::vector<SDL_Rect>& rects, std::vector<int>& columns) {
  // Window pixel p shows frame pixel floor(p / scale): the same nearest pixel each time, so a
  // rectangle sent alone matches the frame sent whole. The window pixels showing frame pixels
  // [f, g) are [first(f), first(g)): rounded up at both ends, so the last ones are sent too.
  auto source = [](int p, int span, int frameSpan) { return static_cast<int>(int64_t{p} * frameSpan / span); };
  auto first = [](int f, int span, int frameSpan) {
    return static_cast<int>((int64_t{f} * span + frameSpan - 1) / frameSpan);
  };
  if (static_cast<int>(columns.size()) != box.w) {
    columns.resize(static_cast<size_t>(box.w));
    for (int px = 0; px < box.w; ++px) columns[static_cast<size_t>(px)] = source(px, box.w, frame.w);
  }
  std::vector<SDL_Rect> sent;
  SDL_LockSurface(&window);
  auto row = [&](int py) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(window.pixels) + (box.y + py) * window.pitch) + box.x;
  };
  for (const SDL_Rect& r : rects) {
    const int x0 = first(r.x, box.w, frame.w), x1 = first(r.x + r.w, box.w, frame.w);
    const int y0 = first(r.y, box.h, frame.h), y1 = first(r.y + r.h, box.h, frame.h);
    for (int py = y0; py < y1; ++py) {
      const int fy = source(py, box.h, frame.h);
      uint32_t* to = row(py);
      if (py > y0 && source(py - 1, box.h, frame.h) == fy) {
        std::memcpy(to + x0, row(py - 1) + x0, static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
        continue;
      }
      const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame.pixels) + fy * frame.pitch);
      for (int px = x0; px < x1; ++px) to[px] = from[columns[static_cast<size_t>(px)]] | 0xFF000000u;
    }
    sent.push_back(SDL_Rect{box.x + x0, box.y + y0, x1 - x0, y1 - y0});
  }
  SDL_UnlockSurface(&window);
  return sent;
}

// Larger art not drawn for a while is let go, and read again when it is next drawn: the
// pictures of the screens left behind would otherwise add up to several times the frame.
void SdlRenderDevice::ForgetIdleArt() {
  if (scale_ == 1 || ++presents_ % kIdleCheckEvery != 0) return;
  for (auto* images : {&textures_, &surfaces_})
    for (auto& [id, image] : *images) {
      if (image.texture == nullptr || presents_ - image.lastDrawn < kIdleFrames) continue;
      SDL_DestroyTexture(image.texture);
      image.texture = nullptr;
      SDL_FreeSurface(image.pixels);
      image.pixels = nullptr;
      image.opaque = {};
      hidesCells_.clear();
    }
}

bool SdlRenderDevice::NeedsFrame() {
  if (renderer_ == nullptr) return false;
  if (!frameKnown_) return true;
  return !offscreen() && (video_->needsRepaint || (software_ && !windowKnown_));
}

void SdlRenderDevice::NoteUnexpectedChange() {
  if (++framesDiffering_ > 1) return;
  firstDifference_ = "frame " + std::to_string(framesChecked_ + 1) + " changed the picture though the game marked no change";
}

void SdlRenderDevice::Present() {
  if (renderer_ == nullptr) return;
  ForgetIdleArt();
  const bool expectSame = std::exchange(expectSame_, false);
  if (!software_) {
    // On a graphics card the whole frame is drawn again when any of it changed.
    const bool same = frameKnown_ && !video_->needsRepaint && calls_.size() == lastCalls_.size() &&
                      std::equal(calls_.begin(), calls_.end(), lastCalls_.begin(),
                                 [](const DrawCall& a, const DrawCall& b) { return a.hash == b.hash; });
    if (!same && expectSame) NoteUnexpectedChange();
    if (!same) {
      RedrawWhole(canvas_);
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
      SDL_RenderClear(renderer_);
      SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
      SDL_RenderPresent(renderer_);
      SDL_SetRenderTarget(renderer_, canvas_);
      ++framesPresented_;
      video_->needsRepaint = false;
    }
    lastCalls_.swap(calls_);
    calls_.clear();
    frameKnown_ = true;
    return;
  }
  std::vector<SDL_Rect> rects;
  BringUpToDate(rects);
  if (expectSame && !rects.empty()) NoteUnexpectedChange();
  SDL_RenderFlush(renderer_);
  if (checkDrawing_) CompareWithWhole();
  if (!offscreen()) PushToWindow(rects);
}

void SdlRenderDevice::CopySurface(SurfaceId surface, int32_t x, int32_t y) {
  const auto it = surfaces_.find(surface);
  if (renderer_ == nullptr || it == surfaces_.end() || !Realize(it->second)) return;
  it->second.lastDrawn = presents_;
  const SDL_Rect target{Scaled(x, scale_), Scaled(y, scale_), it->second.w, it->second.h};
  DrawCall call;
  call.kind = DrawCall::Kind::Surface;
  call.bounds = call.to = target;
  call.image = &it->second;
  Record(std::move(call));
}

void SdlRenderDevice::SetTexture(TextureId texture) {
  const auto it = textures_.find(texture);
  current_ = it == textures_.end() ? nullptr : &it->second;
  if (current_ != nullptr && Realize(it->second)) it->second.lastDrawn = presents_;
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
    call.bounds = call.to;
    std::memset(call.corners, 0, sizeof call.corners);
  } else {
    if (current_ != nullptr && current_->texture == nullptr) call.image = nullptr;
    // A pixel of margin: the rasterizer's edges round either way.
    const int x0 = static_cast<int>(std::floor(left)) - 1, y0 = static_cast<int>(std::floor(top)) - 1;
    call.bounds = SDL_Rect{x0, y0, static_cast<int>(std::ceil(right)) + 2 - x0, static_cast<int>(std::ceil(bottom)) + 2 - y0};
    call.clipsExactly = false;
  }
  Record(std::move(call));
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
  if (TTF_SizeText(it->second.font, call.text.c_str(), &w, &h) != 0) return;
  const int sx = Scaled(x, scale_), sy = Scaled(y, scale_);
  call.to = SDL_Rect{sx, sy, w, h};
  call.bounds = SDL_Rect{sx - 1, sy - 1, w + 2, h + 2};
  Record(std::move(call));
}

int32_t SdlRenderDevice::TextWidth(FontId font, std::string_view text) {
  const auto it = fonts_.find(font);
  int width = 0;
  if (it == fonts_.end() || TTF_SizeText(it->second.font, std::string(text).c_str(), &width, nullptr) != 0) return 0;
  return static_cast<int32_t>(std::lround(width / scale_));
}

bool SdlRenderDevice::SaveScreenshot(const std::string& path) {
  if (renderer_ == nullptr) return Fail("no device");
  if (software_) {
    SDL_RenderFlush(renderer_);
    if (IMG_SavePNG(frame_, path.c_str()) != 0) return Fail(path + ": " + IMG_GetError());
    return true;
  }
  // The canvas keeps the last frame at the game's own size until the next is drawn.
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, frameW_, frameH_, 32, kFrameFormat);
  bool ok = shot != nullptr && SDL_RenderReadPixels(renderer_, nullptr, kFrameFormat, shot->pixels, shot->pitch) == 0;
  if (!ok) Fail(SDL_GetError());
  if (ok && IMG_SavePNG(shot, path.c_str()) != 0) ok = Fail(path + ": " + IMG_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace flumox
