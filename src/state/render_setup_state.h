// SPDX-License-Identifier: GPL-3.0-or-later
// The render device's set-up as the game keeps it: adapter and mode tables, present parameters.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/render_device.h"
#include "platform/types.h"

namespace flumox {

// Vertex processing a format or mode is used with.
inline constexpr int32_t kBehaviorHardware = 64;
inline constexpr int32_t kBehaviorSoftware = 32;
// Device capability: hardware transform and lighting.
inline constexpr uint32_t kCapsHardwareTransform = 0x10000;
inline constexpr int32_t kDepthFormat16 = 80;
inline constexpr int32_t kSwapFlip = 2;

struct FormatRecord {
  int32_t Format = 0;
  int32_t Behavior = 0;
  bool FullScreenOK = false;
  bool WindowedOK = false;
};

struct ModeRecord {
  int32_t Width = 0, Height = 0, Format = 0;
  int32_t Behavior = 0;  // never filled
};

struct DeviceTypeRecord {
  int32_t ModeCount = 0;
  std::vector<ModeRecord> Modes;
  int32_t FormatCount = 0;
  std::vector<FormatRecord> Formats;
  int32_t CurrentMode = 0;
};

struct AdapterRecord {
  int32_t DeviceType = 0;
  uint32_t Caps = 0;
  std::array<DeviceTypeRecord, 3> DeviceTypes{};  // 1 hardware, 2 reference
  DisplayMode DesktopMode{};
  bool Windowed = false;
  bool Reference = false;
};

struct DeviceInfoRecord {
  uint32_t Caps = 0;
  int32_t DeviceType = 0;
  int32_t Behavior = 0;
};

struct PresentParamsRecord {
  int32_t BackBufferWidth = 0, BackBufferHeight = 0, BackBufferFormat = 0;
  int32_t BackBufferCount = 0;
  int32_t SwapEffect = 0;
  bool Windowed = false;
  bool EnableAutoDepthStencil = false;
  int32_t AutoDepthStencilFormat = 0;
};

struct RenderSetup {
  bool objectsCreated = false;
  std::vector<AdapterRecord> Adapters;
  int32_t AdapterCount = 0;
  int32_t AdapterIndex = 0;
  int32_t Mode32Index = -1;
  int32_t Mode16Index = -1;
  DeviceInfoRecord DeviceInfo;
  PresentParamsRecord PresentParams;
  Rect SavedWindowRect{};
  int32_t DisplayFormat = 0;
};

}  // namespace flumox
