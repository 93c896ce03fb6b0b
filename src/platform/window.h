// SPDX-License-Identifier: GPL-3.0-or-later
// The game window: creation, caption, modes, events, start-up message boxes and the instance lock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/events.h"

namespace flumox {

// The window's drawing area and its outer size with the frame, in screen pixels.
struct WindowSizes {
  int32_t clientWidth = 0, clientHeight = 0;
  int32_t outerWidth = 0, outerHeight = 0;
};

enum class InstanceLock : int8_t { ilHeld, ilInUse, ilFailed };

class Window {
 public:
  virtual ~Window() = default;
  // Creates (hidden) the one window with a 640 x 480 logical client area.
  virtual bool Open(std::string_view title, bool windowed) = 0;
  // Why the window could not be opened, in the platform's words; may be empty.
  virtual std::string ErrorText() const { return {}; }
  virtual void SetCaption(std::string_view title) = 0;
  virtual void Show() = 0;
  virtual bool IsMinimized() = 0;
  virtual bool IsWindowed() = 0;
  virtual bool SetWindowed(bool windowed) = 0;
  // Sizes the window for a 640 x 480 client area and centres it on the screen.
  virtual void CenterOnScreen() = 0;
  virtual WindowSizes Sizes() = 0;
  virtual bool PollEvent(Event& event) = 0;
  // Waits until an event comes or timeoutMs pass, leaving the event for PollEvent. A machine
  // whose clock is virtual has nothing to wait for, and returns at once.
  virtual void WaitEvent(int32_t /*timeoutMs*/) {}
  // Moves the system cursor to a logical point (windowed mode).
  virtual void WarpPointer(int32_t x, int32_t y) = 0;
  virtual void ShowCursor(bool show) = 0;
  virtual void ShowMessage(std::string_view title, std::string_view text) = 0;
  virtual void Beep() = 0;
  // Locks the data folder for this copy (a lock on a file in it, kept until the window is
  // destroyed), whatever the environment says about runtime folders: two copies on one folder
  // would save over each other. ilFailed, with `why`, when no lock could be made at all.
  virtual InstanceLock AcquireInstanceLock(const std::string& dataFolder, std::string& why) = 0;
  // When the folder's lock is held by another copy: asks that copy's window to come to the
  // front. False when it cannot be reached (no window yet, another display, or a display that
  // allows no such request).
  virtual bool RaiseRunningInstance() { return false; }
  // The picture the desktop shows for the window (a PNG); false when it could not be set.
  virtual bool SetIcon(const std::string& pngPath) { return false; }
};

}  // namespace flumox
