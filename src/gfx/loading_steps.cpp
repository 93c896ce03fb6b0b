// SPDX-License-Identifier: GPL-3.0-or-later
// The loading step table: which textures and sounds each of the 70 steps loads.
#include "gfx/loading_steps.h"

#include <filesystem>
#include <system_error>

#include <array>
#include <initializer_list>

#include "audio/sound_slots.h"
#include "core/guard.h"
#include "gfx/bitmap_text.h"
#include "gfx/fixed_sprites.h"
#include "state/game.h"

namespace flumox {
namespace {

// One row of a step's table: the 1-based texture slot to fill, the file name resolved through
// ImagePath, and the colour key handed to the device, or no key at all.
struct TextureFile {
  TextureSlot slot;
  const char* file;
  std::optional<uint32_t> key;
};

// An empty key, so the texture loads with no colour key; of all the rows here, only the step 23
// background uses it.
constexpr std::optional<uint32_t> kPlain = std::nullopt;

// File names for step 31, in the same order as HighlightTextures indices 0 to 18. The array length
// is kHighlightTextureCount, so this list and that count must change together.
constexpr std::array<const char*, kHighlightTextureCount> kHighlightFiles{
    "hlmnuMenu.png",     "hlmnuOptions.png", "hlmnuExit.png",       "hlstrplaynow.png",
    "hlstroptions.png",  "hlstrtutorial.png", "hlstrhighscores.png", "hlstrhelp.png",
    "hlstrexit.png",     "hloptcontinue.png", "hlplynew.png",        "hlplyclose.png",
    "hlplyok.png",       "hlnplok.png",       "hlnplclose.png",      "hlmsgok.png",
    "hlmsgyes.png",      "hlmsgno.png",       "hlmsgdelete.png"};

// Files load in list order. If LoadTextureSlot throws, the loop stops there. Entries already
// loaded in the same step keep their new textures, and the later ones keep whatever their slots
// held before.
void LoadTextures(Game& game, std::initializer_list<TextureFile> files) {
  for (const TextureFile& f : files) LoadTextureSlot(game, f.slot, f.file, f.key);
}

// Fills one sound slot from the sounds folder. Nothing is read back here; any failure handling
// belongs to LoadSlot.
void LoadSound(Game& game, SoundSlot slot) { LoadSlot(game.sounds, game.paths.Sounds(), slot); }

// Step numbers with no case fall to default and load nothing: 0, 2, 13, 32, 36, 41 to 52, 61 and
// 62. The caller still counts them as steps.
void RunStep(Game& game, int32_t step) {
  switch (step) {
    // Each font's Init call comes right after its own texture load. So each font is set up only
    // once its slot is filled, and a failed large-font load still leaves the small font ready.
    case 1:
      LoadTextures(game, {{kTextureSmallFont, "Fonts.PNG", kKeyB}});
      InitSmallFont(game);
      LoadTextures(game, {{kTextureLargeFont, "FontsLarge.PNG", kKeyB}});
      InitLargeFont(game);
      break;
    case 3: LoadTextures(game, {{kTextureProgressBack, "progback.png", kKeyA}}); break;
    case 4: LoadTextures(game, {{kTextureChecks, "checks.png", kKeyA}}); break;
    case 5: LoadTextures(game, {{kTextureLauncher, "Launcher.png", kKeyB}}); break;
    case 6: LoadTextures(game, {{kTextureGameOver, "GameOver.png", kKeyC}}); break;
    case 7: LoadTextures(game, {{kTexturePointer, "Pointer.png", kKeyA}}); break;
    case 8: LoadTextures(game, {{kTextureArrows, "arrows.png", kKeyD}}); break;
    case 9: LoadTextures(game, {{kTextureStartupPanel, "frmStartup.png", kKeyB}}); break;
    case 10: LoadTextures(game, {{kTextureOptionsPanel, "frmOptions.png", kKeyB}}); break;
    case 11: LoadTextures(game, {{kTexturePlayersPanel, "frmPlayers.png", kKeyB}}); break;
    case 12: LoadTextures(game, {{kTextureNewPlayerPanel, "frmNewPlayer.png", kKeyB}}); break;
    case 14: LoadTextures(game, {{kTextureMessageBox, "frmMessageBox.png", kKeyB}}); break;
    case 15: LoadTextures(game, {{kTextureHighlights, "frmHighLights.png", kKeyB}}); break;
    case 16: LoadTextures(game, {{kTextureStartupOverlay, "frmOverlayStartup.png", kKeyB}}); break;
    case 17: LoadTextures(game, {{kTextureOptionsOverlay, "frmOverlayOptions.png", kKeyB}}); break;
    case 18: LoadTextures(game, {{kTexturePlayersOverlay, "frmOverlayPlayers.png", kKeyB}}); break;
    case 19: LoadTextures(game, {{kTextureNewPlayerOverlay, "frmOverlayNewPlayer.png", kKeyB}}); break;
    // One step fills two slots from two different files.
    case 20: LoadTextures(game, {{kTextureMainOverlay, "MainOverlay.png", kKeyB}, {kTextureArcadeOverlay, "MainOverlay2.png", kKeyB}}); break;
    case 21: LoadTextures(game, {{kTextureMessageButtons, "frmOverlayMessageBox.png", kKeyB}}); break;
    case 22: LoadTextures(game, {{kTextureSlider, "Slider.png", kKeyB}}); break;
    case 23:
      // The background is the only texture in this table loaded with no colour key; the five
      // backdrops in the same step use key A.
      LoadTextures(game, {{kTextureBackground, "Background.png", kPlain},
                          {kTextureBackdrop1, "back1.png", kKeyA},
                          {kTextureBackdrop2, "back2.png", kKeyA},
                          {kTextureBackdrop3, "back3.png", kKeyA},
                          {kTextureBackdrop4, "back4.png", kKeyA},
                          {kTextureBackdrop5, "back5.png", kKeyA}});
      break;
    case 24: LoadTextures(game, {{kTextureMainTitle, "MainTitle.png", kKeyB}}); break;
    case 25: LoadTextures(game, {{kTextureMenuBarOverlay, "frmOverlayMain.png", kKeyB}}); break;
    case 26:
      // This runs at the start of step 26, before the tile textures below are loaded, so it can
      // only rely on textures from steps 23 and earlier.
      InitBackGround(game);
      LoadTextures(game, {{kTextureTilesYG, "Tiles_YG.png", kKeyA},
                          {kTextureTilesRP, "Tiles_RP.png", kKeyA},
                          {kTextureTilesBB, "Tiles_BB.png", kKeyA},
                          {kTextureTiles2YG, "Tiles2_YG.png", kKeyA},
                          {kTextureTiles2RP, "Tiles2_RP.png", kKeyA},
                          {kTextureTiles2BB, "Tiles2_BB.png", kKeyA},
                          {kTexturePowerUps, "PowerUps.png", kKeyA}});
      break;
    case 27:
      LoadTextures(game, {{kTextureSparkle, "sparkle.png", kKeyA},
                          {kTextureWarningGlow, "AddInGlow.png", kKeyA},
                          {kTextureStar, "Star.png", kKeyA},
                          {kTextureBombMarker, "Blast.png", kKeyA},
                          {kTextureHighScoreOverlay, "HighScoreOverlay.png", kKeyC},
                          {kTextureHelpOverlay, "HelpOverlay.png", kKeyC},
                          {kTextureGameText, "gametext.png", kKeyC},
                          {kTextureWatchButtons, "WatchButtons.png", kKeyC},
                          {kTextureGetReadyLeft, "getreadyleft.png", kKeyC},
                          {kTextureGetReadyRight, "getreadyright.png", kKeyC}});
      break;
    case 28:
      // Steps 28 and 29 load no files; they only call Init functions, which therefore run after
      // every texture step from 3 to 27 has had its turn.
      InitPanelSprites(game);
      InitArrowSprites(game);
      InitCheckSprite(game);
      break;
    case 29:
      InitGameOverSprite(game);
      InitPointerSprites(game);
      break;
    case 30:
      // Titles.png goes into three slots, each its own texture.
      LoadTextures(game, {{kTextureDifficulty, "difficulty.png", kKeyD},
                          {kTextureDifficultyHighlight, "difficultyhl.png", kKeyD},
                          {kTextureTitles1, "Titles.png", kKeyD},
                          {kTextureTitles2, "Titles.png", kKeyD},
                          {kTextureTitles3, "Titles.png", kKeyD},
                          {kTextureSelectGame, "SelectGame.png", kKeyD},
                          {kTextureFlag, "Flag.png", kKeyD}});
      // This runs only if all seven loads above succeeded. A throw from any of them ends the step
      // before this line, and the select-game screen is not built.
      BuildSelectGame(game);
      break;
    case 31:
      // These textures go into the separate, 0-based HighlightTextures array rather than the
      // 1-based Textures slots. So the device is called directly instead of through
      // LoadTextureSlot, and every entry uses key A.
      for (int32_t i = 0; i < kHighlightTextureCount; ++i) {
        const std::string path = ImagePath(game.paths, kHighlightFiles[i]);
        const TextureId id = game.platform.render->LoadTexture(path, kKeyA);
        // An id of 0 marks a failed load. Raise ends the step at this entry, so later highlight
        // entries keep their earlier values.
        if (id == 0) Raise(kErrFileNotFound, game.platform.render->ErrorText());
        game.res.HighlightTextures[i] = id;
      }
      break;
    // From here on, each numbered step loads exactly one sound slot, leaving gaps between the
    // groups.
    case 33: LoadSound(game, kSlotSlideOut); break;
    case 34: LoadSound(game, kSlotGameOver); break;
    case 35: LoadSound(game, kSlotMusicArcade); break;
    case 37: LoadSound(game, kSlotMusicFrantic); break;
    case 38: LoadSound(game, kSlotMusicEnd); break;
    case 39: LoadSound(game, kSlotFranticUp); break;
    case 40: LoadSound(game, kSlotMusicPuzzle); break;
    case 53: LoadSound(game, kSlotLaunch); break;
    case 54: LoadSound(game, kSlotRemove); break;
    case 55: LoadSound(game, kSlotAlarm); break;
    case 56: LoadSound(game, kSlotAddTiles); break;
    case 57: LoadSound(game, kSlotExplode); break;
    case 58: LoadSound(game, kSlotBeep); break;
    case 59: LoadSound(game, kSlotSlideIn); break;
    case 60: LoadSound(game, kSlotReady); break;
    case 63: LoadSound(game, kSlotCombo); break;
    case 64: LoadSound(game, kSlotGoodJob); break;
    case 65: LoadSound(game, kSlotFantastic); break;
    case 66: LoadSound(game, kSlotIncredible); break;
    case 67: LoadSound(game, kSlotAwesome); break;
    case 68: LoadSound(game, kSlotOutstanding); break;
    case 69: LoadSound(game, kSlotUnbelievable); break;
    default: break;
  }
}

}  // namespace

std::string ImagePath(const Paths& paths, const std::string& file) {
  // When wordImages is set and holds a regular file of this name, that file wins. For example,
  // folder "w" and "Star.png" give "w/Star.png" if it exists; otherwise the name is joined to
  // Images().
  if (!paths.wordImages.empty()) {
    std::error_code ec;
    const std::string own = paths.wordImages + "/" + file;
    // The error_code overload keeps a filesystem error from throwing. Such an error simply counts
    // as the file not being there, and the default folder is used.
    if (std::filesystem::is_regular_file(own, ec)) return own;
  }
  return paths.Images() + "/" + file;
}

void LoadTextureSlot(Game& game, TextureSlot slot, const std::string& file, std::optional<uint32_t> key) {
  // Textures has kTextureCount + 1 entries and index 0 is unused, so valid slots run from 1 to
  // kTextureCount. A bad slot throws before anything is loaded.
  if (slot < 1 || slot > kTextureCount) Raise(kErrSubscript);
  RenderDevice& device = *game.platform.render;
  const TextureId id = device.LoadTexture(ImagePath(game.paths, file), key);
  if (id == 0) Raise(kErrFileNotFound, device.ErrorText());
  // The old texture is freed only after the new one loaded. A failed load therefore leaves the
  // previous texture in place, and a slot holding 0 has nothing to free.
  if (game.res.Textures[slot] != 0) device.FreeTexture(game.res.Textures[slot]);
  game.res.Textures[slot] = id;
}

void LoadDeviceObjects(Game& game, int32_t step) {
  Guard(game.log, "LoadDeviceObjects", [&] { RunStep(game, step); });
  // Whatever the last step met, the loading ends with it.
  if (step >= kLastLoadingStep) game.app.ResourcesLoaded = true;
}

}  // namespace flumox
