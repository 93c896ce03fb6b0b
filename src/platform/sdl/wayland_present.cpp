// SPDX-License-Identifier: GPL-3.0-or-later
// Two buffers take turns: a compositor that draws in software keeps the buffer it shows until
// another one comes, one that draws on a graphics card copies it and gives it back at once.
#include "platform/sdl/wayland_present.h"

#if FLUMOX_HAVE_WAYLAND
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace flumox {

namespace {

// Far longer than a compositor takes to let a buffer go, even on a busy machine.
constexpr Uint64 kLongestHoldMs = 250;
// A buffer that missed more changes than this is brought up to date whole.
constexpr size_t kMostMissed = 64;
constexpr int kBytesPerPixel = 4;
constexpr uint32_t kOpaque = 0xFF000000u;
// wl_surface.damage_buffer came with version 4; before it damage is given in points.
constexpr uint32_t kDamageBufferVersion = 4;
constexpr uint32_t kBufferScaleVersion = 3;

struct Buffer {
  wl_buffer* buffer = nullptr;
  void* memory = nullptr;
  size_t size = 0;
  SDL_Surface* surface = nullptr;
  bool held = false;  // the compositor may still read it
  // What was shown from the other buffer since this one was: it has to catch up on that.
  std::vector<SDL_Rect> missed;
  bool missedAll = true;

  void Drop() {
    if (surface != nullptr) SDL_FreeSurface(surface);
    // The compositor keeps its own mapping of a buffer it still shows.
    if (buffer != nullptr) wl_buffer_destroy(buffer);
    if (memory != nullptr) munmap(memory, size);
    *this = Buffer{};
  }

  void Miss(const SDL_Rect& r) {
    if (missedAll) return;
    if (missed.size() >= kMostMissed) {
      missedAll = true;
      missed.clear();
      return;
    }
    missed.push_back(r);
  }
};

void Released(void* data, wl_buffer*) { static_cast<Buffer*>(data)->held = false; }
constexpr wl_buffer_listener kBufferListener{Released};

}  // namespace

struct WaylandPresent::Link {
  SDL_Window* window = nullptr;
  wl_display* display = nullptr;
  wl_surface* surface = nullptr;
  // Buffer events come on a queue of our own, so SDL's reading of its events never runs ours.
  wl_event_queue* queue = nullptr;
  wl_registry* registry = nullptr;
  wl_shm* shm = nullptr;
  Buffer buffers[2];
  int shown = -1;    // the buffer attached last
  int writing = -1;  // the buffer handed out to be written
  int scale = 1;

  ~Link() {
    for (Buffer& b : buffers) b.Drop();
    if (shm != nullptr) wl_shm_destroy(shm);
    if (registry != nullptr) wl_registry_destroy(registry);
    if (queue != nullptr) wl_event_queue_destroy(queue);
  }

  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* link = static_cast<Link*>(data);
    if (link->shm == nullptr && std::string_view(interface) == wl_shm_interface.name)
      link->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  }
  static void GlobalRemoved(void*, wl_registry*, uint32_t) {}

  // Runs the buffer events already read; with a wait, reads more for at most that long.
  void Dispatch(int waitMs) {
    if (waitMs > 0) {
      while (wl_display_prepare_read_queue(display, queue) != 0) wl_display_dispatch_queue_pending(display, queue);
      wl_display_flush(display);
      pollfd connection{wl_display_get_fd(display), POLLIN, 0};
      if (poll(&connection, 1, waitMs) > 0) {
        wl_display_read_events(display);
      } else {
        wl_display_cancel_read(display);
      }
    }
    wl_display_dispatch_queue_pending(display, queue);
  }

  bool Make(Buffer& b, int w, int h) {
    const int stride = w * kBytesPerPixel;
    b.size = static_cast<size_t>(stride) * static_cast<size_t>(h);
    const int fd = memfd_create("flumox-frame", MFD_CLOEXEC);
    if (fd < 0) return false;
    void* memory = ftruncate(fd, static_cast<off_t>(b.size)) == 0
                       ? mmap(nullptr, b.size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                       : MAP_FAILED;
    if (memory == MAP_FAILED) {
      close(fd);
      return false;
    }
    b.memory = memory;
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(b.size));
    b.buffer = wl_shm_pool_create_buffer(pool, 0, w, h, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    if (b.buffer == nullptr) return false;
    wl_buffer_add_listener(b.buffer, &kBufferListener, &b);
    b.surface = SDL_CreateRGBSurfaceWithFormatFrom(memory, w, h, 32, stride, SDL_PIXELFORMAT_RGB888);
    return b.surface != nullptr;
  }

  // The buffer to write: the one shown if the compositor has let it go (nothing to copy), else
  // the other once it is let go.
  int Choose() {
    Dispatch(0);
    if (shown >= 0 && !buffers[shown].held) return shown;
    const int other = shown == 0 ? 1 : 0;
    const Uint64 giveUpAt = SDL_GetTicks64() + kLongestHoldMs;
    for (;;) {
      if (!buffers[other].held) return other;
      if (shown >= 0 && !buffers[shown].held) return shown;
      const Uint64 now = SDL_GetTicks64();
      // A compositor that never lets go costs a torn picture, not a game that hangs.
      if (now >= giveUpAt) return other;
      Dispatch(static_cast<int>(giveUpAt - now));
    }
  }

  // The frame's unused top byte is whatever the drawing left there, and weston's software
  // renderer blends by it though the format says it is unused: made opaque where sent.
  static void MakeOpaque(Buffer& b, const SDL_Rect& r) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(b.memory) + y * b.surface->pitch);
      for (int x = r.x; x < r.x + r.w; ++x) row[x] |= kOpaque;
    }
  }

  void CatchUp(Buffer& b) {
    if (shown < 0 || &b == &buffers[shown]) return;
    SDL_Surface* from = buffers[shown].surface;
    if (b.missedAll) {
      std::memcpy(b.memory, buffers[shown].memory, b.size);
    } else {
      for (SDL_Rect r : b.missed) SDL_BlitSurface(from, &r, b.surface, &r);
    }
    b.missed.clear();
    b.missedAll = false;
  }
};

WaylandPresent::WaylandPresent(std::unique_ptr<Link> link) : link_(std::move(link)) {}

WaylandPresent::~WaylandPresent() = default;

std::unique_ptr<WaylandPresent> WaylandPresent::Open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) return nullptr;
  auto link = std::make_unique<Link>();
  link->window = window;
  link->display = info.info.wl.display;
  link->surface = info.info.wl.surface;
  link->queue = wl_display_create_queue(link->display);
  if (link->queue == nullptr) return nullptr;
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(link->display));
  if (wrapper == nullptr) return nullptr;
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), link->queue);
  link->registry = wl_display_get_registry(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  static constexpr wl_registry_listener kRegistryListener{Link::Global, Link::GlobalRemoved};
  wl_registry_add_listener(link->registry, &kRegistryListener, link.get());
  if (wl_display_roundtrip_queue(link->display, link->queue) < 0 || link->shm == nullptr) return nullptr;
  return std::unique_ptr<WaylandPresent>(new WaylandPresent(std::move(link)));
}

SDL_Surface* WaylandPresent::Pixels(int w, int h, int bufferScale) {
  Link& l = *link_;
  // A surface without its role yet must have no buffer: SDL gives it one when it shows it.
  if ((SDL_GetWindowFlags(l.window) & SDL_WINDOW_SHOWN) == 0) return nullptr;
  if (l.buffers[0].surface == nullptr || l.buffers[0].surface->w != w || l.buffers[0].surface->h != h) {
    for (Buffer& b : l.buffers) b.Drop();
    l.shown = -1;
    for (Buffer& b : l.buffers)
      if (!l.Make(b, w, h)) {
        for (Buffer& dropped : l.buffers) dropped.Drop();
        return nullptr;
      }
  }
  l.scale = bufferScale;
  l.writing = l.Choose();
  Buffer& b = l.buffers[l.writing];
  l.CatchUp(b);
  return b.surface;
}

void WaylandPresent::Show(const SDL_Rect* rects, int count) {
  Link& l = *link_;
  if (l.writing < 0 || l.buffers[l.writing].buffer == nullptr || count <= 0) return;
  Buffer& b = l.buffers[l.writing];
  Buffer& other = l.buffers[l.writing == 0 ? 1 : 0];
  const auto version = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(l.surface));
  if (version >= kBufferScaleVersion) wl_surface_set_buffer_scale(l.surface, l.scale);
  wl_surface_attach(l.surface, b.buffer, 0, 0);
  const SDL_Rect all{0, 0, b.surface->w, b.surface->h};
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    if (SDL_IntersectRect(&rects[i], &all, &r) == SDL_FALSE) continue;
    Link::MakeOpaque(b, r);
    if (version >= kDamageBufferVersion) {
      wl_surface_damage_buffer(l.surface, r.x, r.y, r.w, r.h);
    } else {
      // In points, rounded outwards.
      const int x0 = r.x / l.scale, y0 = r.y / l.scale;
      const int x1 = (r.x + r.w + l.scale - 1) / l.scale, y1 = (r.y + r.h + l.scale - 1) / l.scale;
      wl_surface_damage(l.surface, x0, y0, x1 - x0, y1 - y0);
    }
    other.Miss(r);
  }
  wl_surface_commit(l.surface);
  wl_display_flush(l.display);
  b.held = true;
  b.missed.clear();
  b.missedAll = false;
  l.shown = l.writing;
}

}  // namespace flumox

#else

namespace flumox {

// Built without Wayland's client library: SDL's window surface is used throughout.
struct WaylandPresent::Link {};
WaylandPresent::WaylandPresent(std::unique_ptr<Link> link) : link_(std::move(link)) {}
WaylandPresent::~WaylandPresent() = default;
std::unique_ptr<WaylandPresent> WaylandPresent::Open(SDL_Window*) { return nullptr; }
SDL_Surface* WaylandPresent::Pixels(int, int, int) { return nullptr; }
void WaylandPresent::Show(const SDL_Rect*, int) {}

}  // namespace flumox

#endif
