// SPDX-License-Identifier: GPL-3.0-or-later
// The game window on SDL: a resizable, letterboxed 640 x 480 view and its events.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_video.h"
#include "platform/window.h"
#include "platform/window_size.h"

namespace flumox {

class SdlWindow final : public Window, public ResizableWindow {
 public:
  explicit SdlWindow(std::shared_ptr<SdlVideo> video);
  ~SdlWindow() override;

  bool Open(std::string_view title, bool windowed) override;
  std::string ErrorText() const override { return video_->error(); }
  void SetCaption(std::string_view title) override;
  void Show() override;
  bool IsMinimized() override;
  bool IsWindowed() override;
  bool SetWindowed(bool windowed) override;
  void CenterOnScreen() override;
  WindowSizes Sizes() override;
  WindowSizes ChosenSize() const override { return chosen_; }
  void SetChosenSize(int32_t clientWidth, int32_t clientHeight) override;
  bool PollEvent(Event& event) override;
  void WaitEvent(int32_t timeoutMs) override;
  void WarpPointer(int32_t x, int32_t y) override;
  void ShowCursor(bool show) override;
  void ShowMessage(std::string_view title, std::string_view text) override;
  void Beep() override;
  InstanceLock AcquireInstanceLock(const std::string& dataFolder, std::string& why) override;
  bool RaiseRunningInstance() override;
  bool SetIcon(const std::string& pngPath) override;

 private:
  void Translate(const SDL_Event& sdl);
  // Writes the shown window's X id into the held lock file, for a second start to raise it.
  void RecordWindowInLock();
  void TranslateWindowEvent(const SDL_WindowEvent& sdl);
  bool EventsMayWait();

  // Open controllers; SDL reports one as added for each already plugged in at start.
  struct ControllerCloser {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
  };
  std::vector<std::unique_ptr<SDL_GameController, ControllerCloser>> controllers_;
  bool controllerSubsystem_ = false;

  std::shared_ptr<SdlVideo> video_;
  std::deque<Event> pending_;
  WindowSizes chosen_;      // client size only
  int32_t askedW_ = 0, askedH_ = 0;  // the size CenterOnScreen last gave the window
  int lockFd_ = -1;
  std::string lockPath_;  // the data folder's lock file, once one was asked for
  Uint64 nextPump_ = 0;  // SDL_GetTicks64 time by which SDL reads its events in any case
};

}  // namespace flumox
