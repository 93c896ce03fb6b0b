// SPDX-License-Identifier: GPL-3.0-or-later
// The game window on SDL. Events are translated into what the game's window procedure expected.
#include "platform/sdl/sdl_window.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <SDL_image.h>
#if FLUMOX_HAVE_X11
#include <SDL_syswm.h>
#endif

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/sdl/sdl_event_mapping.h"
#include "platform/types.h"

namespace flumox {

namespace {

constexpr const char* kLockFileName = "flumox.lock";
// Room for a title bar and borders, where the window manager has not said how large they are.
constexpr int kFrameAllowance = 48;
// The lock file's one line: the X window of the running copy and its display,
// "x11 <id> <display>". A window id means nothing on another display.
constexpr const char* kLockWindowFormat = "x11 %lu %255s";
constexpr size_t kDisplayNameMax = 255;
// SDL's own events (a signal to end, say) wait at most this long to be read.
constexpr Uint64 kEventReadIntervalMs = 250;

Event MouseEvent(EventType type, int32_t x, int32_t y) {
  Event event;
  event.type = type;
  // Points in the letterbox come out beyond the logical area.
  event.x = std::clamp(x, 0, kScreenWidth - 1);
  event.y = std::clamp(y, 0, kScreenHeight - 1);
  event.shift = GameModifiers(static_cast<Uint16>(SDL_GetModState()));
  return event;
}

#if FLUMOX_HAVE_X11
std::string DisplayName() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr ? display : "";
}
#endif

}  // namespace

SdlWindow::SdlWindow(std::shared_ptr<SdlVideo> video) : video_(std::move(video)) {}

SdlWindow::~SdlWindow() {
  controllers_.clear();
  if (controllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (lockFd_ >= 0) close(lockFd_);  // closing drops the lock
}

bool SdlWindow::Open(std::string_view title, bool windowed) {
  if (!video_->CreateWindow(Latin1ToUtf8(title).c_str(), windowed)) return false;
  SDL_StartTextInput();
  // A game without a controller is still a game: failure here only leaves the pad unused.
  controllerSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return true;
}

void SdlWindow::SetCaption(std::string_view title) {
  if (video_->window() != nullptr) SDL_SetWindowTitle(video_->window(), Latin1ToUtf8(title).c_str());
}

void SdlWindow::Show() {
  if (video_->window() == nullptr) return;
  SDL_ShowWindow(video_->window());
  SDL_RaiseWindow(video_->window());
  // Only now: making the renderer may have given the window a new X id, and a hidden window
  // is not one to bring forward.
  RecordWindowInLock();
}

bool SdlWindow::IsMinimized() {
  return video_->window() != nullptr && (SDL_GetWindowFlags(video_->window()) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SdlWindow::IsWindowed() { return !video_->IsFullscreen(); }

bool SdlWindow::SetWindowed(bool windowed) { return video_->SetFullscreen(!windowed); }

void SdlWindow::CenterOnScreen() {
  SDL_Window* window = video_->window();
  if (window == nullptr || video_->IsFullscreen()) return;
  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable) != 0)
    usable = SDL_Rect{0, 0, kScreenWidth, kScreenHeight};
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  // A window not yet shown has no frame to measure: leave room for a usual one.
  if (top == 0 && left == 0 && bottom == 0 && right == 0) top = kFrameAllowance;
  const int roomW = usable.w - left - right, roomH = usable.h - top - bottom;
  int w = kScreenWidth, h = kScreenHeight;
  if (chosen_.clientWidth > 0 && chosen_.clientWidth <= roomW && chosen_.clientHeight <= roomH) {
    w = chosen_.clientWidth;
    h = chosen_.clientHeight;
  } else {
    // Whole multiples keep every pixel of the frame the same size.
    const int times = std::max(1, std::min(roomW / kScreenWidth, roomH / kScreenHeight));
    w = kScreenWidth * times;
    h = kScreenHeight * times;
  }
  askedW_ = w;
  askedH_ = h;
  SDL_SetWindowSize(window, w, h);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlWindow::SetChosenSize(int32_t clientWidth, int32_t clientHeight) {
  if (clientWidth < kScreenWidth / 2 || clientHeight < kScreenHeight / 2) return;
  chosen_.clientWidth = chosen_.outerWidth = clientWidth;
  chosen_.clientHeight = chosen_.outerHeight = clientHeight;
}

WindowSizes SdlWindow::Sizes() {
  WindowSizes sizes;
  SDL_Window* window = video_->window();
  if (window == nullptr) return sizes;
  SDL_GetWindowSize(window, &sizes.clientWidth, &sizes.clientHeight);
  int top = 0, left = 0, bottom = 0, right = 0;
  // Without a window manager there is no frame to measure: the outer size is the client's.
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  sizes.outerWidth = sizes.clientWidth + left + right;
  sizes.outerHeight = sizes.clientHeight + top + bottom;
  return sizes;
}

bool SdlWindow::PollEvent(Event& event) {
  if (video_->initialized()) video_->MatchFullscreenSize();
  SDL_Event sdl;
  if (pending_.empty() && video_->initialized() && !EventsMayWait()) return false;
  while (pending_.empty() && video_->initialized() && SDL_PollEvent(&sdl) != 0) Translate(sdl);
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  return true;
}

// Reading events through SDL costs far more than asking the display whether it has any. SDL
// also makes events of its own (signals, controllers plugged in, its window bookkeeping), so
// it still reads a few times a second, and on every pass while a controller is open.
bool SdlWindow::EventsMayWait() {
  const Uint64 now = SDL_GetTicks64();
  if (!video_->EventsWaiting() && controllers_.empty() && now < nextPump_ &&
      SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE)
    return false;
  nextPump_ = now + kEventReadIntervalMs;
  return true;
}

void SdlWindow::WaitEvent(int32_t timeoutMs) {
  if (!pending_.empty() || !video_->initialized()) return;
  SDL_Event sdl;
  if (SDL_WaitEventTimeout(&sdl, timeoutMs) != 0) Translate(sdl);
}

void SdlWindow::Translate(const SDL_Event& sdl) {
  // While the mouse device holds the pointer it alone reports it, as an exclusive mouse did.
  SdlPointer& pointer = video_->pointer;
  switch (sdl.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int32_t key = GameKeyCode(sdl.key.keysym.sym);
      if (key == 0) return;
      Event event;
      event.type = sdl.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
      event.key = key;
      event.shift = GameModifiers(sdl.key.keysym.mod);
      pending_.push_back(event);
      // Alt+Enter switches the window mode; it types nothing.
      if (sdl.type == SDL_KEYDOWN && TypedControlChar(key, event.shift) != 0) {
        event.type = EventType::Char;
        event.key = TypedControlChar(key, event.shift);
        pending_.push_back(event);
      }
      return;
    }
    case SDL_TEXTINPUT:
      for (const int32_t code : Latin1Codes(sdl.text.text)) {
        Event event;
        event.type = EventType::Char;
        event.key = code;
        pending_.push_back(event);
      }
      return;
    case SDL_MOUSEMOTION: {
      const SDL_Point at = video_->PointInFrame(sdl.motion.x, sdl.motion.y);
      const Event event = MouseEvent(EventType::MouseMove, at.x, at.y);
      pointer.x = event.x;
      pointer.y = event.y;
      if (!pointer.captured) pending_.push_back(event);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = sdl.type == SDL_MOUSEBUTTONDOWN;
      const SDL_Point at = video_->PointInFrame(sdl.button.x, sdl.button.y);
      Event event = MouseEvent(down ? EventType::MouseDown : EventType::MouseUp, at.x, at.y);
      pointer.x = event.x;
      pointer.y = event.y;
      const int32_t index = DeviceButton(sdl.button.button);
      if (index >= 0) {
        const auto bit = static_cast<uint8_t>(1u << index);
        if (down) {
          pointer.down |= bit;
          pointer.pressed |= bit;  // kept until read: a tap between two reads still counts
        } else {
          pointer.down &= static_cast<uint8_t>(~bit);
        }
      }
      event.button = GameButton(sdl.button.button);
      if (event.button == 0 || pointer.captured) return;
      pending_.push_back(event);
      return;
    }
    case SDL_QUIT: pending_.push_back(Event{.type = EventType::Close}); return;
    case SDL_WINDOWEVENT: TranslateWindowEvent(sdl.window); return;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(sdl.cdevice.which)) controllers_.emplace_back(c);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(controllers_, [&](const auto& c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == sdl.cdevice.which;
      });
      return;
    case SDL_CONTROLLERBUTTONDOWN: {
      const int32_t button = GamePadButton(sdl.cbutton.button);
      if (button != kPadNone) pending_.push_back(Event{.type = EventType::PadButton, .button = button});
      return;
    }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      video_->needsReset = true;
      pending_.push_back(Event{.type = EventType::DeviceReset});
      return;
    default: return;
  }
}

void SdlWindow::TranslateWindowEvent(const SDL_WindowEvent& sdl) {
  // Only changed rectangles are sent to the window: one uncovered, shown again or resized
  // needs the whole picture once.
  if (sdl.event == SDL_WINDOWEVENT_SIZE_CHANGED || sdl.event == SDL_WINDOWEVENT_EXPOSED ||
      sdl.event == SDL_WINDOWEVENT_SHOWN || sdl.event == SDL_WINDOWEVENT_RESTORED)
    video_->needsRepaint = true;
  switch (sdl.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: pending_.push_back(Event{.type = EventType::Minimized}); return;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: pending_.push_back(Event{.type = EventType::Restored}); return;
    case SDL_WINDOWEVENT_FOCUS_LOST: pending_.push_back(Event{.type = EventType::FocusLost}); return;
    case SDL_WINDOWEVENT_FOCUS_GAINED: pending_.push_back(Event{.type = EventType::FocusGained}); return;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      video_->NoteSizeChanged();
      // A windowed size other than the one asked for is the player's (or their desktop's) choice.
      if (!video_->IsFullscreen() && askedW_ > 0 && (sdl.data1 != askedW_ || sdl.data2 != askedH_) &&
          (SDL_GetWindowFlags(video_->window()) & SDL_WINDOW_MAXIMIZED) == 0)
        SetChosenSize(sdl.data1, sdl.data2);
      return;
    default: return;
  }
}

void SdlWindow::WarpPointer(int32_t x, int32_t y) {
  SDL_Window* window = video_->window();
  if (window == nullptr) return;
  // The warp's own motion is no motion of the player's: the full-screen mouse reads on from here.
  SdlPointer& pointer = video_->pointer;
  pointer.x = pointer.readX = std::clamp(x, 0, kScreenWidth - 1);
  pointer.y = pointer.readY = std::clamp(y, 0, kScreenHeight - 1);
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  if (renderer == nullptr) {
    const SDL_Point at = video_->PointInWindow(x, y);
    SDL_WarpMouseInWindow(window, at.x, at.y);
    return;
  }
  // Aim at the middle of the logical pixel so the way back lands on the same one. The frame is
  // drawn into a canvas texture, and while it is the target the renderer maps logical pixels
  // to the canvas, not to the scaled window; the window's mapping is the default target's.
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  if (target != nullptr) SDL_SetRenderTarget(renderer, nullptr);
  int windowX = 0, windowY = 0;
  SDL_RenderLogicalToWindow(renderer, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, &windowX, &windowY);
  if (target != nullptr) SDL_SetRenderTarget(renderer, target);
  SDL_WarpMouseInWindow(window, windowX, windowY);
}

void SdlWindow::ShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void SdlWindow::ShowMessage(std::string_view title, std::string_view text) {
  const std::string titleUtf8 = Latin1ToUtf8(title);
  const std::string textUtf8 = Latin1ToUtf8(text);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, titleUtf8.c_str(), textUtf8.c_str(),
                               video_->window()) != 0) {
    // No way to show a box (no display at all): the terminal is the last place to say it.
    std::fprintf(stderr, "%s: %s\n", titleUtf8.c_str(), textUtf8.c_str());
  }
}

void SdlWindow::Beep() {
  // Linux desktops have no system beep worth sounding.
}

InstanceLock SdlWindow::AcquireInstanceLock(const std::string& dataFolder, std::string& why) {
  if (lockFd_ >= 0) return InstanceLock::ilHeld;
  lockPath_ = dataFolder + "/" + kLockFileName;
  const int fd = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    why = "cannot open " + lockPath_ + ": " + std::strerror(errno);
    return InstanceLock::ilFailed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    close(fd);
    if (err == EWOULDBLOCK) return InstanceLock::ilInUse;
    why = "cannot lock " + lockPath_ + ": " + std::strerror(err);
    return InstanceLock::ilFailed;
  }
  lockFd_ = fd;
  return InstanceLock::ilHeld;
}

void SdlWindow::RecordWindowInLock() {
#if FLUMOX_HAVE_X11
  if (lockFd_ < 0 || video_->window() == nullptr) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(video_->window(), &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  const std::string display = DisplayName();
  if (display.empty() || display.size() > kDisplayNameMax || display.find_first_of(" \n") != std::string::npos) return;
  char line[320];
  const int length = std::snprintf(line, sizeof line, "x11 %lu %s\n",
                                   static_cast<unsigned long>(info.info.x11.window), display.c_str());
  // Without it a second start can only say the game is running; nothing else depends on it.
  if (ftruncate(lockFd_, 0) == 0) (void)!pwrite(lockFd_, line, static_cast<size_t>(length), 0);
#endif
}

#if FLUMOX_HAVE_X11
namespace {

// A window that has gone since the lock file was written must not end this program, which
// is what Xlib's default error handler does.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

bool ActivateXWindow(::Window target) {
  std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(nullptr), &XCloseDisplay);
  if (!display) return false;
  const auto previous = XSetErrorHandler(IgnoreXError);
  XWindowAttributes attributes{};
  const bool exists = XGetWindowAttributes(display.get(), target, &attributes) != 0;
  if (exists) {
    // Window managers bring a window forward (and out of the taskbar) on this request. The
    // source says "pager": the player asked for the game, as a click on its taskbar entry does,
    // so focus-stealing rules should not hold it back.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = XInternAtom(display.get(), "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display.get(), DefaultRootWindow(display.get()), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // With no window manager at all, this is what raises it.
    XMapRaised(display.get(), target);
    XSync(display.get(), False);
  }
  XSetErrorHandler(previous);
  return exists;
}

}  // namespace
#endif

bool SdlWindow::RaiseRunningInstance() {
#if FLUMOX_HAVE_X11
  if (lockPath_.empty()) return false;
  std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(lockPath_.c_str(), "r"), &std::fclose);
  unsigned long id = 0;
  char display[kDisplayNameMax + 1] = "";
  if (!file || std::fscanf(file.get(), kLockWindowFormat, &id, display) != 2 || id == 0) return false;
  if (DisplayName() != display) return false;
  return ActivateXWindow(static_cast<::Window>(id));
#else
  return false;
#endif
}

bool SdlWindow::SetIcon(const std::string& pngPath) {
  if (video_->window() == nullptr) return false;
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> icon(IMG_Load(pngPath.c_str()), &SDL_FreeSurface);
  if (!icon) return false;
  SDL_SetWindowIcon(video_->window(), icon.get());
  return true;
}

}  // namespace flumox
