// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up in its fixed order: instance, data files, options, log, window, devices, loading.
#include "app/startup.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_clock.h"
#include "app/input_gate.h"
#include "app/main_loop.h"
#include "app/window_modes.h"
#include "app/paths.h"
#include "audio/sound_slots.h"
#include "core/guard.h"
#include "flow/flow_hooks.h"
#include "flow/high_scores.h"
#include "flow/mode_clock.h"
#include "flow/records.h"
#include "flow/replays.h"
#include "gfx/fixed_sprites.h"
#include "gfx/loading_steps.h"
#include "gfx/render_setup.h"
#include "scene/scene.h"
#include "state/game.h"
#include "ui/loading_screen.h"
#include "ui/mouse_input.h"
#include "ui/regions.h"
#include "ui/save_notice.h"
#include "ui/saved_game_offers.h"
#include "ui/options.h"
#include "ui/screen_options.h"
#include "ui/screens.h"
#include "ui/ui_hooks.h"
#include "core/words.h"

namespace flumox {
namespace {

constexpr int16_t kStartPauseButtonFrame = 4;
constexpr int16_t kStartCreditsButtonFrame = 5;
constexpr int16_t kStartResetButtonFrame = 6;
constexpr Rect kFrameRateRect{1, 10, 640, 480};
constexpr const char* kFrameRateFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int32_t kFrameRateFontSize = 8;
// Kept in English: the level-complete card translates the one it shows.
constexpr const char* kPraiseWords[] = {N_("Excellent!"), N_("Impressive!"), N_("Outstanding!"), N_("Brilliant!"),
                                        N_("Good Job!"),  N_("Fantastic!"),  N_("Incredible!"),  N_("Awesome!"),
                                        N_("Well Done!"), N_("Way to Go!")};

std::string Message(const std::vector<std::string>& lines) {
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

// A second copy on the same data folder would save over the first's changes, so it hands
// over to the first and ends. Status 0 when the running game's window came forward (the player
// has the game they asked for); 1 when it could not be reached (still starting, another
// display, or one that allows no raising), so a launcher script can tell that nothing appeared.
int HandOverToRunningCopy(Game& game) {
  if (game.platform.window->RaiseRunningInstance()) {
    std::fprintf(stderr, "%s\n", Fill(_("{1} is already running; its window has been brought to the front."), {kGameTitle}).c_str());
    return 0;
  }
  std::fprintf(stderr, "%s\n",
               Fill(_("{1} is already running on the data in {2}; only one copy can use it at a time."),
                    {kGameTitle, game.paths.data})
                   .c_str());
  return 1;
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
    const SurfaceId id = game.platform.render->LoadSurface(ImagePath(game.paths, "SplashScreen.jpg"));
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
  const int32_t volume = StoredVolume(game, "VolMusic");
  Guard(game.log, "InitApp", [&] {
    LoadSlot(game.sounds, game.paths.Sounds(), kSlotMusicMenu);
    SetVolume(game.sounds, kSlotMusicMenu, volume);
    PlaySound(game.sounds, kSlotMusicMenu);
  });
}

// Seconds since the process started, from the kernel's record of it (to the clock tick), for
// the log's note of how soon the first frame showed; negative when it cannot be told.
double SecondsSinceStart() {
  std::ifstream stat("/proc/self/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1;
  // Fields after the command name, which is in parentheses and may hold blanks.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i < 22) continue;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - started;
  }
  return -1;
}

void RunLoadingScreen(Game& game) {
  Clock& clock = *game.platform.clock;
  int32_t step = 0;
  while (!game.app.ResourcesLoaded && !game.app.Ended) {
    const int64_t counter = clock.Counter();
    ReadElapsed(game.clock, counter);
    bool drawn = false;
    if (FrameDue(game.clock, counter)) {
      game.platform.window->Show();
      drawn = LoadStep(game, step);
      if (drawn && step == 0) {
        if (!clock.FixedStep()) {
          // The processor time too: on a busy machine the wait says little.
          char note[96];
          std::snprintf(note, sizeof note, "First frame shown %.3f s after start (%.3f s of processor time)",
                        SecondsSinceStart(), static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
          WriteToLog(game.log, note);
        }
        // Opening the sound device and converting the menu music takes longer than the
        // whole first frame: the splash goes up first.
        InitSounds(game);
      }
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

// The statistics matter less than keeping them going: a Records.dat that cannot be read is
// put aside and a new one begun, where the scores' file would be left alone. Either way the
// player hears of it, or the records page would just show them gone.
void TellUnreadRecords(Game& game) {
  DataFile& records = game.stores.Records;
  std::string why = records.Unreadable().value_or(_("its contents are damaged"));
  if (records.Unreadable() && !records.PutUnreadableAside(why)) {
    ShowStartupMessage(game, Message({Fill(_("Records.dat could not be read, so it was left as it is ({1})."), {why}),
                                      _("Records will not be saved until it can be read and written.")}));
    return;
  }
  if (const auto& aside = records.DamagedCopy())
    ShowStartupMessage(game, Fill(_("Records.dat could not be read ({1}), so it was kept as {2}. Your records start "
                                    "again from here."),
                                  {why, aside->filename().string()}));
}

}  // namespace

void EndForLostMouse(Game& game) {
  game.stores.GameData.SaveSetting(kOptionsSection, "Windowed", Value::Boolean(true));
  ShowStartupMessage(game, Message({_("There is a problem capturing the input device."),
                                    Fill(_("{1} will now shut down."), {game.app.GameTitle}),
                                    _("You can restart the game in Windowed Mode.")}));
  Form_Unload(game);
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
    app.WindowedMode = app.WindowedThisStart.value_or(
        game.stores.GameData.GetSetting(kOptionsSection, "Windowed", Value::Boolean(false)) == "True");
    game.platform.window->SetWindowed(app.WindowedMode);

    if (!D3DUtil_Init(game, 0, kDeviceHardware)) {
      const std::string why = game.platform.render->ErrorText();
      ShowStartupMessage(game, Message({Fill(_("There was a problem loading {1}."), {app.GameTitle}),
                                        why.empty() ? _("The renderer could not be started.")
                                                    : Fill(_("The renderer could not be started: {1}."), {why}),
                                        Fill(_("{1} will now shut down."), {app.GameTitle})}));
      Form_Unload(game);
      return;
    }
    app.BoardRect = kBoardRect;
    app.BoardCenterX = kBoardRect.left + kBoardRect.Width() / 2;
    app.BoardCenterY = kBoardRect.top + kBoardRect.Height() / 2;
    InitSplashScreenSurface(game);
    game.platform.window->Show();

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

    if (!app.WindowedMode && !InitMouse(game)) {
      EndForLostMouse(game);
      return;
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
  game.hooks.PassInput = PassInput;
  game.hooks.SwitchWindowMode = SwitchWindowMode;
}

int Form_Load(Game& game) {
  InstallHooks(game);
  AppState& app = game.app;
  app.StartingUp = true;
  app.PauseButtonFrame = kStartPauseButtonFrame;
  app.CreditsButtonFrame = kStartCreditsButtonFrame;
  app.ResetButtonFrame = kStartResetButtonFrame;
  if (game.paths.data.empty()) {
    ShowStartupMessage(game, Message({_("Can not access datafiles."),
                                      _("There is no home folder to keep them in: HOME is not set."),
                                      _("Please set HOME, or FLUMOX_HOME to the folder for the game's data.")}));
    return 1;
  }
  std::string lockWhy;
  switch (game.platform.window->AcquireInstanceLock(game.paths.data, lockWhy)) {
    case InstanceLock::ilHeld:
      break;
    case InstanceLock::ilInUse:
      return HandOverToRunningCopy(game);
    case InstanceLock::ilFailed:
      // Unlocked, another copy could save over this one's changes unseen.
      ShowStartupMessage(game, Message({_("Can not access datafiles."),
                                        Fill(_("The data folder could not be locked ({1})."), {lockWhy}),
                                        Fill(_("Please make sure you have read/write access to {1}."), {game.paths.data})}));
      return 1;
  }
  app.GameTitle = kGameTitle;

  // What start-up was doing, for the message should it fail.
  const char* stage = N_("reading its data files");
  const bool started = Guard(game.log, "Form_Load", [&] {
    game.log.path = game.paths.Data("DebugLog.txt");
    game.stores.HighScores.SetLog(game.log);
    game.stores.GameData.SetLog(game.log);
    game.stores.Records.SetLog(game.log);
    game.stores.HighScores.Init(game.paths.Data("HighScores.dat"));
    game.stores.GameData.Init(game.paths.Data("Game.dat"));
    game.stores.Records.Init(game.paths.Data(kRecordsFile));
    RemoveLeftoverReplayTemps(game);
    game.stores.Debug.Init(game.paths.Data("debug.dat"));

    game.stores.GameData.SaveSetting(kOptionsSection, "Test", Value::Integer(1));
    if (!game.stores.GameData.LastSaveOk()) {
      std::vector<std::string> lines{_("Can not access datafiles.")};
      // A Game.dat that could not be read is left as it is and never saved over.
      if (const auto& why = game.stores.GameData.Unreadable())
        lines.push_back(Fill(_("Game.dat could not be read, so it was left as it is ({1})."), {*why}));
      lines.push_back(_("Please make sure the disk is not full and you have read/write access to the game directory."));
      lines.push_back(_("Access is Denied."));
      ShowStartupMessage(game, Message(lines));
      app.Ended = true;
      return;
    }
    // The scores stay on disk untouched; without a word the player would think them lost.
    if (const auto& why = game.stores.HighScores.Unreadable())
      ShowStartupMessage(game, Message({Fill(_("HighScores.dat could not be read, so it was left as it is ({1})."), {*why}),
                                        _("High scores will not be saved until it can be read and written.")}));
    TellUnreadRecords(game);

    stage = N_("reading its options");
    game.log.LoggingEnabled = ReadDebugSwitch(game, "Logging");
    app.ShowFrameRate = ReadDebugSwitch(game, "FrameRate");
    game.ui.DebugKeys = ReadDebugSwitch(game, "Debug");
    ReadStoredChoices(game);
    app.HighScorePage = app.Difficulty;

    WriteToLog(game.log, "**** Log Started " + LogDate(game.platform.clock->WallTime()) + " ****");
    if (game.stores.GameData.DamagedCopy())
      WriteToLog(game.log, "Game.dat could not be read; kept as " + game.stores.GameData.DamagedCopy()->string());
    if (game.stores.HighScores.DamagedCopy())
      WriteToLog(game.log, "HighScores.dat could not be read; kept as " +
                               game.stores.HighScores.DamagedCopy()->string());

    WriteToLog(game.log, "ResizeWindowedForm");
    stage = N_("opening its window");
    if (!game.platform.window->Open(app.GameTitle, true)) {
      const std::string why = game.platform.window->ErrorText();
      ShowStartupMessage(game, Message({Fill(_("There was a problem loading {1}."), {app.GameTitle}),
                                        why.empty() ? _("No display could be opened.")
                                                    : Fill(_("No display could be opened: {1}."), {why}),
                                        Fill(_("{1} needs a graphical desktop and will now shut down."), {app.GameTitle})}));
      app.Ended = true;
      return;
    }
    ReadChosenWindowSize(game);
    ResizeWindowedForm(game);
    if (const std::string icon = WindowIconPath(game.paths); !icon.empty())
      game.platform.window->SetIcon(icon);
    else
      WriteToLog(game.log, "No window icon: none drawn near " + game.paths.media);

    if (game.fixedSeed) {
      game.random.Seed(*game.fixedSeed);
    } else {
      game.random.Seed(static_cast<uint32_t>(game.platform.clock->WallTime()) ^
                       static_cast<uint32_t>(game.platform.clock->Counter()));
    }
  });
  if (!started) {
    ShowStartupMessage(game, Message({Fill(_("There was a problem loading {1}."), {app.GameTitle}),
                                      Fill(_("Something went wrong while {1}; {2} will now shut down."),
                                           {_(stage), app.GameTitle})}));
    app.Ended = true;
  }
  if (app.Ended) return 1;

  InitApp(game);
  if (app.Ended) return app.exitStatus;
  InitVolumeSliders(game);
  app.StartingUp = false;
  MainLoop(game);
  return app.exitStatus;
}

bool Form_QueryUnload(Game& game, bool closeCommand) {
  if (game.app.LoadingResources || !closeCommand) return true;
  const bool timed = game.app.GameMode == kModeFrantic || game.app.GameMode == kModeArcade;
  const bool timersOn = game.state.tmrLevel.Enabled;
  if (timed) SetModeTimers(game, false);
  if (game.state.ScriptedPlay) return true;
  OfferSave(game);
  HighScore_Check(game);
  if (QuitAfterFailedSave(game)) return true;
  // The player keeps the window open to save again: play goes on as it was.
  if (timersOn && game.screen.GameRunning) SetModeTimers(game, true);
  return false;
}

void Form_Unload(Game& game) {
  Platform& p = game.platform;
  if (p.window) StoreChosenWindowSize(game);
  if (p.mouse) p.mouse->Release();
  if (p.sound) p.sound->Close();
  game.sounds.device = nullptr;
  game.res.ProgressBlockSprite = cSprite{};
  D3DUtil_Cleanup(game);
  game.app.MainLoopRunning = false;
  game.app.Ended = true;
}

}  // namespace flumox
