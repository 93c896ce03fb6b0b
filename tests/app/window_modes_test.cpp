// SPDX-License-Identifier: GPL-3.0-or-later
// Switching between windowed and full-screen play: what is rebuilt, what is kept, what fails.
#include "app/window_modes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/startup.h"
#include "gfx/fixed_sprites.h"
#include "flow/game_reset.h"
#include "gfx/render_setup.h"
#include "support/board_probes.h"
#include "support/headless_game.h"
#include "support/recording_render_device.h"
#include "ui/mouse_input.h"
#include "ui/regions.h"
#include "ui/screen_options.h"
#include "ui/screens.h"

namespace flumox {
namespace {

// Fixture that builds a headless game over a recording render device, starts it windowed or full
// screen on the options screen, and answers every modal box with OK while keeping its text in
// `asked`. A subclass passes false to start full screen.
class WindowModesTest : public ::testing::Test {
 protected:
  // Members are set up in declaration order, so `device` exists before `h` takes ownership of it
  // through the unique_ptr, and `game` can only bind once `h` is built. `device` stays as a raw
  // alias so a test can still set `failReset`.
  explicit WindowModesTest(bool windowed = true)
      : device(new testing::RecordingRenderDevice), h(std::unique_ptr<RenderDevice>(device)), game(*h.game) {
    testing::LoadStandInSounds(h);
    InstallHooks(game);
    // No player waits on a box here. The hook records the text and returns OK at once, so an empty
    // `asked` means no box was shown.
    game.hooks.RunModalFrame = [this](Game& g) {
      asked.push_back(g.ui.box.MessageText);
      g.ui.box.MessageResult = kMsgResultOk;
    };
    game.stores.GameData.Init(h.dir / "Game.dat");
    game.log.LoggingEnabled = true;
    game.app.GameTitle = kGameTitle;
    game.app.WindowedMode = windowed;
    // Render setup comes first. The sprite, region and interface setup that follows runs on top of
    // it.
    EXPECT_TRUE(D3DUtil_Init(game, 0, kDeviceHardware));
    InitPanelSprites(game);
    InitCheckSprite(game);
    InitPointerSprites(game);
    BuildRegions(game);
    // Starting on the options screen lets tests check the options regions and the slider knobs
    // after a rebuild.
    SetActiveInterface(game, ifOptions);
  }

  // Reads a value back from the Options section of Game.dat as text, for example "True" or "False"
  // for Windowed.
  std::string Stored(const char* key) { return game.stores.GameData.GetSetting("Options", key); }

  // The last attenuation each slot was given since the last call.
  std::map<int32_t, int32_t> VolumesSet() {
    std::map<int32_t, int32_t> volumes;
    auto& calls = h.sound().calls;
    for (size_t i = seen; i < calls.size(); ++i)
      if (calls[i].call == RecordingSoundDevice::Call::Volume) volumes[calls[i].slot] = calls[i].value;
    seen = calls.size();
    return volumes;
  }

  std::string Log() {
    std::ifstream in(game.log.path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The cast lets tests queue motion on the headless mouse and choose whether acquiring it
  // succeeds.
  HeadlessMouseDevice& mouse() { return static_cast<HeadlessMouseDevice&>(*game.platform.mouse); }

  testing::RecordingRenderDevice* device;
  testing::HeadlessGame h;
  Game& game;
  std::vector<std::string> asked;
  // Index into the recorded sound calls where the next `VolumesSet` scan begins.
  size_t seen = 0;
};

TEST_F(WindowModesTest, BackAndForthKeepsTheVolumesTheBoxesAndTheGlow) {
  game.stores.GameData.SaveSetting("Options", "VolMusic", Value::Long(-2500));
  game.stores.GameData.SaveSetting("Options", "VolEffects", Value::Long(-4000));
  game.stores.GameData.SaveSetting("Options", "TileSet", Value::Integer(1));
  game.state.WarningGlowOn = true;
  game.res.WarningGlow.Active = true;
  // Drops the volume calls made during setup, so only the switch's calls are counted next.
  VolumesSet();

  SwitchWindowMode(game);
  EXPECT_FALSE(game.app.WindowedMode);
  EXPECT_EQ(Stored("Windowed"), "False");
  EXPECT_TRUE(game.ui.objMouse.has_value()) << "full screen reads the mouse device";
  EXPECT_TRUE(mouse().IsAcquired());
  EXPECT_TRUE(game.res.PointerSprite.Active) << "and draws its own pointer";
  const std::map<int32_t, int32_t> volumes = VolumesSet();
  EXPECT_EQ(volumes.at(kSlotMusicMenu), -2500);
  EXPECT_EQ(volumes.at(kSlotBeep), -4000);
  // The music knob must sit where `KnobLocation` places the stored -2500 on the rebuilt track
  // rectangle.
  EXPECT_EQ(game.res.SliderKnobs[1].LocationX, KnobLocation(game.ui.regions.OptionsRects[4], -2500, 32, 32).x);
  EXPECT_EQ(game.ui.regions.OptionsRects[7], (Rect{343, 321, 482, 344})) << "regions rebuilt";
  EXPECT_TRUE(game.res.WarningGlow.Active) << "the rebuilt glow takes back its visibility";
  EXPECT_EQ(game.app.TileSet, 1);

  // Motion from the device now moves the game's pointer.
  mouse().pending.dx = 300;
  mouse().pending.dy = 200;
  // In full screen the game moves its own pointer from device motion: a pending step of 300 by 200
  // puts it at x 300.
  PollMouse(game);
  EXPECT_EQ(game.res.PointerSprite.LocationX, 300);

  SwitchWindowMode(game);
  EXPECT_TRUE(game.app.WindowedMode);
  EXPECT_EQ(Stored("Windowed"), "True");
  EXPECT_FALSE(game.ui.objMouse.has_value());
  EXPECT_FALSE(mouse().IsAcquired());
  EXPECT_TRUE(h.window().cursorShown) << "windowed play shows the system cursor";
  // On the way back the stored music volume reaches the frantic music slot, not only the menu
  // music slot.
  EXPECT_EQ(VolumesSet().at(kSlotMusicFrantic), -2500);
  EXPECT_TRUE(game.res.WarningGlow.Active);
  EXPECT_EQ(game.screen.ActiveInterface, ifOptions);
  EXPECT_TRUE(asked.empty());

  const std::string log = Log();
  EXPECT_NE(log.find("====== Switching from Windowed To FullScreen ======="), std::string::npos);
  EXPECT_NE(log.find("====== Switching from FullScreen To Windowed ======="), std::string::npos);
  EXPECT_NE(log.find("lngClientWidth = 640"), std::string::npos);
  EXPECT_NE(log.find("frmmain.width = 9600"), std::string::npos) << log;
}

// The sprites hold nothing of the device: a switch and back leaves each as it was, the
// caption of the mode being played and a box's buttons among them.
TEST_F(WindowModesTest, SpritesKeepTheirLookAndPlaceAcrossASwitch) {
  // Each texture gets a distinct id (100, 101, …), so comparing `Texture()` shows which picture a
  // sprite holds. The panels are rebuilt so they pick up these ids.
  for (size_t i = 0; i < game.res.Textures.size(); ++i) game.res.Textures[i] = static_cast<TextureId>(100 + i);
  InitPanelSprites(game);
  game.app.GameMode = kModeArcade;
  game.app.Difficulty = 1;
  Game_Reset(game);
  ASSERT_EQ(game.res.MainOverlay.Texture(), game.res.Textures[kTextureArcadeOverlay]) << "TIME LEFT";
  cSprite& yes = game.res.MessageButtons[1];
  yes.LocationX = 288;
  yes.LocationY = 252;
  game.res.HighlightSprite.Active = true;
  game.res.HighlightSprite.Region_HighLight = 5;
  // A copy taken before the switches. Two switches go there and back, so every kept field should
  // match this copy.
  const Resources kept = game.res;

  for (int i = 0; i < 2; ++i) SwitchWindowMode(game);
  EXPECT_EQ(game.res.MainOverlay.Texture(), kept.MainOverlay.Texture()) << "the caption stays TIME LEFT";
  EXPECT_EQ(game.res.MessageButtons[1].LocationX, 288);
  EXPECT_EQ(game.res.MessageButtons[1].LocationY, 252);
  EXPECT_TRUE(game.res.HighlightSprite.Active);
  EXPECT_EQ(game.res.HighlightSprite.Region_HighLight, 5);
  EXPECT_EQ(game.res.MessageBoxPanel.LocationX, kept.MessageBoxPanel.LocationX);
}

// If the mouse cannot be acquired, the game ends and stores Windowed as "True" so the next start
// is windowed. It shows exactly one message.
TEST_F(WindowModesTest, AMouseThatCannotBeCapturedEndsTheProgramAndTheNextStartIsWindowed) {
  mouse().acquireSucceeds = false;
  SwitchWindowMode(game);
  EXPECT_TRUE(game.app.Ended);
  EXPECT_EQ(Stored("Windowed"), "True");
  ASSERT_EQ(h.window().messages.size(), 1u);
  EXPECT_NE(h.window().messages[0].find("There is a problem capturing the input device."), std::string::npos);
  EXPECT_NE(h.window().messages[0].find("You can restart the game in Windowed Mode."), std::string::npos);
}

class FullScreenStartTest : public WindowModesTest {
 protected:
  // A full-screen start acquires the mouse, so these tests begin with it held.
  FullScreenStartTest() : WindowModesTest(false) { InitMouse(game); }
};

TEST_F(FullScreenStartTest, AWindowedResetThatFailsTellsThePlayerAndStoresNothing) {
  // Stored as False beforehand, so the later check shows that the failed switch wrote nothing.
  game.stores.GameData.SaveSetting("Options", "Windowed", Value::Boolean(false));
  // The device's reset now fails. The game still goes windowed in memory, drops the mouse device,
  // reports the failure through a box and keeps running.
  device->failReset = true;
  SwitchWindowMode(game);
  EXPECT_EQ(asked, std::vector<std::string>{"Your video card will not support Flumox in 'Windowed' mode."});
  EXPECT_TRUE(game.app.WindowedMode);
  EXPECT_EQ(Stored("Windowed"), "False");
  EXPECT_FALSE(game.ui.objMouse.has_value()) << "the window's own pointer events take over";
  EXPECT_FALSE(game.app.Ended);
}

TEST_F(FullScreenStartTest, AFullScreenStartSwitchesToAWindowLikeAnyOther) {
  SwitchWindowMode(game);
  EXPECT_TRUE(game.app.WindowedMode);
  EXPECT_TRUE(game.renderSetup.PresentParams.Windowed);
  EXPECT_EQ(Stored("Windowed"), "True");
  EXPECT_FALSE(game.ui.objMouse.has_value());
  // The log shows that the window was resized on this switch as well.
  EXPECT_NE(Log().find("ResizeWindowedForm"), std::string::npos) << "the window is sized and centred";
}

}  // namespace
}  // namespace flumox
