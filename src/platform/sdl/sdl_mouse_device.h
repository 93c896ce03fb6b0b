// SPDX-License-Identifier: GPL-3.0-or-later
// The full-screen mouse on SDL: the system pointer, hidden and held in the window.
#pragma once

#include <memory>

#include "platform/mouse_device.h"
#include "platform/sdl/sdl_video.h"

namespace flumox {

class SdlMouseDevice final : public MouseDevice {
 public:
  explicit SdlMouseDevice(std::shared_ptr<SdlVideo> video);
  ~SdlMouseDevice() override;

  bool Acquire() override;
  void Release() override;
  bool IsAcquired() override;
  bool Read(MouseState& state) override;

 private:
  std::shared_ptr<SdlVideo> video_;
  bool acquired_ = false;
};

}  // namespace flumox
