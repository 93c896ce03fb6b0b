// SPDX-License-Identifier: GPL-3.0-or-later
// The headless machine: a virtual clock, scripted window events and recorded sound calls.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace flumox {

// Counts in microseconds; sleeping jumps the clock. Before each jump the idle hook runs,
// which is where a script feeds the game its next events.
class VirtualClock : public Clock {
 public:
  int64_t Counter() override { return now_; }
  int64_t Frequency() override { return kFrequency; }
  int32_t TickCount() override { return static_cast<int32_t>(kBootTicks + now_ / 1000); }
  std::time_t WallTime() override { return kEpoch + static_cast<std::time_t>(now_ / kFrequency); }
  void SleepUntil(int64_t target) override;
  bool FixedStep() const override { return true; }
  void Advance(int64_t counts) { now_ += counts; }

  std::function<void()> onIdle;

  static constexpr int64_t kFrequency = 1'000'000;
  static constexpr int64_t kBootTicks = 1'000'000;    // a machine that has been up a while
  static constexpr std::time_t kEpoch = 1'798'761'600;  // a fixed date, so runs repeat

 private:
  int64_t now_ = 0;
};

class HeadlessWindow : public Window {
 public:
  bool Open(std::string_view title, bool windowed) override;
  void SetCaption(std::string_view title) override { caption = title; }
  void Show() override { shown = true; }
  bool IsMinimized() override { return minimized; }
  bool IsWindowed() override { return windowed_; }
  bool SetWindowed(bool windowed) override {
    windowed_ = windowed;
    return true;
  }
  void CenterOnScreen() override {}
  WindowSizes Sizes() override { return {kScreenWidth, kScreenHeight, kScreenWidth, kScreenHeight}; }
  bool PollEvent(Event& event) override;
  void WarpPointer(int32_t x, int32_t y) override;
  void ShowCursor(bool show) override { cursorShown = show; }
  void ShowMessage(std::string_view title, std::string_view text) override;
  void Beep() override { ++beeps; }
  InstanceLock AcquireInstanceLock(const std::string&, std::string&) override { return InstanceLock::ilHeld; }

  void Push(const Event& event) { queue.push_back(event); }

  std::deque<Event> queue;
  std::string caption;
  std::vector<std::string> messages;  // start-up message boxes, title + ": " + text
  bool shown = false;
  bool minimized = false;
  bool openSucceeds = true;  // false plays a machine with no display
  bool cursorShown = true;
  int32_t beeps = 0;
  int32_t pointerX = 0, pointerY = 0;

 private:
  bool windowed_ = true;
};

// Remembers every call so tests and the runner's dump can see what was played. With a clock,
// a sound that does not loop ends once its length has passed on that clock, as a real one
// would; a file whose length cannot be read plays until it is stopped.
class RecordingSoundDevice : public SoundDevice {
 public:
  explicit RecordingSoundDevice(Clock* clock = nullptr) : clock_(clock) {}

  enum class Call : uint8_t { Play, Stop, Volume };
  struct Record {
    Call call;
    int32_t slot;
    int32_t value;  // loop flag for Play, attenuation for Volume
    bool operator==(const Record&) const = default;
  };

  bool Open() override { return open_ = openSucceeds; }
  void Close() override { open_ = false; }
  bool IsOpen() override { return open_; }
  bool Load(int32_t slot, const std::string& path) override;
  bool IsLoaded(int32_t slot) override;
  void Play(int32_t slot, bool loop) override;
  void Stop(int32_t slot) override;
  void SetVolume(int32_t slot, int32_t attenuation) override;
  bool IsPlaying(int32_t slot) override;
  std::string ErrorText() override { return error_; }

  std::vector<Record> calls;
  bool openSucceeds = true;

 private:
  Clock* clock_;
  bool open_ = false;
  bool loaded_[kSoundSlotCount + 1] = {};
  bool playing_[kSoundSlotCount + 1] = {};
  bool looping_[kSoundSlotCount + 1] = {};
  int64_t lengthUs_[kSoundSlotCount + 1] = {};  // 0: unknown
  int64_t endsAt_[kSoundSlotCount + 1] = {};    // clock counts
  std::string error_;
};

class HeadlessMouseDevice : public MouseDevice {
 public:
  bool Acquire() override { return acquired_ = acquireSucceeds; }
  void Release() override { acquired_ = false; }
  bool IsAcquired() override { return acquired_; }
  bool Read(MouseState& state) override;

  // Motion and buttons the next Read reports.
  MouseState pending;
  bool acquireSucceeds = true;

 private:
  bool acquired_ = false;
};

// SDL's software renderer drawing into a plain 640 x 480 surface: no video driver, no window,
// and the same rasterizer as the game's reference device, so screenshots show exactly what
// the game drew.
std::unique_ptr<RenderDevice> CreateSurfaceRenderDevice();

// The surface device's own check: each frame it brings up to date by the rectangles that
// changed is drawn again whole and compared pixel for pixel.
struct DrawingCheck {
  int64_t framesChecked = 0;
  int64_t framesDiffering = 0;
  std::string firstDifference;
  int64_t framesPresented = 0;  // frames that changed at all
  int64_t pixelsRedrawn = 0;
};
// False when the device is not the surface device.
bool CheckSurfaceDrawing(RenderDevice& device);
DrawingCheck SurfaceDrawingCheck(const RenderDevice& device);

// The headless machine drawing on the surface render device.
Platform CreateHeadlessPlatform();
// The same with another render device (tests that record the draw calls).
Platform CreateHeadlessPlatform(std::unique_ptr<RenderDevice> render);

}  // namespace flumox
