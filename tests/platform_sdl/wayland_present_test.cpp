// SPDX-License-Identifier: GPL-3.0-or-later
// The Wayland picture on a real compositor (weston, started by wayland_display.sh): the buffer
// handed out always holds the picture last shown, whichever of the two it is.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <iterator>
#include <memory>

#include "platform/sdl/wayland_present.h"

namespace flumox {
namespace {

constexpr int kWidth = 160, kHeight = 120;
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

uint32_t PixelAt(SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

class WaylandPresentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_getenv("WAYLAND_DISPLAY") == nullptr) GTEST_SKIP() << "no Wayland display";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("present test", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    present_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The pixels of the next frame, with the compositor's news read first, as a frame of the
  // game reads its events before it draws.
  SDL_Surface* Next() {
    SDL_PumpEvents();
    SDL_Delay(20);
    SDL_PumpEvents();
    return present_->Pixels(kWidth, kHeight, 1);
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<WaylandPresent> present_;
};

TEST_F(WaylandPresentTest, EveryBufferHandedOutHoldsThePictureLastShown) {
  present_ = WaylandPresent::Open(window_);
  ASSERT_NE(present_, nullptr) << "weston shares memory";
  SDL_Surface* pixels = Next();
  ASSERT_NE(pixels, nullptr);
  SDL_FillRect(pixels, nullptr, kRed);
  const SDL_Rect whole{0, 0, kWidth, kHeight};
  present_->Show(&whole, 1);

  // Frames of small changes: whichever buffer comes back must have caught up on all of them.
  const SDL_Rect changes[] = {{10, 10, 20, 20}, {100, 60, 5, 5}, {0, 110, kWidth, 10}, {150, 0, 10, 10}};
  const uint32_t colours[] = {kBlue, kGreen, kBlue, kGreen};
  for (size_t i = 0; i < std::size(changes); ++i) {
    pixels = Next();
    ASSERT_NE(pixels, nullptr);
    SDL_FillRect(pixels, &changes[i], colours[i]);
    present_->Show(&changes[i], 1);
  }
  pixels = Next();
  ASSERT_NE(pixels, nullptr);
  struct Probe {
    int x, y;
    uint32_t colour;
  };
  for (const Probe& p : {Probe{0, 0, kRed}, Probe{15, 15, kBlue}, Probe{102, 62, kGreen}, Probe{40, 115, kBlue},
                         Probe{155, 5, kGreen}, Probe{80, 50, kRed}})
    EXPECT_EQ(PixelAt(pixels, p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
}

TEST_F(WaylandPresentTest, ANewSizeGivesNewBuffersAndAHiddenWindowNone) {
  present_ = WaylandPresent::Open(window_);
  ASSERT_NE(present_, nullptr);
  SDL_Surface* pixels = present_->Pixels(2 * kWidth, 2 * kHeight, 2);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->w, 2 * kWidth);
  EXPECT_EQ(pixels->h, 2 * kHeight);
  SDL_HideWindow(window_);
  EXPECT_EQ(present_->Pixels(kWidth, kHeight, 1), nullptr);
}

TEST(WaylandPresentOpenTest, AWindowElsewhereHasNone) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("elsewhere", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(WaylandPresent::Open(window), nullptr);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace flumox
