// SPDX-License-Identifier: GPL-3.0-or-later
// The full-screen mouse: relative motion and button states read once per frame.
#pragma once

#include <array>
#include <cstdint>

namespace flumox {

struct MouseState {
  int32_t dx = 0, dy = 0, wheel = 0;
  std::array<uint8_t, 4> buttons{};  // non-zero = down; 0 left, 1 right, 2 middle
};

class MouseDevice {
 public:
  virtual ~MouseDevice() = default;
  virtual bool Acquire() = 0;
  virtual void Release() = 0;
  virtual bool IsAcquired() = 0;
  // Motion since the last read and the buttons now; false when the device is not acquired.
  virtual bool Read(MouseState& state) = 0;
};

}  // namespace flumox
