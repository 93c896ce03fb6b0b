// SPDX-License-Identifier: GPL-3.0-or-later
// Adapter enumeration and device creation, logged step by step: the log is the only way to
// see why a machine could not start the game.
#include "gfx/render_setup.h"

#include <string>

#include "core/guard.h"
#include "state/game.h"

namespace flumox {
namespace {

// Modes smaller than this in either dimension are left out of the mode lists. BuildAdapterList
// also picks its default modes only among those exactly this size.
constexpr int32_t kMinWidth = 640;
constexpr int32_t kMinHeight = 480;

void Log(Game& game, const std::string& line) { WriteToLog(game.log, line); }

// The one RenderSetup that every function here reads and writes. D3DUtil_Cleanup resets it to
// defaults.
RenderSetup& Setup(Game& game) { return game.renderSetup; }

// Behaviour for a format, or -1 when the device type cannot show it at all.
int32_t CheckFormat(Game& game, int32_t adapter, int32_t deviceType, int32_t format, bool& fullScreenOK,
                    bool& windowedOK) {
  RenderDevice& device = *game.platform.render;
  // The last argument is the windowed flag: false checks full-screen use, true checks windowed
  // use.
  fullScreenOK = device.CheckFormat(adapter, deviceType, format, false);
  windowedOK = device.CheckFormat(adapter, deviceType, format, true);
  if (!fullScreenOK && !windowedOK) return -1;
  RenderSetup& s = Setup(game);
  // The accelerated renderer stands for hardware transform and lighting.
  const uint32_t caps = (deviceType == kDeviceHardware ? kCapsHardwareTransform : 0) | device.TextureCaps();
  // Each call overwrites both records. After enumeration they therefore hold the caps of whichever
  // format was checked last.
  s.DeviceInfo.Caps = caps;
  s.Adapters[adapter].Caps = caps;
  // For example, a hardware device always gets kBehaviorHardware. The reference device gets it
  // only if TextureCaps itself reports the hardware-transform bit.
  return (caps & kCapsHardwareTransform) ? kBehaviorHardware : kBehaviorSoftware;
}

void BuildFormatList(Game& game, int32_t adapter, int32_t deviceType) {
  // The list is rebuilt from nothing. Several modes often share a format, but FindFormat finds it
  // already listed, so each format is checked and stored once. FormatCount stays equal to
  // Formats.size().
  DeviceTypeRecord& t = Setup(game).Adapters[adapter].DeviceTypes[deviceType];
  t.FormatCount = 0;
  t.Formats.clear();
  for (const DisplayMode& m : game.platform.render->EnumerateModes(adapter)) {
    // A listed format always has a behaviour other than -1, because formats that return -1 are
    // skipped below. So -1 here means not yet listed.
    if (FindFormat(Setup(game), adapter, deviceType, m.format) != -1) continue;
    bool full = false, windowed = false;
    const int32_t behavior = CheckFormat(game, adapter, deviceType, m.format, full, windowed);
    if (behavior == -1) continue;
    t.Formats.push_back({m.format, behavior, full, windowed});
    ++t.FormatCount;
  }
}

void BuildModeList(Game& game, int32_t adapter, int32_t deviceType) {
  // This depends on the format list of the same device type: a mode is kept only if its format is
  // listed. BuildAdapterList therefore builds both format lists before any mode list.
  AdapterRecord& a = Setup(game).Adapters[adapter];
  DeviceTypeRecord& t = a.DeviceTypes[deviceType];
  t.ModeCount = 0;
  t.Modes.clear();
  a.DesktopMode = game.platform.render->DesktopMode(adapter);
  for (const DisplayMode& m : game.platform.render->EnumerateModes(adapter)) {
    const ModeRecord mode{m.width, m.height, m.format};
    if (m.width < kMinWidth || m.height < kMinHeight) continue;
    // Modes equal in width, height and format, for example ones that differ only in refresh rate,
    // are kept once.
    if (FindMode(Setup(game), adapter, deviceType, mode) != -1) continue;
    if (FindFormat(Setup(game), adapter, deviceType, m.format) == -1) continue;
    t.Modes.push_back(mode);
    ++t.ModeCount;
  }
}

// Only marks objectsCreated; no device object is made here.
void CreateObjects(Game& game) { Setup(game).objectsCreated = true; }

// Creates the device; on failure tries the reference device once when allowed.
bool CreateWithFallback(Game& game, int32_t adapter, int32_t deviceType, bool windowed, bool allowReference,
                        const char* success, const char* referenceSuccess, bool announceSwitch) {
  RenderSetup& s = Setup(game);
  AdapterRecord& a = s.Adapters[adapter];
  RenderDevice& device = *game.platform.render;
  // The first attempt uses the device type the caller asked for.
  bool created = device.Create(deviceType, windowed);
  if (created) {
    Log(game, success);
    SetRenderStates(game);
  } else if (!windowed) {
    // Only a failed full-screen attempt beeps; a failed windowed attempt is silent here.
    game.platform.window->Beep();
  }
  if (!created) {
    if (!allowReference) return false;
    // Only a hardware failure falls back. If the reference device was asked for and fails, the
    // function returns false with no second attempt.
    if (deviceType == kDeviceHardware) {
      if (announceSwitch) Log(game, "No hardware support found. Switching to reference rasterizer.");
      // The switch is recorded before the retry. Even if the reference device also fails, the
      // adapter and DeviceInfo then say reference. Callers reset a.Reference from DeviceType only
      // after a success.
      a.DeviceType = kDeviceReference;
      if (windowed) a.Reference = true;
      s.DeviceInfo.DeviceType = kDeviceReference;
      created = device.Create(kDeviceReference, windowed);
      if (created) {
        Log(game, referenceSuccess);
        SetRenderStates(game);
      }
    }
  }
  return created;
}

}  // namespace

// Formats counted as 32-bit here include the 24-bit R8G8B8.
bool Is32BitFormat(int32_t f) { return f == kFormatR8G8B8 || f == kFormatA8R8G8B8 || f == kFormatX8R8G8B8; }
bool Is16BitFormat(int32_t f) {
  return f == kFormatR5G6B5 || f == kFormatX1R5G5B5 || f == kFormatA1R5G5B5 || f == kFormatA8R3G3B2 ||
         f == kFormatX4R4G4B4;
}

int32_t FindFormat(const RenderSetup& setup, int32_t adapter, int32_t deviceType, int32_t format) {
  // Returns the stored behaviour rather than a position. Callers use it both as a membership test
  // (-1 when absent) and as the behaviour value itself.
  for (const FormatRecord& f : setup.Adapters[adapter].DeviceTypes[deviceType].Formats)
    if (f.Format == format) return f.Behavior;
  return -1;
}

// Unlike FindFormat, this returns the mode's position in Modes, which InitFullScreen and
// CurrentMode use as an index.
int32_t FindMode(const RenderSetup& setup, int32_t adapter, int32_t deviceType, const ModeRecord& mode) {
  const auto& modes = setup.Adapters[adapter].DeviceTypes[deviceType].Modes;
  for (size_t i = 0; i < modes.size(); ++i)
    if (modes[i].Width == mode.Width && modes[i].Height == mode.Height && modes[i].Format == mode.Format)
      return static_cast<int32_t>(i);
  return -1;
}

bool BuildAdapterList(Game& game) {
  bool ok = false;
  // ok turns true only if every step got through. A Raise, for example when no adapter is found,
  // is caught by Guard, and the function returns false.
  Guard(game.log, "BuildAdapterList", [&] {
    RenderSetup& s = Setup(game);
    s.Adapters.clear();
    CreateObjects(game);
    s.AdapterCount = game.platform.render->AdapterCount();
    if (s.AdapterCount <= 0) Raise(kErrInvalidCall, "No display adapter");
    s.Adapters.resize(static_cast<size_t>(s.AdapterCount));
    for (int32_t a = 0; a < s.AdapterCount; ++a) {
      BuildFormatList(game, a, kDeviceHardware);
      BuildFormatList(game, a, kDeviceReference);
      BuildModeList(game, a, kDeviceHardware);
      BuildModeList(game, a, kDeviceReference);
    }
    // Only adapter 0's desktop mode is logged, even when more adapters were enumerated.
    const DisplayMode& d = s.Adapters[0].DesktopMode;
    Log(game, "DEVICE CAPABILITIES ===================");
    Log(game, "Desktop Mode:");
    Log(game, "  Format = " + std::to_string(d.format));
    Log(game, "  Width = " + std::to_string(d.width));
    Log(game, "  Height = " + std::to_string(d.height));
    Log(game, "  Refresh = " + std::to_string(d.refreshRate));
    Log(game, " ");
    Log(game, "Screen Size Modes:");
    // Both indices are reset, then overwritten by each matching mode. Each one ends as the last
    // 640 x 480 mode of its depth in adapter 0's hardware list. For example, R5G6B5 at position 3
    // and X8R8G8B8 at 5 give Mode16Index 3 and Mode32Index 5.
    s.Mode32Index = s.Mode16Index = -1;
    const auto& modes = s.Adapters[0].DeviceTypes[kDeviceHardware].Modes;
    for (size_t i = 0; i < modes.size(); ++i) {
      const ModeRecord& m = modes[i];
      if (m.Width != kMinWidth || m.Height != kMinHeight) continue;
      Log(game, "  ModeIndex= " + std::to_string(i));
      Log(game, "  Format = " + std::to_string(m.Format));
      if (Is32BitFormat(m.Format)) s.Mode32Index = static_cast<int32_t>(i);
      if (Is16BitFormat(m.Format)) s.Mode16Index = static_cast<int32_t>(i);
      Log(game, "  Vertex Behaviour = " + std::to_string(m.Behavior));
    }
    Log(game, "=======================================");
    ok = true;
  });
  return ok;
}

bool InitWindowed(Game& game, int32_t adapter, int32_t deviceType, bool allowReference) {
  bool ok = false;
  Guard(game.log, "InitWindowed", [&] {
    RenderSetup& s = Setup(game);
    Log(game, "In InitWindowed");
    s.AdapterIndex = adapter;
    PresentParamsRecord& pp = s.PresentParams;
    pp.BackBufferCount = 1;
    pp.EnableAutoDepthStencil = true;
    pp.AutoDepthStencilFormat = kDepthFormat16;
    const DisplayMode mode = game.platform.render->DesktopMode(adapter);
    // The behaviour comes from the desktop format's entry in the format list. If that format is
    // unlisted (-1) or its entry holds 0, the next line falls back to software.
    s.DeviceInfo.Behavior = FindFormat(s, adapter, deviceType, mode.format);
    if (s.DeviceInfo.Behavior <= 0) s.DeviceInfo.Behavior = kBehaviorSoftware;
    Log(game, "Format = " + std::to_string(mode.format));
    pp.BackBufferFormat = mode.format;
    pp.BackBufferWidth = pp.BackBufferHeight = 0;
    pp.Windowed = true;
    pp.SwapEffect = kSwapFlip;
    AdapterRecord& a = s.Adapters[adapter];
    a.Windowed = true;
    a.DeviceType = deviceType;
    s.DeviceInfo.DeviceType = deviceType;
    // Unlike the full-screen path, a switch to the reference device is not announced in the log
    // here.
    if (!CreateWithFallback(game, adapter, deviceType, true, allowReference, "Sucessfully created device!",
                            "Sucessfully created device! (REF)", false)) {
      Log(game, "Could not initialize Windowed in any mode");
      // This return leaves only the Guard lambda, so ok stays false.
      return;
    }
    s.DeviceInfo.Caps = a.Caps;
    a.Reference = a.DeviceType == kDeviceReference;
    ok = true;
  });
  return ok;
}

bool InitFullScreen(Game& game, int32_t adapter, int32_t modeIndex, int32_t deviceType, bool allowReference) {
  bool ok = false;
  Guard(game.log, "InitFullScreen", [&] {
    RenderSetup& s = Setup(game);
    Log(game, "In InitFullScreen");
    s.AdapterIndex = adapter;
    PresentParamsRecord& pp = s.PresentParams;
    // The window rectangle is saved only when leaving a windowed set-up, so a second full-screen
    // init keeps the saved rectangle.
    if (pp.Windowed) s.SavedWindowRect = Rect{0, 0, kScreenWidth, kScreenHeight};
    pp.BackBufferCount = 1;
    pp.EnableAutoDepthStencil = true;
    pp.AutoDepthStencilFormat = kDepthFormat16;
    AdapterRecord& a = s.Adapters[adapter];
    DeviceTypeRecord& t = a.DeviceTypes[deviceType];
    // An out-of-range index throws. Guard catches it and logs it, and the function returns false
    // before any device is created.
    if (modeIndex < 0 || modeIndex >= static_cast<int32_t>(t.Modes.size())) Raise(kErrSubscript);
    const ModeRecord& mode = t.Modes[static_cast<size_t>(modeIndex)];
    pp.BackBufferWidth = mode.Width;
    pp.BackBufferHeight = mode.Height;
    s.DeviceInfo.Behavior = mode.Behavior == 0 ? kBehaviorSoftware : mode.Behavior;
    Log(game, "Format = " + std::to_string(mode.Format));
    pp.BackBufferFormat = mode.Format;
    pp.SwapEffect = kSwapFlip;
    pp.Windowed = false;
    // The chosen index is recorded so that ResetFullScreen can pick the same mode again later.
    t.CurrentMode = modeIndex;
    a.Windowed = false;
    a.DeviceType = deviceType;
    s.DeviceInfo.DeviceType = deviceType;
    if (!CreateWithFallback(game, adapter, deviceType, false, allowReference, "Sucessfully create device!",
                            "Sucessfully create device! (REF)", true)) {
      Log(game, "Could not Initialize FullScreen in any Mode");
      return;
    }
    s.DeviceInfo.Caps = a.Caps;
    a.Reference = a.DeviceType == kDeviceReference;
    ok = true;
  });
  return ok;
}

bool D3DUtil_Init(Game& game, int32_t adapter, int32_t deviceType) {
  bool ok = false;
  Guard(game.log, "D3DUtil_Init", [&] {
    RenderSetup& s = Setup(game);
    // The loop runs at most twice. A failed windowed start switches to full screen, and the
    // full-screen branch always returns on the next pass.
    for (;;) {
      Log(game, "In D3DUtil_Init");
      CreateObjects(game);
      Log(game, "Building Adapter List");
      if (!BuildAdapterList(game)) return;
      if (!game.app.WindowedMode) {
        if (s.Mode32Index >= 0) {
          // A 32-bit 640 x 480 mode is preferred, then a 16-bit one. With neither, ok stays false.
          ok = InitFullScreen(game, adapter, s.Mode32Index, deviceType, true);
        } else if (s.Mode16Index >= 0) {
          ok = InitFullScreen(game, adapter, s.Mode16Index, deviceType, true);
        } else {
          Log(game, "There was no valid 16 or 32 Bit Mode Index");
        }
        return;
      }
      if (!InitWindowed(game, adapter, deviceType, true)) {
        // Windowed is given up for good and full screen tried.
        game.stores.GameData.SaveSetting(kOptionsSection, "Windowed", Value::Boolean(false));
        game.app.WindowedMode = false;
        continue;
      }
      DeviceTypeRecord& hw = s.Adapters[static_cast<size_t>(adapter)].DeviceTypes[kDeviceHardware];
      // A windowed start still records a full-screen mode for the hardware device, so that a later
      // ResetFullScreen has a mode to use.
      if (s.Mode32Index >= 0) {
        hw.CurrentMode = s.Mode32Index;
      } else if (s.Mode16Index >= 0) {
        hw.CurrentMode = s.Mode16Index;
      }
      ok = true;
      return;
    }
  });
  return ok;
}

void SetRenderStates(Game& game) {
  // Blending with source alpha over inverse source alpha is the device's own way of drawing;
  // nothing else needs setting on it.
  Guard(game.log, "SetRenderStates", [&] { Log(game, "In SetRenderStates"); });
}

bool ResetDevice(Game& game) {
  Guard(game.log, "ResetDevice", [&] {
    Log(game, "In ResetDevice");
    // The result of Reset is not checked here.
    game.platform.render->Reset(Setup(game).PresentParams.Windowed);
    SetRenderStates(game);
    if (!game.app.WindowedMode) {
      // ReacquireMouse is set exactly when acquiring the mouse fails; windowed mode leaves it
      // untouched.
      game.app.ReacquireMouse = !game.platform.mouse->Acquire();
    }
  });
  // A failed reset shows again as a device needing one on the next frame.
  return true;
}

bool ResetFullScreen(Game& game) {
  bool ok = false;
  Guard(game.log, "ResetFullScreen", [&] {
    RenderSetup& s = Setup(game);
    Log(game, "In Reset FullScreen");
    if (s.PresentParams.Windowed) s.SavedWindowRect = Rect{0, 0, kScreenWidth, kScreenHeight};
    s.PresentParams.Windowed = false;
    const AdapterRecord& a = s.Adapters.at(static_cast<size_t>(s.AdapterIndex));
    // A device type of 0 reads the mode table at index 1.
    const DeviceTypeRecord& t = a.DeviceTypes.at(static_cast<size_t>(a.DeviceType == 0 ? 1 : a.DeviceType));
    // The reference device never has a mode recorded; its first 640 x 480 mode serves.
    int32_t index = t.CurrentMode;
    // An out-of-range CurrentMode falls back to the first mode. An empty mode list leaves the
    // previous back-buffer size and format in place.
    if (index < 0 || index >= static_cast<int32_t>(t.Modes.size())) index = 0;
    if (!t.Modes.empty()) {
      const ModeRecord& m = t.Modes[static_cast<size_t>(index)];
      s.PresentParams.BackBufferWidth = m.Width;
      s.PresentParams.BackBufferHeight = m.Height;
      s.PresentParams.BackBufferFormat = m.Format;
    }
    // A failed reset throws inside Guard, so ok stays false and the beep below sounds.
    if (!game.platform.render->Reset(false)) Raise(kErrInvalidCall, game.platform.render->ErrorText());
    SetRenderStates(game);
    ok = true;
  });
  if (!ok) game.platform.window->Beep();
  return ok;
}

bool ResetWindowed(Game& game) {
  bool ok = false;
  Guard(game.log, "Reset Windowed", [&] {
    RenderSetup& s = Setup(game);
    const AdapterRecord& a = s.Adapters.at(static_cast<size_t>(s.AdapterIndex));
    Log(game, "Format = " + std::to_string(a.DesktopMode.format));
    // A fresh record is built, so only the depth-stencil settings carry over from before. It
    // replaces PresentParams only after the reset succeeds, so a failure keeps the old parameters.
    PresentParamsRecord pp;
    pp.Windowed = true;
    pp.BackBufferFormat = a.DesktopMode.format;
    pp.SwapEffect = kSwapFlip;
    pp.EnableAutoDepthStencil = s.PresentParams.EnableAutoDepthStencil;
    pp.AutoDepthStencilFormat = s.PresentParams.AutoDepthStencilFormat;
    if (!game.platform.render->Reset(true)) Raise(kErrInvalidCall, game.platform.render->ErrorText());
    s.PresentParams = pp;
    SetRenderStates(game);
    ok = true;
  });
  return ok;
}

void D3DUtil_Cleanup(Game& game) {
  RenderSetup& s = Setup(game);
  // The device is destroyed only if one exists. The state is then reset either way, so a later
  // D3DUtil_Init starts from empty tables.
  if (game.platform.render) game.platform.render->Destroy();
  s = RenderSetup{};
}

}  // namespace flumox
