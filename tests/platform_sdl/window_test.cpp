// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL window on the dummy video driver: event translation, device reset, mouse and lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_event_mapping.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_window.h"
#include "sdl_test_files.h"

namespace flumox {
namespace {

// Letters give the upper-case ASCII code even though SDLK_a is lower-case, digits their ASCII
// code, F1 to F12 give 112 to 123, arrows 37 to 40 and keypad digits 96 to 105; a key with no game
// code gives 0.
TEST(EventMappingTest, KeysGetTheGameCodes) {
  struct Case {
    SDL_Keycode sdl;
    int32_t game;
  } cases[] = {
      {SDLK_a, 65},      {SDLK_z, 90},      {SDLK_0, 48},          {SDLK_9, 57},      {SDLK_F1, 112},
      {SDLK_F4, kKeyF4}, {SDLK_F12, 123},   {SDLK_LEFT, 37},       {SDLK_UP, 38},     {SDLK_RIGHT, 39},
      {SDLK_DOWN, 40},   {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13},   {SDLK_ESCAPE, 27}, {SDLK_BACKSPACE, 8},
      {SDLK_SPACE, 32},  {SDLK_RSHIFT, 16}, {SDLK_LCTRL, 17},      {SDLK_RALT, 18},   {SDLK_KP_0, 96},
      {SDLK_KP_9, 105},  {SDLK_F13, 0},     {SDLK_APPLICATION, 0},
  };
  // The key name is streamed so a failing row names its key.
  for (const auto& c : cases) EXPECT_EQ(GameKeyCode(c.sdl), c.game) << SDL_GetKeyName(c.sdl);
}

// A two-byte sequence decodes to its code point, C3 A9 giving (0x03 << 6) | 0x29 = 0xE9;
// characters above 0xFF are skipped without ending the text, while a truncated sequence ends it.
TEST(EventMappingTest, TextBecomesLatin1AndBack) {
  struct Case {
    const char* utf8;
    std::vector<int32_t> codes;
  } cases[] = {
      {"Ab1", {65, 98, 49}},
      {"\xC3\xA9\xC3\xBF", {0xE9, 0xFF}},  // é ÿ: the top of Latin-1
      {"a\xE2\x82\xAC\x62", {97, 98}},     // € is beyond Latin-1
      {"\xF0\x9F\x98\x80", {}},            // four-byte sequences too
      {"x\xC3", {120}},                    // a cut-off sequence ends the text
  };
  for (const auto& c : cases) EXPECT_EQ(Latin1Codes(c.utf8), c.codes) << c.utf8;
  // The reverse direction turns the single byte 0xE9 into the two bytes C3 A9.
  EXPECT_EQ(Latin1ToUtf8("Caf\xE9"), "Caf\xC3\xA9");
}

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver is chosen when video starts, so the variable has to be set before Open.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(platform_.window->Open("Flumox", true));
    ASSERT_TRUE(platform_.render->Create(kDeviceReference, true)) << platform_.render->ErrorText();
    // Discards the events that opening the window and creating the renderer produced, so each test
    // sees only what it pushes.
    Drain();
  }

  // Polls until PollEvent returns false; SDL events the window translates to nothing never reach
  // the vector, so sizes count translated events only.
  std::vector<Event> Drain() {
    std::vector<Event> events;
    Event event;
    while (platform_.window->PollEvent(event)) events.push_back(event);
    return events;
  }

  static void PushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    // Zero-initialised so every field not set here, such as the timestamp and scancode, is 0.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }

  static void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }

  static void PushType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }

  // kAccept lets the platform open on drivers that show nothing, which the game's own platform
  // refuses.
  Platform platform_ = CreateSdlPlatform(VirtualDisplays::kAccept);
};

TEST_F(SdlWindowTest, TranslatesKeysTextAndButtons) {
  // Left Shift plus Right Ctrl is expected as shift 3, and q as 81.
  PushKey(SDL_KEYDOWN, SDLK_q, KMOD_LSHIFT | KMOD_RCTRL);
  PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
  PushKey(SDL_KEYUP, SDLK_BACKSPACE);
  PushKey(SDL_KEYDOWN, SDLK_F13);  // no game code: dropped
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // UTF-8 for é, € and !; € lies beyond Latin-1, so only two Char events come of it.
  std::strcpy(text.text.text, "\xC3\xA9\xE2\x82\xAC!");
  SDL_PushEvent(&text);
  // x 700 lies past the 640-pixel frame and is clamped to 639, y -5 to 0.
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 700, -5);  // in the letterbox
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 12, 34);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 12, 34);  // no game button: dropped

  struct Expected {
    EventType type;
    int32_t key, button, x, y, shift;
  } expected[] = {
      {EventType::KeyDown, 81, 0, 0, 0, 3},
      {EventType::KeyDown, kKeyBackspace, 0, 0, 0, 0},
      {EventType::Char, 8, 0, 0, 0, 0},  // as the classic message loop typed it
      {EventType::KeyUp, kKeyBackspace, 0, 0, 0, 0},
      {EventType::Char, 0xE9, 0, 0, 0, 0},
      {EventType::Char, '!', 0, 0, 0, 0},
      {EventType::MouseDown, 0, kRightButton, 639, 0, 0},
      {EventType::MouseUp, 0, kMiddleButton, 12, 34, 0},
  };
  // Events come out in push order; Backspace down yields a KeyDown followed by Char 8, with no
  // text event pushed for it.
  const std::vector<Event> events = Drain();
  ASSERT_EQ(events.size(), std::size(expected));
  for (size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    const Expected& x = expected[i];
    EXPECT_EQ(e.type, x.type) << i;
    EXPECT_EQ(e.key, x.key) << i;
    EXPECT_EQ(e.button, x.button) << i;
    EXPECT_EQ(e.x, x.x) << i;
    EXPECT_EQ(e.y, x.y) << i;
    if (e.type == EventType::KeyDown || e.type == EventType::KeyUp) {
      EXPECT_EQ(e.shift, x.shift) << i;
    }
  }
}

TEST_F(SdlWindowTest, TranslatesFocusMinimisingControllerButtonsAndAltEnter) {
  // HIDDEN is expected as Minimized and SHOWN as Restored, the same as MINIMIZED and RESTORED;
  // MOVED yields nothing, so seven window events give six.
  for (const Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN,
                           SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED,
                           SDL_WINDOWEVENT_MOVED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  // All six buttons the game uses, each to its own meaning, and one it does not use.
  for (const Uint8 button : {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                             SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                             SDL_CONTROLLER_BUTTON_X}) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    SDL_PushEvent(&e);
  }
  // A button release is expected to yield no event, as is button X, so the pad contributes six
  // events.
  SDL_Event up{};
  up.type = SDL_CONTROLLERBUTTONUP;
  up.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  SDL_PushEvent(&up);
  PushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);  // switches the window mode: types no Enter

  const std::vector<Event> events = Drain();
  const std::vector<std::pair<EventType, int32_t>> expected{
      {EventType::FocusLost, 0},    {EventType::Minimized, 0},       {EventType::Restored, 0},
      {EventType::Minimized, 0},    {EventType::Restored, 0},        {EventType::FocusGained, 0},
      {EventType::PadButton, kPadUp}, {EventType::PadButton, kPadDown}, {EventType::PadButton, kPadLeft},
      {EventType::PadButton, kPadRight}, {EventType::PadButton, kPadA}, {EventType::PadButton, kPadB},
      {EventType::KeyDown, 0},
  };
  // Six window events, six pad buttons and one key make thirteen.
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].type, expected[i].first) << i;
    if (events[i].type == EventType::PadButton) {
      EXPECT_EQ(events[i].button, expected[i].second) << i;
    }
  }
  // Alt+Enter still arrives as a KeyDown for Enter carrying kModAlt, with no Char after it.
  EXPECT_EQ(events.back().key, kKeyEnter);
  EXPECT_EQ(events.back().shift, kModAlt);
}

// A targets-reset event becomes DeviceReset and leaves the renderer at NeedsReset until Reset
// succeeds; SDL_QUIT becomes Close.
TEST_F(SdlWindowTest, RenderResetIsReportedUntilTheDeviceIsReset) {
  EXPECT_EQ(platform_.render->TestCooperativeLevel(), CooperativeLevel::Ok);
  PushType(SDL_RENDER_TARGETS_RESET);
  PushType(SDL_QUIT);
  const std::vector<Event> events = Drain();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, EventType::DeviceReset);
  EXPECT_EQ(events[1].type, EventType::Close);
  EXPECT_EQ(platform_.render->TestCooperativeLevel(), CooperativeLevel::NeedsReset);
  ASSERT_TRUE(platform_.render->Reset(true)) << platform_.render->ErrorText();
  EXPECT_EQ(platform_.render->TestCooperativeLevel(), CooperativeLevel::Ok);
}

TEST_F(SdlWindowTest, DisplayOffersTheGameModeAndSwitchesToFullScreen) {
  EXPECT_GE(platform_.render->AdapterCount(), 1);
  const DisplayMode desktop = platform_.render->DesktopMode(0);
  const auto modes = platform_.render->EnumerateModes(0);
  EXPECT_TRUE(std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& m) {
    return m.width == 640 && m.height == 480 && m.format == desktop.format;
  })) << "full screen is scaled, so 640 x 480 is always on offer";

  EXPECT_TRUE(platform_.window->IsWindowed());
  // Reset(false) goes full screen, and SetWindowed(true) returns to a window.
  ASSERT_TRUE(platform_.render->Reset(false)) << platform_.render->ErrorText();
  EXPECT_FALSE(platform_.window->IsWindowed());
  ASSERT_TRUE(platform_.window->SetWindowed(true));
  EXPECT_TRUE(platform_.window->IsWindowed());
}

// The window, renderer and mouse on one shared video state, as the game assembles them.
class SdlPointerTest : public SdlWindowTest {
 protected:
  // Only the absolute position is set and xrel and yrel stay 0, so the deltas the mouse reports
  // must come from successive positions.
  static void PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }

  // A failed Read is recorded as a test failure, yet the state is still returned.
  MouseState Read() {
    MouseState state;
    EXPECT_TRUE(platform_.mouse->Read(state));
    return state;
  }
};

TEST_F(SdlPointerTest, CapturedMouseFollowsAPointerThatIsPlacedAndTheWindowStaysQuiet) {
  ASSERT_TRUE(platform_.mouse->Acquire());
  EXPECT_TRUE(platform_.mouse->IsAcquired());
  PushMotion(300, 200);  // placed, as a tablet, a remote desktop or a synthetic move places it
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 200);
  EXPECT_TRUE(Drain().empty()) << "the window stays quiet while the mouse device holds the pointer";
  // The first read measures from the origin, giving (300, 200); the next from (300, 200) to (310,
  // 190) gives (10, -10), and a read with no motion gives 0.
  MouseState state = Read();
  EXPECT_EQ(state.dx, 300) << "read from the origin, where the game's new mouse starts";
  EXPECT_EQ(state.dy, 200);
  EXPECT_NE(state.buttons[0], 0);
  PushMotion(310, 190);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 310, 190);
  Drain();
  state = Read();
  EXPECT_EQ(state.dx, 10);
  EXPECT_EQ(state.dy, -10);
  EXPECT_EQ(state.buttons[0], 0);
  state = Read();
  EXPECT_EQ(state.dx, 0);
  EXPECT_EQ(state.dy, 0);

  platform_.window->WarpPointer(100, 100);  // the game places its pointer: no motion of the player's
  Drain();
  // A warp moves the reference point without a delta, so moving on to (104, 97) reads as (4, -3).
  state = Read();
  EXPECT_EQ(state.dx, 0);
  EXPECT_EQ(state.dy, 0);
  PushMotion(104, 97);
  Drain();
  state = Read();
  EXPECT_EQ(state.dx, 4);
  EXPECT_EQ(state.dy, -3);

  platform_.mouse->Release();
  EXPECT_FALSE(platform_.mouse->IsAcquired());
  EXPECT_FALSE(platform_.mouse->Read(state));
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
  // Once released, button events reach the window again as one MouseDown.
  EXPECT_EQ(Drain().size(), 1u);
}

// Both drivers are refused by the default platform, with the driver's name quoted in the error,
// and accepted under kAccept.
TEST(SdlVideoTest, TheGameRefusesDriversThatShowNothing) {
  for (const char* driver : {"dummy", "offscreen"}) {
    setenv("SDL_VIDEODRIVER", driver, 1);
    Platform game = CreateSdlPlatform();
    EXPECT_FALSE(game.window->Open("Flumox", true)) << driver;
    EXPECT_NE(game.window->ErrorText().find(std::string("'") + driver + "'"), std::string::npos)
        << game.window->ErrorText();
    Platform backendTests = CreateSdlPlatform(VirtualDisplays::kAccept);
    EXPECT_TRUE(backendTests.window->Open("Flumox", true)) << driver;
  }
}

// A press and release between two reads is reported as down on one read and up on the next, so the
// click is not lost.
TEST_F(SdlPointerTest, ATapBetweenTwoReadsIsAClick) {
  ASSERT_TRUE(platform_.mouse->Acquire());
  Read();
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 50);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 50, 50);  // held across reads
  Drain();
  MouseState state = Read();
  EXPECT_NE(state.buttons[0], 0) << "the tap shows as down once";
  EXPECT_NE(state.buttons[1], 0);
  state = Read();
  EXPECT_EQ(state.buttons[0], 0) << "and as up on the next read";
  EXPECT_NE(state.buttons[1], 0) << "a held button stays down";
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 50, 50);
  Drain();
  EXPECT_EQ(Read().buttons[1], 0);
}

TEST_F(SdlPointerTest, AWarpLandsOnTheLogicalPixelInAResizedWindow) {
  SDL_Window* window = nullptr;  // the only window there is
  // Window ids are scanned from 1 up to 63 to find the window the fixture opened.
  for (Uint32 id = 1; window == nullptr && id < 64; ++id) window = SDL_GetWindowFromID(id);
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 1280, 960);  // the frame is drawn twice as large
  Drain();
  platform_.window->WarpPointer(100, 50);
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  // At scale 2 logical pixel 100 covers window pixels 200 and 201, and 100 * 2 + 1 = 201; likewise
  // 50 * 2 + 1 = 101.
  EXPECT_EQ(x, 201);  // the middle of logical pixel 100
  EXPECT_EQ(y, 101);
}

// The lock is the data folder's: the runtime folder each copy was started with plays no part.
// The pointer on a window without a renderer to map it: points to the frame's pixels, with the
// frame letterboxed in the middle, whatever the density.
TEST(WindowPointTest, PointsMapToTheFrameAndBack) {
  struct Case {
    int windowW, windowH;
    SDL_Point window, frame;
  };
  // At 800 x 480 the height sets scale 1, leaving 80-pixel bars on each side, so x 80 is frame 0
  // and x 79 is -1; at 1280 x 960 (scale 2) 641 gives 320; at 960 x 720 (scale 1.5) 959 / 1.5 =
  // 639.3 gives 639.
  const Case cases[] = {
      {640, 480, {0, 0}, {0, 0}},
      {640, 480, {639, 479}, {639, 479}},
      {1280, 960, {1279, 959}, {639, 479}},   // a window twice the frame
      {1280, 960, {641, 3}, {320, 1}},
      {800, 480, {80, 0}, {0, 0}},            // bars left and right
      {800, 480, {79, 240}, {-1, 240}},       // in the bar: beyond the frame, clamped later
      {640, 600, {320, 60}, {320, 0}},        // bars above and below
      {960, 720, {959, 719}, {639, 479}},     // one and a half
  };
  for (const Case& c : cases) {
    const SDL_Point got = WindowPointToFrame(c.window, c.windowW, c.windowH);
    EXPECT_EQ(got.x, c.frame.x) << c.windowW << " x " << c.windowH << " at " << c.window.x;
    EXPECT_EQ(got.y, c.frame.y) << c.windowW << " x " << c.windowH << " at " << c.window.y;
  }
  // Back and forth lands on the same pixel of the frame, at sizes of every kind.
  for (const auto [w, h] : {std::pair{640, 480}, {1280, 960}, {1366, 768}, {1000, 700}, {1920, 1080}})
    for (int x = 0; x < 640; x += 7)
      for (int y = 0; y < 480; y += 13) {
        // Round trips are checked on every 7th column and 13th row, including scales that are not
        // whole numbers, such as 1366 x 768 (1.6).
        const SDL_Point back = WindowPointToFrame(FramePointToWindow(SDL_Point{x, y}, w, h), w, h);
        ASSERT_TRUE(back.x == x && back.y == y) << w << " x " << h << ": " << x << ", " << y;
      }
}

// All windows share one video object; the lock follows the data folder, whichever runtime folder
// is set.
TEST(InstanceLockTest, OneWindowAtATimeHoldsADataFolder) {
  testing::TempDir data, other, runtimeA, runtimeB;
  auto video = std::make_shared<SdlVideo>();
  std::string why;
  setenv("XDG_RUNTIME_DIR", (runtimeA / "").c_str(), 1);
  auto first = std::make_unique<SdlWindow>(video);
  EXPECT_EQ(first->AcquireInstanceLock((data / ""), why), InstanceLock::ilHeld);
  EXPECT_EQ(first->AcquireInstanceLock((data / ""), why), InstanceLock::ilHeld) << "asking again keeps it";

  const std::string rb = runtimeB / "";
  // The null entry stands for an unset XDG_RUNTIME_DIR; second and elsewhere are destroyed at the
  // end of each pass, so the next pass finds the other folder free again.
  for (const char* runtime : {rb.c_str(), static_cast<const char*>(nullptr)}) {
    if (runtime) setenv("XDG_RUNTIME_DIR", runtime, 1); else unsetenv("XDG_RUNTIME_DIR");
    SdlWindow second(video);
    EXPECT_EQ(second.AcquireInstanceLock((data / ""), why), InstanceLock::ilInUse) << (runtime ? runtime : "unset");
    SdlWindow elsewhere(video);
    EXPECT_EQ(elsewhere.AcquireInstanceLock((other / ""), why), InstanceLock::ilHeld) << "another folder is free";
  }
  // Destroying the first window gives up its lock, so a new window can take it.
  first.reset();
  SdlWindow second(video);
  EXPECT_EQ(second.AcquireInstanceLock((data / ""), why), InstanceLock::ilHeld) << "the lock goes with its window";

  // No lock at all is no licence to run unguarded.
  SdlWindow nowhere(video);
  // Cleared so the check below sees only text from this failure.
  why.clear();
  EXPECT_EQ(nowhere.AcquireInstanceLock((data / "no-such-folder"), why), InstanceLock::ilFailed);
  EXPECT_NE(why.find("no-such-folder"), std::string::npos) << why;
  // Unset so later tests don't see a directory that is deleted when these TempDirs go out of
  // scope.
  unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace flumox
