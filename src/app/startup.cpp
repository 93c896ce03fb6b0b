// Start-up in its fixed order: instance, data files, options, log, window, devices, loading.
#include "app/startup.h"

#include <charconv>
#include <ctime>
#include <string>

#include "app/frame_clock.h"
#include "app/main_loop.h"
#include "audio/sound_slots.h"
#include "core/guard.h"
#include "flow/flow_hooks.h"
#include "flow/high_scores.h"
#include "flow/mode_clock.h"
#include "gfx/fixed_sprites.h"
#include "gfx/loading_steps.h"
#include "gfx/render_setup.h"
#include "scene/scene.h"
#include "state/game.h"
#include "ui/loading_screen.h"
#include "ui/mouse_input.h"
#include "ui/regions.h"
#include "ui/saved_game_offers.h"
#include "ui/screens.h"
#include "ui/ui_hooks.h"

namespace flumox {
namespace {

constexpr int16_t kDefaultMode = 0;
constexpr int16_t kDefaultDifficulty = 1;
constexpr int16_t kDefaultTileSet = 0;
constexpr int32_t kDefaultVolume = -1700;
constexpr int16_t kStartPauseButtonFrame = 4;
constexpr int16_t kStartCreditsButtonFrame = 5;
constexpr int16_t kStartResetButtonFrame = 6;
constexpr Rect kFrameRateRect{1, 10, 640, 480};
constexpr const char* kFrameRateFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int32_t kFrameRateFontSize = 8;
constexpr const char* kPraiseWords[] = {"Excellent!", "Impressive!", "Outstanding!", "Brilliant!",
                                        "Good Job!",  "Fantastic!",  "Incredible!",  "Awesome!",
                                        "Well Done!", "Way to Go!"};

std::string Message(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += kLineBreak;
    text += line;
  }
  return text;
}

void ShowStartupMessage(Game& game, const std::string& text) {
  game.platform.window->ShowMessage(game.app.GameTitle.empty() ? kGameTitle : game.app.GameTitle,
                                    text);
}

// A stored option that is not a number in range falls back to its default rather than
// stopping the game from starting.
int16_t ReadOption(Game& game, const char* key, int16_t fallback, int16_t lo, int16_t hi) {
  const std::string text = game.stores.GameData.GetSetting("Options", key, Value::Integer(fallback));
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi) return fallback;
  return static_cast<int16_t>(value);
}

int32_t ReadLongOption(Game& game, const char* key, int32_t fallback) {
  const std::string text = game.stores.GameData.GetSetting("Options", key, Value::Long(fallback));
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return (ec == std::errc() && end == text.data() + text.size()) ? value : fallback;
}

bool ReadDebugSwitch(Game& game, const char* key) {
  const std::string text = game.stores.Debug.GetSetting("Options", key, "False");
  bool value = false;
  if (!ParseTruth(text, value)) return false;  // a hand-edit typo reads as off
  return value;
}

std::string LogDate(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buffer[64];
  std::strftime(buffer, sizeof buffer, "%b %d, %Y %H:%M:%S", &tm);
  return buffer;
}

void InitSplashScreenSurface(Game& game) {
  Guard(game.log, "InitSplashScreenSurface", [&] {
    const SurfaceId id = game.platform.render->LoadSurface(game.paths.Images() + "/SplashScreen.jpg");
    if (id == 0) Raise(kErrFileNotFound, game.platform.render->ErrorText());
    game.res.SplashSurface = id;
  });
}

void InitText(Game& game) {
  Guard(game.log, "InitText", [&] {
    game.res.FrameRateRect = kFrameRateRect;
    game.res.FrameRateFont = game.platform.render->LoadFont(kFrameRateFontFile, kFrameRateFontSize);
    if (game.res.FrameRateFont == 0) Raise(kErrFileNotFound, game.platform.render->ErrorText());
  });
}

// The sound device and the menu music. With no audio device the game plays silent.
void InitSounds(Game& game) {
  WriteToLog(game.log, "In InitSounds");
  SoundDevice& device = *game.platform.sound;
  if (!device.Open()) {
    WriteError(game.log, "InitApp", kErrObjectNotSet, "No sound device: " + device.ErrorText());
    return;
  }
  game.sounds.device = &device;
  game.sounds.SoundSlots = {};
  const int32_t volume = ReadLongOption(game, "VolMusic", kDefaultVolume);
  Guard(game.log, "InitApp", [&] {
    LoadSlot(game.sounds, game.paths.Sounds(), kSlotMusicMenu);
    SetVolume(game.sounds, kSlotMusicMenu, volume);
    PlaySound(game.sounds, kSlotMusicMenu);
  });
}

void RunLoadingScreen(Game& game) {
  Clock& clock = *game.platform.clock;
  int32_t step = 0;
  while (!game.app.ResourcesLoaded && !game.app.Ended) {
    ReadElapsed(game.clock, clock.Counter());
    bool drawn = false;
    if (game.clock.ElapsedMs >= game.clock.NextFrameDue) {
      game.platform.window->Show();
      drawn = LoadStep(game, step);
      if (drawn) ++step;
      game.app.LoadingStep = step;
    }
    PumpMessages(game);
    // Unpaced while it works; a paused step (minimised window) must not spin, and the
    // headless runner counts each loading step as one frame.
    if (!drawn || clock.FixedStep())
      clock.SleepUntil(clock.Counter() + clock.Frequency() / kTargetFrameRate);
  }
}

// Both stored volumes applied to their kinds of slot.
void ApplyStoredVolumes(Game& game) {
  SetSoundTypeVolume(game.sounds, kSoundTypeMusic, ReadLongOption(game, "VolMusic", kDefaultVolume));
  SetSoundTypeVolume(game.sounds, kSoundTypeEffect, ReadLongOption(game, "VolEffects", kDefaultVolume));
}

}  // namespace

void RouteStoreErrors(Game& game, DataFile& store) {
  store.SetErrorSink([&game](std::string_view location, int number, std::string_view description) {
    // The player hears of a failed write from the frame loop; the store only raises the flag.
    if (location == kDataFileSaveWhere && number == kErrPathAccess) game.app.SaveFailed = true;
    try {
      WriteError(game.log, location, number, description);
    } catch (...) {
    }
  });
}

void InitPraiseWords(Game& game) {
  game.app.PraiseWords.assign(std::begin(kPraiseWords), std::end(kPraiseWords));
}

bool LoadStep(Game& game, int32_t step) {
  if (!CheckDevice(game)) return false;
  if (game.app.Minimized || game.platform.window->IsMinimized()) return false;
  RenderDevice& device = *game.platform.render;
  device.Clear(0x000000);
  if (game.res.SplashSurface != 0) device.CopySurface(game.res.SplashSurface, 0, 0);
  device.BeginScene();
  DrawLoadingProgress(game, static_cast<double>(step) / kLastLoadingStep);
  LoadDeviceObjects(game, step);
  device.EndScene();
  device.Present();
  return true;
}

void InitApp(Game& game) {
  Guard(game.log, "InitApp", [&] {
    AppState& app = game.app;
    WriteToLog(game.log, "In InitApp");
    game.platform.window->SetCaption(app.GameTitle);
    game.clock.TimeScale = 1;
    app.WindowedMode = game.stores.GameData.GetSetting("Options", "Windowed", Value::Boolean(false)) == "True";
    game.platform.window->SetWindowed(app.WindowedMode);

    if (!D3DUtil_Init(game, 0, kDeviceHardware)) {
      ShowStartupMessage(game, Message({"There was a problem loading " + app.GameTitle + ".",
                                        app.GameTitle + " will now shut down."}));
      Form_Unload(game);
      return;
    }
    app.BoardRect = kBoardRect;
    app.BoardCenterX = kBoardRect.left + kBoardRect.Width() / 2;
    app.BoardCenterY = kBoardRect.top + kBoardRect.Height() / 2;
    InitSplashScreenSurface(game);
    game.platform.window->Show();
    InitSounds(game);

    game.clock.PerfFrequency = game.platform.clock->Frequency();
    game.clock.PerfStart = game.platform.clock->Counter();
    WriteToLog(game.log, "In InitGeometry");
    app.LoadingResources = true;
    SetActiveInterface(game, ifLoading);
    InitText(game);
    InitPraiseWords(game);
    Guard(game.log, "InitApp", [&] {
      LoadTextureSlot(game, kTextureProgress, "Progress.png", kKeyA);
    });
    InitProgressSprite(game);

    RunLoadingScreen(game);
    if (game.app.Ended) return;

    if (!app.WindowedMode) {
      if (!InitMouse(game)) {
        game.stores.GameData.SaveSetting("Options", "Windowed", Value::Boolean(true));
        ShowStartupMessage(game, Message({"There is a problem capturing the input device.",
                                          app.GameTitle + " will now shut down.",
                                          "You can restart the game in Windowed Mode."}));
        Form_Unload(game);
        return;
      }
    }
    BuildRegions(game);
    app.LoadingResources = false;
    SetActiveInterface(game, ifStartup);
  });
}

void InstallHooks(Game& game) {
  InstallFlowHooks(game);
  InstallUiHooks(game);
  game.hooks.RunModalFrame = RunModalFrame;
}

int Form_Load(Game& game) {
  InstallHooks(game);
  AppState& app = game.app;
  app.StartingUp = true;
  app.PauseButtonFrame = kStartPauseButtonFrame;
  app.CreditsButtonFrame = kStartCreditsButtonFrame;
  app.ResetButtonFrame = kStartResetButtonFrame;
  if (!game.platform.window->AcquireInstanceLock()) return 0;
  app.GameTitle = kGameTitle;

  const bool started = Guard(game.log, "Form_Load", [&] {
    game.log.path = game.paths.Data("DebugLog.txt");
    RouteStoreErrors(game, game.stores.HighScores);
    RouteStoreErrors(game, game.stores.GameData);
    game.stores.HighScores.Init(game.paths.Data("HighScores.dat"));
    game.stores.GameData.Init(game.paths.Data("Game.dat"));
    game.stores.Debug.Init(game.paths.Data("debug.dat"));

    game.stores.GameData.SaveSetting("Options", "Test", Value::Integer(1));
    if (!game.stores.GameData.LastSaveOk()) {
      ShowStartupMessage(game, Message({"Can not access datafiles.",
                                        "Please make sure the disk is not full and you have read/write "
                                        "access to the game directory.",
                                        "Access is Denied."}));
      app.Ended = true;
      return;
    }

    game.log.LoggingEnabled = ReadDebugSwitch(game, "Logging");
    app.ShowFrameRate = ReadDebugSwitch(game, "FrameRate");
    game.ui.DebugKeys = ReadDebugSwitch(game, "Debug");
    app.GameMode = ReadOption(game, "Mode", kDefaultMode, 0, 2);
    app.Difficulty = ReadOption(game, "Difficulty", kDefaultDifficulty, 1, 3);
    app.TileSet = ReadOption(game, "TileSet", kDefaultTileSet, 0, 1);
    app.HighScorePage = app.Difficulty;

    WriteToLog(game.log, "**** Log Started " + LogDate(game.platform.clock->WallTime()) + " ****");
    if (game.stores.GameData.DamagedCopy())
      WriteToLog(game.log, "Game.dat could not be read; kept as " + game.stores.GameData.DamagedCopy()->string());
    if (game.stores.HighScores.DamagedCopy())
      WriteToLog(game.log, "HighScores.dat could not be read; kept as " +
                               game.stores.HighScores.DamagedCopy()->string());

    WriteToLog(game.log, "ResizeWindowedForm");
    if (!game.platform.window->Open(app.GameTitle, true)) Raise(kErrObjectNotSet, "The window could not be opened");
    game.platform.window->CenterOnScreen();

    if (game.fixedSeed) {
      game.random.Seed(*game.fixedSeed);
    } else {
      game.random.Seed(static_cast<uint32_t>(game.platform.clock->WallTime()) ^
                       static_cast<uint32_t>(game.platform.clock->Counter()));
    }
  });
  if (!started) {
    ShowStartupMessage(game, Message({"There was a problem loading " + app.GameTitle + ".",
                                      app.GameTitle + " requires Microsoft DirectX Version 8.1 or greater."}));
    app.Ended = true;
  }
  if (app.Ended) return 1;

  InitApp(game);
  if (app.Ended) return app.exitStatus;
  ApplyStoredVolumes(game);
  app.StartingUp = false;
  MainLoop(game);
  return app.exitStatus;
}

void Form_QueryUnload(Game& game, bool closeCommand) {
  if (game.app.LoadingResources || !closeCommand) return;
  if (game.app.GameMode == kModeFrantic || game.app.GameMode == kModeArcade) SetModeTimers(game, false);
  if (game.state.ScriptedPlay) return;
  OfferSave(game);
  HighScore_Check(game);
}

void Form_Unload(Game& game) {
  Platform& p = game.platform;
  if (p.mouse) p.mouse->Release();
  if (p.sound) p.sound->Close();
  game.sounds.device = nullptr;
  game.res.ProgressBlockSprite = cSprite{};
  D3DUtil_Cleanup(game);
  game.app.MainLoopRunning = false;
  game.app.Ended = true;
}

}  // namespace flumox
