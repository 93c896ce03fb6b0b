// SPDX-License-Identifier: GPL-3.0-or-later
// The video state the SDL window, render device and mouse share: the subsystem and the one window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_pointer.h"

namespace flumox {

// Whether SDL's drivers that draw nowhere ("offscreen", "dummy") may stand in for a display.
// SDL falls back to "offscreen" by itself when it finds no display, and a game that starts
// there runs with no window anyone can see: only tests of the backend accept them.
enum class VirtualDisplays : uint8_t { kRefuse, kAccept };

class X11ShmPresent;
class WaylandPresent;

// Where a point of a window of this size in points falls in the game's 640 x 480 frame, and
// back: the frame stands in the middle of the window at the largest size that fits.
SDL_Point WindowPointToFrame(SDL_Point p, int windowW, int windowH);
SDL_Point FramePointToWindow(SDL_Point p, int windowW, int windowH);

class SdlVideo {
 public:
  explicit SdlVideo(VirtualDisplays virtualDisplays = VirtualDisplays::kRefuse);
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // Starts the video subsystem once; false (with error()) when there is no display, or only
  // a driver that draws nowhere and those are refused.
  bool Init();
  bool initialized() const { return initialized_; }
  const std::string& error() const { return error_; }

  SDL_Window* window() const { return window_; }
  bool CreateWindow(const char* titleUtf8, bool windowed);

  bool IsFullscreen() const;
  bool SetFullscreen(bool fullscreen);

  // Called when SDL reports a new window size, and then on every pass of the message pump.
  // SDL takes a full-screen window to be as large as the display at once, and scales the
  // frame for that; where no window manager makes it so (bare X, some kiosk sessions) the
  // window keeps its old size and shows a zoomed corner of the frame. Once the window
  // manager has had its moment, a window whose real size differs is given the size SDL
  // draws for.
  void NoteSizeChanged();
  void MatchFullscreenSize();

  // Whether events may be waiting to be read: on X, the connection has queued some or has
  // data to read. Asking SDL to read events costs far more than asking this.
  bool EventsWaiting();

  // The pixels the window's picture is drawn into, and sending rectangles of them to the
  // window: on X and on Wayland through shared memory of our own, which waits for no reply
  // from the server; elsewhere (or where that cannot be had) SDL's window surface.
  SDL_Surface* WindowPixels();
  void ShowWindowPixels(const std::vector<SDL_Rect>& rects);

  // On Wayland no renderer lives on the window to map the pointer to the frame (SDL has none
  // there without GL): the window's events are mapped here instead.
  bool MapsPointer() const { return mapsPointer_; }
  SDL_Point PointInFrame(int x, int y) const;
  SDL_Point PointInWindow(int x, int y) const;

  // Set when SDL reports lost render targets; the render device clears it on reset.
  bool needsReset = false;
  // Written by the window's events, read by the full-screen mouse.
  SdlPointer pointer;
  // Set when the window was uncovered or resized: the next frame is sent to it whole.
  bool needsRepaint = true;

 private:
  VirtualDisplays virtualDisplays_;
  bool initialized_ = false;
  std::string error_;
  SDL_Window* window_ = nullptr;
  Uint64 sizeCheckDue_ = 0;  // SDL_GetTicks64 time of the pending size check, 0 for none
  struct X11Link;
  std::unique_ptr<X11Link> x11_;  // found on first use; empty when the window is not on X
  bool x11Looked_ = false;
  X11Link* X11();
  std::unique_ptr<X11ShmPresent> shm_;  // tried on first use; empty when SDL's surface is used
  bool shmLooked_ = false;
  std::unique_ptr<WaylandPresent> wayland_;  // opened with the window when it is on Wayland
  bool mapsPointer_ = false;
};

}  // namespace flumox
