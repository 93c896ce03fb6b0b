// SPDX-License-Identifier: GPL-3.0-or-later
// The shared-memory picture on a real X server (run on Xvfb by x11_display.sh): what reaches
// the window is what was sent, only that, and never a picture still being written.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdl/x11_shm_present.h"

// After the test framework: Xlib's macros (None, Bool) would rename some of its names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace flumox {
namespace {

constexpr int kWidth = 160, kHeight = 120;
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

class X11ShmPresentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("present test", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_EQ(SDL_GetWindowWMInfo(window_, &info), SDL_TRUE);
    xid_ = info.info.x11.window;
    name_ = XDisplayString(info.info.x11.display);
    reader_ = XOpenDisplay(name_.c_str());
    ASSERT_NE(reader_, nullptr);
  }
  void TearDown() override {
    if (reader_ != nullptr) XCloseDisplay(reader_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The window's pixel as the X server has it.
  uint32_t Shown(int x, int y) {
    XImage* image = XGetImage(reader_, xid_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 0xDEADBEEF;
    const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

  static void Fill(SDL_Surface* pixels, uint32_t colour) { SDL_FillRect(pixels, nullptr, colour); }

  SDL_Window* window_ = nullptr;
  unsigned long xid_ = 0;
  std::string name_;
  Display* reader_ = nullptr;
};

TEST_F(X11ShmPresentTest, TheWindowShowsTheRectanglesSentAndNothingElse) {
  auto present = X11ShmPresent::Open(name_.c_str(), xid_);
  ASSERT_NE(present, nullptr) << "Xvfb on this machine shares memory";
  SDL_Surface* pixels = present->Pixels(kWidth, kHeight);
  ASSERT_NE(pixels, nullptr);
  Fill(pixels, kRed);
  const SDL_Rect whole{0, 0, kWidth, kHeight};
  present->Show(&whole, 1);

  // Asking for the pixels again waits until the server has read the last ones out.
  pixels = present->Pixels(kWidth, kHeight);
  EXPECT_EQ(Shown(0, 0), kRed);
  EXPECT_EQ(Shown(kWidth - 1, kHeight - 1), kRed);

  Fill(pixels, kBlue);
  const SDL_Rect sent[] = {{10, 10, 20, 20}, {100, 60, 5, 5}, {150, 110, 40, 40}};  // the last runs off the edge
  present->Show(sent, 3);
  pixels = present->Pixels(kWidth, kHeight);
  struct Probe {
    int x, y;
    uint32_t colour;
  } probes[] = {{10, 10, kBlue},  {29, 29, kBlue}, {30, 30, kRed},  {9, 10, kRed},
                {102, 62, kBlue}, {105, 65, kRed}, {159, 119, kBlue}, {149, 110, kRed}};
  for (const Probe& p : probes) EXPECT_EQ(Shown(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(X11ShmPresentTest, ANewSizeIsANewPictureOfThatSize) {
  auto present = X11ShmPresent::Open(name_.c_str(), xid_);
  ASSERT_NE(present, nullptr);
  SDL_Surface* small = present->Pixels(kWidth / 2, kHeight / 2);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->w, kWidth / 2);
  EXPECT_EQ(small->h, kHeight / 2);
  Fill(small, kGreen);
  const SDL_Rect whole{0, 0, kWidth, kHeight};  // larger than the picture: cut to it
  present->Show(&whole, 1);
  present->Pixels(kWidth / 2, kHeight / 2);
  EXPECT_EQ(Shown(kWidth / 2 - 1, kHeight / 2 - 1), kGreen);
}

TEST_F(X11ShmPresentTest, NoSuchWindowIsNoPresentAndNoCrash) {
  // A window id nobody made: X answers with an error event, which must not end the program.
  EXPECT_EQ(X11ShmPresent::Open(name_.c_str(), xid_ + 0x100000), nullptr);
  EXPECT_EQ(X11ShmPresent::Open(":no-such-display", xid_), nullptr);
  EXPECT_NE(X11ShmPresent::Open(name_.c_str(), xid_), nullptr);
}

}  // namespace
}  // namespace flumox
