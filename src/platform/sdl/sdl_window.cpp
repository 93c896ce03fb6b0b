// The game window on SDL. Events are translated into what the game's window procedure expected.
#include "platform/sdl/sdl_window.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_event_mapping.h"
#include "platform/types.h"

namespace flumox {

namespace {

constexpr const char* kLockFileName = "flumox.lock";

Event MouseEvent(EventType type, int32_t x, int32_t y) {
  Event event;
  event.type = type;
  // Points in the letterbox come out beyond the logical area.
  event.x = std::clamp(x, 0, kScreenWidth - 1);
  event.y = std::clamp(y, 0, kScreenHeight - 1);
  event.shift = GameModifiers(static_cast<Uint16>(SDL_GetModState()));
  return event;
}

std::string LockFilePath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') return std::string(runtime) + "/" + kLockFileName;
  return "/tmp/flumox-" + std::to_string(getuid()) + ".lock";
}

}  // namespace

SdlWindow::SdlWindow(std::shared_ptr<SdlVideo> video) : video_(std::move(video)) {}

SdlWindow::~SdlWindow() {
  if (lockFd_ >= 0) close(lockFd_);  // closing drops the lock
}

bool SdlWindow::Open(std::string_view title, bool windowed) {
  if (!video_->CreateWindow(Latin1ToUtf8(title).c_str(), windowed)) return false;
  SDL_StartTextInput();
  return true;
}

void SdlWindow::SetCaption(std::string_view title) {
  if (video_->window() != nullptr) SDL_SetWindowTitle(video_->window(), Latin1ToUtf8(title).c_str());
}

void SdlWindow::Show() {
  if (video_->window() == nullptr) return;
  SDL_ShowWindow(video_->window());
  SDL_RaiseWindow(video_->window());
}

bool SdlWindow::IsMinimized() {
  return video_->window() != nullptr && (SDL_GetWindowFlags(video_->window()) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SdlWindow::IsWindowed() { return !video_->IsFullscreen(); }

bool SdlWindow::SetWindowed(bool windowed) { return video_->SetFullscreen(!windowed); }

void SdlWindow::CenterOnScreen() {
  SDL_Window* window = video_->window();
  if (window == nullptr || video_->IsFullscreen()) return;
  SDL_SetWindowSize(window, kScreenWidth, kScreenHeight);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool SdlWindow::PollEvent(Event& event) {
  if (video_->initialized()) video_->MatchFullscreenSize();
  SDL_Event sdl;
  while (pending_.empty() && video_->initialized() && SDL_PollEvent(&sdl) != 0) Translate(sdl);
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  return true;
}

void SdlWindow::Translate(const SDL_Event& sdl) {
  // While the mouse device holds the pointer it alone reports it, as an exclusive mouse did.
  const bool pointerCaptured = SDL_GetRelativeMouseMode() == SDL_TRUE;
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
      if (sdl.type == SDL_KEYDOWN && TypedControlChar(key) != 0) {
        event.type = EventType::Char;
        event.key = TypedControlChar(key);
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
    case SDL_MOUSEMOTION:
      if (!pointerCaptured) pending_.push_back(MouseEvent(EventType::MouseMove, sdl.motion.x, sdl.motion.y));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int32_t button = GameButton(sdl.button.button);
      if (button == 0 || pointerCaptured) return;
      Event event = MouseEvent(sdl.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp,
                               sdl.button.x, sdl.button.y);
      event.button = button;
      pending_.push_back(event);
      return;
    }
    case SDL_QUIT: pending_.push_back(Event{.type = EventType::Close}); return;
    case SDL_WINDOWEVENT:
      if (sdl.window.event == SDL_WINDOWEVENT_MINIMIZED)
        pending_.push_back(Event{.type = EventType::Minimized});
      if (sdl.window.event == SDL_WINDOWEVENT_RESTORED)
        pending_.push_back(Event{.type = EventType::Restored});
      if (sdl.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) video_->NoteSizeChanged();
      if (sdl.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || sdl.window.event == SDL_WINDOWEVENT_EXPOSED ||
          sdl.window.event == SDL_WINDOWEVENT_SHOWN || sdl.window.event == SDL_WINDOWEVENT_RESTORED)
        video_->needsRepaint = true;
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      video_->needsReset = true;
      pending_.push_back(Event{.type = EventType::DeviceReset});
      return;
    default: return;
  }
}

void SdlWindow::WarpPointer(int32_t x, int32_t y) {
  SDL_Window* window = video_->window();
  if (window == nullptr) return;
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  if (renderer == nullptr) {
    SDL_WarpMouseInWindow(window, x, y);
    return;
  }
  // Aim at the middle of the logical pixel so the way back lands on the same one.
  int windowX = 0, windowY = 0;
  float logicalX = static_cast<float>(x) + 0.5f;
  float logicalY = static_cast<float>(y) + 0.5f;
  SDL_RenderLogicalToWindow(renderer, logicalX, logicalY, &windowX, &windowY);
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

bool SdlWindow::AcquireInstanceLock() {
  if (lockFd_ >= 0) return true;
  const std::string path = LockFilePath();
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // Without a lock file there is no way to tell; let the game run rather than refuse.
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  lockFd_ = fd;
  return true;
}

}  // namespace flumox
