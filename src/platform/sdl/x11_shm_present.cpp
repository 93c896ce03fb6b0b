// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/x11_shm_present.h"

#if FLUMOX_HAVE_XSHM
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

namespace flumox {

namespace {

// Far longer than the server takes to read a frame, even a full screen on a busy machine.
constexpr Uint64 kLongestReadMs = 250;

// Some requests fail with an error event, not a return value (attaching on a display on another
// machine, a window that is gone); Xlib's own handler would end the program.
bool requestFailed = false;
int NoteError(Display*, XErrorEvent*) {
  requestFailed = true;
  return 0;
}

// Makes the request and waits for the server's answer with errors noted instead of fatal.
template <class Request>
bool Succeeds(Display* display, Request&& request) {
  requestFailed = false;
  XErrorHandler previous = XSetErrorHandler(NoteError);
  const bool sent = request();
  XSync(display, False);
  XSetErrorHandler(previous);
  return sent && !requestFailed;
}

}  // namespace

struct X11ShmPresent::Link {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  int completion = 0;  // the event type that says a put has been read out
  XShmSegmentInfo segment{};
  bool attached = false;
  XImage* image = nullptr;
  SDL_Surface* surface = nullptr;
  bool reading = false;  // the server may still be reading the image

  ~Link() {
    DropImage();
    if (gc != nullptr) XFreeGC(display, gc);
    if (display != nullptr) XCloseDisplay(display);
  }

  // Normally the event came long ago and is only read here. A server that never sends it
  // (an error it did not report) costs one torn picture, not a game that hangs.
  void WaitUntilRead() {
    if (!reading) return;
    reading = false;
    const Uint64 giveUpAt = SDL_GetTicks64() + kLongestReadMs;
    for (;;) {
      while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == completion) return;
      }
      const Uint64 now = SDL_GetTicks64();
      if (now >= giveUpAt) return;
      pollfd connection{ConnectionNumber(display), POLLIN, 0};
      if (poll(&connection, 1, static_cast<int>(giveUpAt - now)) <= 0) return;
    }
  }

  void DropImage() {
    WaitUntilRead();
    if (surface != nullptr) SDL_FreeSurface(surface);
    surface = nullptr;
    if (attached) {
      XShmDetach(display, &segment);
      XSync(display, False);
      attached = false;
    }
    if (image != nullptr) {
      image->data = nullptr;  // the segment's, not Xlib's to free
      XDestroyImage(image);
      image = nullptr;
    }
    if (segment.shmaddr != nullptr) shmdt(segment.shmaddr);
    segment = XShmSegmentInfo{};
  }

  bool MakeImage(int w, int h) {
    DropImage();
    image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment,
                            static_cast<unsigned>(w), static_cast<unsigned>(h));
    if (image == nullptr || image->bits_per_pixel != 32) return false;
    const size_t size = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(image->height);
    segment.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (segment.shmid < 0) return false;
    void* memory = shmat(segment.shmid, nullptr, 0);
    // Marked for removal at once: it goes with the last detach, even if the game dies.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (memory == reinterpret_cast<void*>(-1)) return false;
    segment.shmaddr = image->data = static_cast<char*>(memory);
    segment.readOnly = False;
    if (!Succeeds(display, [&] { return XShmAttach(display, &segment) != 0; })) return false;
    attached = true;
    surface = SDL_CreateRGBSurfaceWithFormatFrom(image->data, w, h, 32, image->bytes_per_line, SDL_PIXELFORMAT_RGB888);
    return surface != nullptr;
  }
};

X11ShmPresent::X11ShmPresent(std::unique_ptr<Link> link) : link_(std::move(link)) {}

X11ShmPresent::~X11ShmPresent() = default;

std::unique_ptr<X11ShmPresent> X11ShmPresent::Open(const char* displayName, unsigned long window) {
  auto link = std::make_unique<Link>();
  link->display = XOpenDisplay(displayName);
  if (link->display == nullptr || XShmQueryExtension(link->display) == False) return nullptr;
  link->window = window;
  XWindowAttributes attributes{};
  if (!Succeeds(link->display, [&] { return XGetWindowAttributes(link->display, window, &attributes) != 0; }))
    return nullptr;
  const Visual* visual = attributes.visual;
  // SDL may choose a DirectColor visual; its own window surface sends the same bytes to it.
  if (visual == nullptr || (visual->c_class != TrueColor && visual->c_class != DirectColor) ||
      visual->red_mask != 0xFF0000 ||
      visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
    return nullptr;
  link->visual = attributes.visual;
  link->depth = attributes.depth;
  link->gc = XCreateGC(link->display, window, 0, nullptr);
  link->completion = XShmGetEventBase(link->display) + ShmCompletion;
  // One image now, so a display that cannot share memory is known before the first frame.
  if (!link->MakeImage(std::max(attributes.width, 1), std::max(attributes.height, 1))) return nullptr;
  return std::unique_ptr<X11ShmPresent>(new X11ShmPresent(std::move(link)));
}

SDL_Surface* X11ShmPresent::Pixels(int w, int h) {
  Link& l = *link_;
  if (l.surface == nullptr || l.surface->w != w || l.surface->h != h) {
    if (!l.MakeImage(w, h)) {
      l.DropImage();
      return nullptr;
    }
  }
  l.WaitUntilRead();
  return l.surface;
}

void X11ShmPresent::Show(const SDL_Rect* rects, int count) {
  Link& l = *link_;
  if (l.surface == nullptr) return;
  const SDL_Rect all{0, 0, l.surface->w, l.surface->h};
  int last = -1;
  for (int i = 0; i < count; ++i)
    if (SDL_HasIntersection(&rects[i], &all)) last = i;
  for (int i = 0; i <= last; ++i) {
    SDL_Rect r;
    if (SDL_IntersectRect(&rects[i], &all, &r) == SDL_FALSE) continue;
    XShmPutImage(l.display, l.window, l.gc, l.image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                 static_cast<unsigned>(r.h), i == last ? True : False);
  }
  if (last < 0) return;
  XFlush(l.display);
  l.reading = true;
}

}  // namespace flumox

#else

namespace flumox {

// Built without X's shared-memory extension: SDL's window surface is used throughout.
struct X11ShmPresent::Link {};
X11ShmPresent::X11ShmPresent(std::unique_ptr<Link> link) : link_(std::move(link)) {}
X11ShmPresent::~X11ShmPresent() = default;
std::unique_ptr<X11ShmPresent> X11ShmPresent::Open(const char*, unsigned long) { return nullptr; }
SDL_Surface* X11ShmPresent::Pixels(int, int) { return nullptr; }
void X11ShmPresent::Show(const SDL_Rect*, int) {}

}  // namespace flumox

#endif
