// The headless machine's behaviour: virtual time, queued events, recorded sound.
#include "platform/headless/headless_platform.h"

#include <filesystem>

#include "platform/sdl/sdl_render_device.h"

namespace flumox {

void VirtualClock::SleepUntil(int64_t target) {
  if (onIdle) onIdle();
  if (target > now_) now_ = target;
}

bool HeadlessWindow::Open(std::string_view title, bool windowed) {
  caption = title;
  windowed_ = windowed;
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
  Push(Event{.type = EventType::MouseMove, .x = x, .y = y});
}

void HeadlessWindow::ShowMessage(std::string_view title, std::string_view text) {
  messages.push_back(std::string(title) + ": " + std::string(text));
}

bool RecordingSoundDevice::Load(int32_t slot, const std::string& path) {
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
  return true;
}

bool RecordingSoundDevice::IsLoaded(int32_t slot) {
  return slot >= 1 && slot <= kSoundSlotCount && loaded_[slot];
}

void RecordingSoundDevice::Play(int32_t slot, bool loop) {
  if (!IsLoaded(slot)) return;
  playing_[slot] = true;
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

bool RecordingSoundDevice::IsPlaying(int32_t slot) { return IsLoaded(slot) && playing_[slot]; }

bool HeadlessMouseDevice::Read(MouseState& state) {
  if (!acquired_) return false;
  state = pending;
  pending.dx = pending.dy = pending.wheel = 0;
  return true;
}

Platform CreateHeadlessPlatform(std::unique_ptr<RenderDevice> render) {
  Platform p;
  p.clock = std::make_unique<VirtualClock>();
  p.window = std::make_unique<HeadlessWindow>();
  p.render = std::move(render);
  p.sound = std::make_unique<RecordingSoundDevice>();
  p.mouse = std::make_unique<HeadlessMouseDevice>();
  return p;
}

std::unique_ptr<RenderDevice> CreateSurfaceRenderDevice() { return std::make_unique<SdlRenderDevice>(nullptr); }

Platform CreateHeadlessPlatform() { return CreateHeadlessPlatform(CreateSurfaceRenderDevice()); }

}  // namespace flumox
