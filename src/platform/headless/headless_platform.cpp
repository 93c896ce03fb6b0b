// SPDX-License-Identifier: GPL-3.0-or-later
// The headless machine's behaviour: virtual time, queued events, recorded sound.
#include "platform/headless/headless_platform.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/sdl/sdl_render_device.h"

namespace flumox {
namespace {

// Reads `count` bytes as an unsigned little-endian value by shifting in the last byte first: the
// bytes 0x10 0x27 0x00 0x00 give 0x2710, which is 10000.
uint32_t LittleEndian(const char* bytes, int count) {
  uint32_t v = 0;
  for (int i = count - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[i]);
  return v;
}

// The play length of a RIFF WAVE file in microseconds, from its byte rate and data size; 0
// when the file is not one.
int64_t WaveLengthUs(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<char, 12> riff{};
  // Only the four-character ids are tested: "RIFF" at offset 0 and "WAVE" at offset 8. The RIFF
  // size at offset 4 is skipped.
  if (!in.read(riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
      std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
    return 0;
  uint32_t byteRate = 0;
  // Each chunk starts with an 8-byte header: a four-character id, then a little-endian size. A
  // failed read at the end of the file ends the loop with 0.
  for (std::array<char, 8> chunk{}; in.read(chunk.data(), chunk.size());) {
    const uint32_t size = LittleEndian(chunk.data() + 4, 4);
    if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
      std::array<char, 16> fmt{};
      // A fmt chunk shorter than 16 bytes gives 0. The byte rate sits at offset 8 within the
      // chunk.
      if (size < fmt.size() || !in.read(fmt.data(), fmt.size())) return 0;
      byteRate = LittleEndian(fmt.data() + 8, 4);
      // Skips the rest of the fmt chunk, plus one padding byte when its size is odd.
      in.seekg(static_cast<std::streamoff>(size - fmt.size() + size % 2), std::ios::cur);
    } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
      // A data chunk seen before any fmt chunk gives 0, which means unknown length. For example,
      // 88200 data bytes at 176400 bytes per second give 500000 µs. The 64-bit product keeps size
      // × 1e6 from overflowing.
      return byteRate == 0 ? 0 : static_cast<int64_t>(size) * 1'000'000 / byteRate;
    } else {
      in.seekg(static_cast<std::streamoff>(size) + size % 2, std::ios::cur);  // chunks are padded to an even size
    }
  }
  return 0;
}

}  // namespace

void VirtualClock::SleepUntil(int64_t target) {
  // The hook runs before the jump, so a script sees the time at which the game went to sleep. A
  // target at or before now leaves the clock alone, so time never runs backwards.
  if (onIdle) onIdle();
  if (target > now_) now_ = target;
}

bool HeadlessWindow::Open(std::string_view title, bool windowed) {
  caption = title;
  windowed_ = windowed;
  // Title and mode are kept whatever the outcome, so a failing open still shows the caption asked
  // for.
  return openSucceeds;
}

bool HeadlessWindow::PollEvent(Event& event) {
  if (queue.empty()) return false;
  event = queue.front();
  queue.pop_front();
  return true;
}

void HeadlessWindow::WarpPointer(int32_t x, int32_t y) {
  pointerX = x;
  pointerY = y;
  // The move also arrives as a queued MouseMove, behind any events already waiting.
  Push(Event{.type = EventType::MouseMove, .x = x, .y = y});
}

void HeadlessWindow::ShowMessage(std::string_view title, std::string_view text) {
  messages.push_back(std::string(title) + ": " + std::string(text));
}

bool RecordingSoundDevice::Load(int32_t slot, const std::string& path) {
  // Slots are numbered 1 to kSoundSlotCount, and index 0 of each array goes unused. A slot out of
  // range only sets the error text.
  if (slot < 1 || slot > kSoundSlotCount) {
    error_ = "slot out of range";
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error_ = "File not found: " + path;
    loaded_[slot] = false;
    return false;
  }
  loaded_[slot] = true;
  // Any existing file loads. A file that is not a WAVE gets length 0, so only Stop ends it.
  lengthUs_[slot] = WaveLengthUs(path);
  return true;
}

bool RecordingSoundDevice::IsLoaded(int32_t slot) {
  return slot >= 1 && slot <= kSoundSlotCount && loaded_[slot];
}

void RecordingSoundDevice::Play(int32_t slot, bool loop) {
  if (!IsLoaded(slot)) return;
  playing_[slot] = true;
  looping_[slot] = loop;
  // The length is turned into clock counts. At 1e6 counts per second, 500000 µs played at counter
  // 2000000 ends at 2500000.
  if (clock_ != nullptr) endsAt_[slot] = clock_->Counter() + lengthUs_[slot] * clock_->Frequency() / 1'000'000;
  calls.push_back({Call::Play, slot, loop ? 1 : 0});
}

void RecordingSoundDevice::Stop(int32_t slot) {
  if (!IsLoaded(slot)) return;
  playing_[slot] = false;
  calls.push_back({Call::Stop, slot, 0});
}

void RecordingSoundDevice::SetVolume(int32_t slot, int32_t attenuation) {
  if (!IsLoaded(slot)) return;
  calls.push_back({Call::Volume, slot, attenuation});
}

bool RecordingSoundDevice::IsPlaying(int32_t slot) {
  if (!IsLoaded(slot) || !playing_[slot]) return false;
  // The end is noticed lazily, on the first query at or after endsAt_.
  if (clock_ != nullptr && !looping_[slot] && lengthUs_[slot] > 0 && clock_->Counter() >= endsAt_[slot])
    playing_[slot] = false;
  return playing_[slot];
}

bool HeadlessMouseDevice::Read(MouseState& state) {
  if (!acquired_) return false;
  state = pending;
  // Motion is reported once and then zeroed, while buttons stay as set, so a held button reads as
  // down on every Read.
  pending.dx = pending.dy = pending.wheel = 0;
  return true;
}

Platform CreateHeadlessPlatform(std::unique_ptr<RenderDevice> render) {
  Platform p;
  p.clock = std::make_unique<VirtualClock>();
  p.window = std::make_unique<HeadlessWindow>();
  p.render = std::move(render);
  // The sound device keeps a raw pointer to this Platform's clock. The clock is declared before
  // sound, so it is destroyed after it.
  p.sound = std::make_unique<RecordingSoundDevice>(p.clock.get());
  p.mouse = std::make_unique<HeadlessMouseDevice>();
  return p;
}

std::unique_ptr<RenderDevice> CreateSurfaceRenderDevice() { return std::make_unique<SdlRenderDevice>(nullptr); }

std::unique_ptr<RenderDevice> CreateScaledSurfaceRenderDevice(double scale) {
  return std::make_unique<SdlRenderDevice>(nullptr, scale);
}

bool CheckSurfaceDrawing(RenderDevice& device) {
  auto* surface = dynamic_cast<SdlRenderDevice*>(&device);
  // Any other device type is left untouched.
  if (surface == nullptr) return false;
  surface->CheckDrawing(true);
  return true;
}

DrawingCheck SurfaceDrawingCheck(const RenderDevice& device) {
  const auto* surface = dynamic_cast<const SdlRenderDevice*>(&device);
  // Other devices get all-zero counts.
  if (surface == nullptr) return {};
  return DrawingCheck{surface->FramesChecked(), surface->FramesDiffering(), surface->FirstDifference(),
                      surface->FramesPresented(), surface->PixelsRedrawn()};
}

Platform CreateHeadlessPlatform() { return CreateHeadlessPlatform(CreateSurfaceRenderDevice()); }

}  // namespace flumox
