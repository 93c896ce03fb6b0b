// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the X screen for the cost benchmark: when the first picture shows, and the screen as PPM.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string_view>
#include <thread>

namespace {

// A bare screen (Xvfb, a window manager with no wallpaper) shows a handful of colours at most;
// the splash picture shows many.
constexpr int kPictureColours = 24;
// Pixels are sampled on a 16-pixel grid in both directions, so a 1920 x 1080 screen gives at most
// 120 x 68 samples per check.
constexpr int kSampleStep = 16;

// Wall-clock nanoseconds since the epoch, so a START_NS taken by another process on the same
// machine can be subtracted from it.
int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Grabs the whole root window and counts distinct pixel values on the sample grid; a failed grab
// counts as no picture.
bool ShowsAPicture(Display* display, Window root, int w, int h) {
  XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  std::set<unsigned long> colours;
  // Scanning stops at the first sampled row that reaches kPictureColours; that row may still add a
  // few more colours.
  for (int y = 0; y < h && static_cast<int>(colours.size()) < kPictureColours; y += kSampleStep)
    for (int x = 0; x < w; x += kSampleStep) colours.insert(XGetPixel(image, x, y));
  XDestroyImage(image);
  return static_cast<int>(colours.size()) >= kPictureColours;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  // first-picture takes exactly two more arguments and grab takes one; anything else prints usage
  // and exits with status 2.
  if (!((mode == "first-picture" && argc == 4) || (mode == "grab" && argc == 3))) {
    std::fprintf(stderr,
                 "usage: flumox-screen-probe first-picture START_NS TIMEOUT_S   (seconds from START_NS)\n"
                 "       flumox-screen-probe grab FILE.ppm\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, root, &attributes);
  const int w = attributes.width, h = attributes.height;
  if (mode == "first-picture") {
    const int64_t start = std::strtoll(argv[2], nullptr, 10);
    // The timeout runs from the moment the probe starts. The printed time is measured from
    // START_NS.
    const int64_t until = NowNs() + static_cast<int64_t>(std::strtod(argv[3], nullptr) * 1e9);
    while (NowNs() < until) {
      if (ShowsAPicture(display, root, w, h)) {
        // Three decimals of seconds, e.g. a start of 1000000000 and a now of 3500000000 print
        // 2.500.
        std::printf("%.3f\n", static_cast<double>(NowNs() - start) / 1e9);
        return 0;
      }
      // The screen is grabbed again every 5 ms until the deadline passes.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // "?" and status 1 mean no picture appeared before the timeout.
    std::printf("?\n");
    return 1;
  }
  XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
  FILE* out = std::fopen(argv[2], "wb");
  if (image == nullptr || out == nullptr) return 1;
  // Binary PPM header, then 3 bytes per pixel row by row, top to bottom.
  std::fprintf(out, "P6\n%d %d\n255\n", w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      // The fixed shifts of 16, 8 and 0 fit masks of 0xFF0000, 0x00FF00 and 0x0000FF; with those
      // masks, p = 0x336699 writes the bytes 0x33, 0x66, 0x99.
      const unsigned char rgb[3] = {static_cast<unsigned char>((p & image->red_mask) >> 16),
                                    static_cast<unsigned char>((p & image->green_mask) >> 8),
                                    static_cast<unsigned char>(p & image->blue_mask)};
      std::fwrite(rgb, 1, 3, out);
    }
  std::fclose(out);
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
