// SPDX-License-Identifier: GPL-3.0-or-later
// The shared video state: owns the SDL window so it outlives the renderer drawn on it.
#include "platform/sdl/sdl_video.h"

#if FLUMOX_HAVE_X11
#include <SDL_syswm.h>
#include <poll.h>
#endif

#include <algorithm>
#include <cmath>

#include "platform/sdl/wayland_present.h"
#include "platform/sdl/x11_shm_present.h"
#include "platform/types.h"

namespace flumox {

namespace {
// Init and the destructor start and quit exactly these subsystems together, so SDL's per-subsystem
// counts stay paired.
constexpr Uint32 kVideoSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr const char* kVirtualDrivers[] = {"offscreen", "dummy"};
// Long enough for a window manager to answer a full-screen request.
constexpr Uint64 kSizeCheckDelayMs = 250;

// A null driver name never counts as virtual, so this returns false when SDL reports no driver.
bool IsVirtualDriver(const char* name) {
  for (const char* driver : kVirtualDrivers)
    if (name != nullptr && SDL_strcasecmp(name, driver) == 0) return true;
  return false;
}

// A point this close to a pixel's edge counts as on it (the frame's place is not whole points).
constexpr double kOnTheEdge = 1e-9;

// The frame's place in a window: its scale and its top-left corner.
struct FramePlace {
  double scale = 1, x = 0, y = 0;
};

// With the 640 x 480 frame in a 1920 x 1080 window, the scale is min(3, 2.25) = 2.25, the frame
// covers 1440 x 1080, and its corner is at (240, 0). A zero-sized window would give scale 0 and
// divide by zero later, so any scale that is not positive (NaN included) falls back to 1.
FramePlace PlaceFrame(int windowW, int windowH) {
  FramePlace place;
  place.scale = std::min(static_cast<double>(windowW) / kScreenWidth, static_cast<double>(windowH) / kScreenHeight);
  if (!(place.scale > 0)) place.scale = 1;
  place.x = (windowW - kScreenWidth * place.scale) / 2;
  place.y = (windowH - kScreenHeight * place.scale) / 2;
  return place;
}
}  // namespace

SDL_Point WindowPointToFrame(SDL_Point p, int windowW, int windowH) {
  const FramePlace place = PlaceFrame(windowW, windowH);
  // Points in the letterbox map outside 0..639 or 0..479, for example window x 1919 gives (1919 -
  // 240) / 2.25 = 746, and callers clamp them. The epsilon keeps a point lying exactly on a pixel
  // edge from rounding down into the pixel before it.
  return SDL_Point{static_cast<int>(std::floor((p.x - place.x) / place.scale + kOnTheEdge)),
                   static_cast<int>(std::floor((p.y - place.y) / place.scale + kOnTheEdge))};
}

// The first point of the window inside the frame's pixel, so the way back lands on the same one.
SDL_Point FramePointToWindow(SDL_Point p, int windowW, int windowH) {
  const FramePlace place = PlaceFrame(windowW, windowH);
  // Frame x 1 gives 240 + 2.25 = 242.25, rounded up to 243, and (243 - 240) / 2.25 = 1.33 floors
  // back to 1.
  return SDL_Point{static_cast<int>(std::ceil(place.x + p.x * place.scale - kOnTheEdge)),
                   static_cast<int>(std::ceil(place.y + p.y * place.scale - kOnTheEdge))};
}

SDL_Point SdlVideo::PointInFrame(int x, int y) const {
  // Coordinates pass through unchanged unless CreateWindow opened the Wayland presenter.
  if (!mapsPointer_ || window_ == nullptr) return SDL_Point{x, y};
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return WindowPointToFrame(SDL_Point{x, y}, w, h);
}

SDL_Point SdlVideo::PointInWindow(int x, int y) const {
  if (!mapsPointer_ || window_ == nullptr) return SDL_Point{x, y};
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return FramePointToWindow(SDL_Point{x, y}, w, h);
}

#if FLUMOX_HAVE_X11
struct SdlVideo::X11Link {
  Display* display = nullptr;
};
#else
struct SdlVideo::X11Link {};
#endif

// x11Looked_ is set before the query, so a window that is not on X is asked about once. With no
// window yet, nothing is marked, and a later call tries again.
SdlVideo::X11Link* SdlVideo::X11() {
#if FLUMOX_HAVE_X11
  if (x11Looked_ || window_ == nullptr) return x11_.get();
  x11Looked_ = true;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
  x11_ = std::make_unique<X11Link>();
  x11_->display = info.info.x11.display;
#endif
  return x11_.get();
}

bool SdlVideo::EventsWaiting() {
#if FLUMOX_HAVE_X11
  X11Link* x = X11();
  // Without an X link the answer is always yes, and the caller reads through SDL as usual.
  if (x == nullptr) return true;
  // QueuedAlready counts only events Xlib has already read, and it touches neither the socket nor
  // the server.
  if (XEventsQueued(x->display, QueuedAlready) > 0) return true;
  pollfd connection{ConnectionNumber(x->display), POLLIN, 0};
  // A zero timeout makes the poll a check that never blocks. A poll error returns -1, which also
  // answers yes.
  return poll(&connection, 1, 0) != 0;
#else
  return true;
#endif
}

SdlVideo::SdlVideo(VirtualDisplays virtualDisplays) : virtualDisplays_(virtualDisplays) {}

SdlVideo::~SdlVideo() {
  // They draw on the window, so they go first.
  shm_.reset();
  wayland_.reset();
  x11_.reset();
  // The window goes before the subsystem that made it.
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (initialized_) SDL_QuitSubSystem(kVideoSubsystems);
}

bool SdlVideo::Init() {
  if (initialized_) return true;
  if (SDL_InitSubSystem(kVideoSubsystems) != 0) {
    error_ = SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (virtualDisplays_ == VirtualDisplays::kRefuse && IsVirtualDriver(driver)) {
    error_ = std::string("only the '") + driver + "' video driver was available, and it shows nothing";
    // On refusal the subsystem is quit and initialized_ stays false, so a later Init tries again.
    SDL_QuitSubSystem(kVideoSubsystems);
    return false;
  }
  initialized_ = true;
  return true;
}

bool SdlVideo::CreateWindow(const char* titleUtf8, bool windowed) {
  if (window_ != nullptr) return true;
  if (!Init()) return false;
  // Sized in points; on a high-density screen the picture is drawn at the window's pixels.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  // The window starts hidden at the frame's size in points; Show makes it visible later.
  if (!windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(titleUtf8, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                             kScreenHeight, flags);
  if (window_ == nullptr) {
    error_ = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, kScreenHeight / 2);
  wayland_ = WaylandPresent::Open(window_);
  // Pointer mapping here follows the Wayland presenter exactly, since no renderer does it there.
  mapsPointer_ = wayland_ != nullptr;
  return true;
}

bool SdlVideo::IsFullscreen() const {
  // SDL's desktop full-screen flag includes the plain full-screen bit, so either mode reads as
  // full screen.
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SdlVideo::SetFullscreen(bool fullscreen) {
  if (window_ == nullptr) {
    error_ = "no window";
    return false;
  }
  // Asking for the mode already set returns at once, without a mode switch.
  if (IsFullscreen() == fullscreen) return true;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    error_ = SDL_GetError();
    return false;
  }
  return true;
}

SDL_Surface* SdlVideo::WindowPixels() {
  if (window_ == nullptr) return nullptr;
  if (wayland_ != nullptr) {
    int w = 0, h = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pixelsW, &pixelsH);
    // The density is whole device pixels per point, at least 1. A 640-point window 1280 pixels
    // wide gives 2, and a zero width cannot divide by zero.
    return wayland_->Pixels(pixelsW, pixelsH, std::max(1, pixelsW / std::max(1, w)));
  }
#if FLUMOX_HAVE_XSHM
  // The shared-memory presenter is attempted once per video state, whether or not it opens.
  if (!shmLooked_) {
    shmLooked_ = true;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
      shm_ = X11ShmPresent::Open(XDisplayString(info.info.x11.display), info.info.x11.window);
  }
  if (shm_ != nullptr) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (SDL_Surface* pixels = shm_->Pixels(w, h)) return pixels;
    // No image of this size could be made: SDL's surface from now on, sent whole at first.
    shm_.reset();
    needsRepaint = true;
  }
#endif
  return SDL_GetWindowSurface(window_);
}

void SdlVideo::ShowWindowPixels(const std::vector<SDL_Rect>& rects) {
  // The same presenter that WindowPixels returned pixels from must send them. Shared memory is
  // checked first because it only exists when Wayland does not.
  if (shm_ != nullptr) {
    shm_->Show(rects.data(), static_cast<int>(rects.size()));
  } else if (wayland_ != nullptr) {
    wayland_->Show(rects.data(), static_cast<int>(rects.size()));
  } else if (window_ != nullptr) {
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }
}

// Each new size pushes the check 250 ms on, so a burst of size events leads to a single check.
void SdlVideo::NoteSizeChanged() { sizeCheckDue_ = SDL_GetTicks64() + kSizeCheckDelayMs; }

void SdlVideo::MatchFullscreenSize() {
  // Zero means no check is pending. The check is cleared before it runs, so it happens once per
  // burst, even on builds without X.
  if (sizeCheckDue_ == 0 || SDL_GetTicks64() < sizeCheckDue_) return;
  sizeCheckDue_ = 0;
#if FLUMOX_HAVE_X11
  if (!IsFullscreen()) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  // Only the X server knows the real size: every size SDL reports is its own idea of it.
  XWindowAttributes real{};
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &real) == 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (real.width == w && real.height == h) return;
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) return;
  // The window is moved to the display's corner and given SDL's own size, so the real window
  // matches what SDL scales the frame for.
  XMoveResizeWindow(info.info.x11.display, info.info.x11.window, bounds.x, bounds.y,
                    static_cast<unsigned>(w), static_cast<unsigned>(h));
  // XFlush sends the request without waiting for any reply from the server.
  XFlush(info.info.x11.display);
#endif
}

}  // namespace flumox
