// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn frame sent to the window: letterboxed, scaled by whole pixels of the frame, and
// only the rectangles that changed.
#include "platform/sdl/sdl_window_picture.h"

#include <cmath>
#include <cstring>

#include "platform/types.h"

namespace flumox {

namespace {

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

}  // namespace

// The window is sent the changed rectangles, scaled by whole pixels of the frame where the
// window is larger; all of it when its size or its showing changed.
void WindowPicture::Send(SdlVideo& video, SDL_Surface* frame, const std::vector<SDL_Rect>& rects) {
  SDL_Surface* shown = video.WindowPixels();
  if (shown == nullptr) return;
  const bool whole = !known_ || shown->w != width_ || shown->h != height_ || video.needsRepaint;
  if (!whole && rects.empty()) return;
  video.needsRepaint = false;
  known_ = true;
  width_ = shown->w;
  height_ = shown->h;
  const Letterbox box = FitFrame(shown->w, shown->h);
  std::vector<SDL_Rect> sent;
  const std::vector<SDL_Rect> frameRects = whole ? std::vector<SDL_Rect>{SDL_Rect{0, 0, frame->w, frame->h}} : rects;
  if (box.w == frame->w && box.h == frame->h) {
    // The frame was drawn for the window: pixel for pixel inside bars of black.
    if (whole) SDL_FillRect(shown, nullptr, 0);
    for (SDL_Rect r : frameRects) {
      SDL_Rect to{box.x + r.x, box.y + r.y, r.w, r.h};
      SDL_BlitSurface(frame, &r, shown, &to);
      sent.push_back(to);
    }
    if (whole) sent.assign(1, SDL_Rect{0, 0, shown->w, shown->h});
  } else if (shown->format->BytesPerPixel != 4 || shown->format->Rmask != 0xFF0000 || shown->format->Bmask != 0xFF) {
    // A window of another pixel layout takes the frame whole, through SDL's converting blit.
    SDL_FillRect(shown, nullptr, 0);
    SDL_Rect to{box.x, box.y, box.w, box.h};
    SDL_BlitScaled(frame, nullptr, shown, &to);
    sent.push_back(SDL_Rect{0, 0, shown->w, shown->h});
  } else {
    if (whole) SDL_FillRect(shown, nullptr, 0);
    sent = PushScaled(*frame, *shown, SDL_Rect{box.x, box.y, box.w, box.h}, frameRects, columns_);
    if (whole) sent.assign(1, SDL_Rect{0, 0, shown->w, shown->h});
  }
  video.ShowWindowPixels(sent);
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

}  // namespace flumox
