// The loading step table: which textures and sounds each of the 70 steps loads.
#include "gfx/loading_steps.h"

#include <array>
#include <initializer_list>

#include "audio/sound_slots.h"
#include "core/guard.h"
#include "gfx/bitmap_text.h"
#include "gfx/fixed_sprites.h"
#include "state/game.h"

namespace flumox {
namespace {

struct TextureFile {
  int32_t slot;
  const char* file;
  std::optional<uint32_t> key;
};

constexpr std::optional<uint32_t> kPlain = std::nullopt;

constexpr std::array<const char*, kHighlightTextureCount> kHighlightFiles{
    "hlmnuMenu.png",     "hlmnuOptions.png", "hlmnuExit.png",       "hlstrplaynow.png",
    "hlstroptions.png",  "hlstrtutorial.png", "hlstrhighscores.png", "hlstrhelp.png",
    "hlstrexit.png",     "hloptcontinue.png", "hlplynew.png",        "hlplyclose.png",
    "hlplyok.png",       "hlnplok.png",       "hlnplclose.png",      "hlmsgok.png",
    "hlmsgyes.png",      "hlmsgno.png",       "hlmsgdelete.png"};

void LoadTextures(Game& game, std::initializer_list<TextureFile> files) {
  for (const TextureFile& f : files) LoadTextureSlot(game, f.slot, f.file, f.key);
}

void LoadSound(Game& game, int16_t slot) { LoadSlot(game.sounds, game.paths.Sounds(), slot); }

void RunStep(Game& game, int32_t step) {
  switch (step) {
    case 1:
      LoadTextures(game, {{24, "Fonts.PNG", kKeyB}});
      InitSmallFont(game);
      LoadTextures(game, {{28, "FontsLarge.PNG", kKeyB}});
      InitLargeFont(game);
      break;
    case 3: LoadTextures(game, {{5, "progback.png", kKeyA}}); break;
    case 4: LoadTextures(game, {{18, "checks.png", kKeyA}}); break;
    case 5: LoadTextures(game, {{20, "Launcher.png", kKeyB}}); break;
    case 6: LoadTextures(game, {{21, "GameOver.png", kKeyC}}); break;
    case 7: LoadTextures(game, {{22, "Pointer.png", kKeyA}}); break;
    case 8: LoadTextures(game, {{19, "arrows.png", kKeyD}}); break;
    case 9: LoadTextures(game, {{1, "frmStartup.png", kKeyB}}); break;
    case 10: LoadTextures(game, {{2, "frmOptions.png", kKeyB}}); break;
    case 11: LoadTextures(game, {{3, "frmPlayers.png", kKeyB}}); break;
    case 12: LoadTextures(game, {{4, "frmNewPlayer.png", kKeyB}}); break;
    case 14: LoadTextures(game, {{6, "frmMessageBox.png", kKeyB}}); break;
    case 15: LoadTextures(game, {{7, "frmHighLights.png", kKeyB}}); break;
    case 16: LoadTextures(game, {{8, "frmOverlayStartup.png", kKeyB}}); break;
    case 17: LoadTextures(game, {{9, "frmOverlayOptions.png", kKeyB}}); break;
    case 18: LoadTextures(game, {{10, "frmOverlayPlayers.png", kKeyB}}); break;
    case 19: LoadTextures(game, {{11, "frmOverlayNewPlayer.png", kKeyB}}); break;
    case 20: LoadTextures(game, {{29, "MainOverlay.png", kKeyB}, {36, "MainOverlay2.png", kKeyB}}); break;
    case 21: LoadTextures(game, {{13, "frmOverlayMessageBox.png", kKeyB}}); break;
    case 22: LoadTextures(game, {{27, "Slider.png", kKeyB}}); break;
    case 23:
      LoadTextures(game, {{17, "Background.png", kPlain},
                          {58, "back1.png", kKeyA},
                          {59, "back2.png", kKeyA},
                          {60, "back3.png", kKeyA},
                          {61, "back4.png", kKeyA},
                          {62, "back5.png", kKeyA}});
      break;
    case 24: LoadTextures(game, {{30, "MainTitle.png", kKeyB}}); break;
    case 25: LoadTextures(game, {{38, "frmOverlayMain.png", kKeyB}}); break;
    case 26:
      InitBackGround(game);
      LoadTextures(game, {{40, "Tiles_YG.png", kKeyA},
                          {41, "Tiles_RP.png", kKeyA},
                          {42, "Tiles_BB.png", kKeyA},
                          {43, "Tiles2_YG.png", kKeyA},
                          {44, "Tiles2_RP.png", kKeyA},
                          {45, "Tiles2_BB.png", kKeyA},
                          {23, "PowerUps.png", kKeyA}});
      break;
    case 27:
      LoadTextures(game, {{31, "sparkle.png", kKeyA},
                          {15, "AddInGlow.png", kKeyA},
                          {46, "Star.png", kKeyA},
                          {37, "Blast.png", kKeyA},
                          {48, "HighScoreOverlay.png", kKeyC},
                          {55, "HelpOverlay.png", kKeyC},
                          {54, "gametext.png", kKeyC},
                          {56, "getreadyleft.png", kKeyC},
                          {57, "getreadyright.png", kKeyC}});
      break;
    case 28:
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
      LoadTextures(game, {{39, "difficulty.png", kKeyD},
                          {63, "difficultyhl.png", kKeyD},
                          {32, "Titles.png", kKeyD},
                          {33, "Titles.png", kKeyD},
                          {34, "Titles.png", kKeyD},
                          {35, "SelectGame.png", kKeyD},
                          {47, "Flag.png", kKeyD}});
      BuildSelectGame(game);
      break;
    case 31:
      for (int32_t i = 0; i < kHighlightTextureCount; ++i) {
        const std::string path = game.paths.Images() + "/" + kHighlightFiles[i];
        const TextureId id = game.platform.render->LoadTexture(path, kKeyA);
        if (id == 0) Raise(kErrFileNotFound, game.platform.render->ErrorText());
        game.res.HighlightTextures[i] = id;
      }
      break;
    case 33: LoadSound(game, 17); break;
    case 34: LoadSound(game, 18); break;
    case 35: LoadSound(game, 23); break;
    case 37: LoadSound(game, 21); break;
    case 38: LoadSound(game, 22); break;
    case 39: LoadSound(game, 24); break;
    case 40: LoadSound(game, 20); break;
    case 53: LoadSound(game, 9); break;
    case 54: LoadSound(game, 8); break;
    case 55: LoadSound(game, 7); break;
    case 56: LoadSound(game, 6); break;
    case 57: LoadSound(game, 5); break;
    case 58: LoadSound(game, 1); break;
    case 59: LoadSound(game, 2); break;
    case 60: LoadSound(game, 3); break;
    case 63: LoadSound(game, 10); break;
    case 64: LoadSound(game, 11); break;
    case 65: LoadSound(game, 12); break;
    case 66: LoadSound(game, 13); break;
    case 67: LoadSound(game, 14); break;
    case 68: LoadSound(game, 15); break;
    case 69: LoadSound(game, 16); break;
    default: break;
  }
}

}  // namespace

void LoadTextureSlot(Game& game, int32_t slot, const std::string& file, std::optional<uint32_t> key) {
  if (slot < 1 || slot > kTextureCount) Raise(kErrSubscript);
  RenderDevice& device = *game.platform.render;
  const TextureId id = device.LoadTexture(game.paths.Images() + "/" + file, key);
  if (id == 0) Raise(kErrFileNotFound, device.ErrorText());
  if (game.res.Textures[slot] != 0) device.FreeTexture(game.res.Textures[slot]);
  game.res.Textures[slot] = id;
}

void LoadDeviceObjects(Game& game, int32_t step) {
  Guard(game.log, "LoadDeviceObjects", [&] { RunStep(game, step); });
  // Whatever the last step met, the loading ends with it.
  if (step >= kLastLoadingStep) game.app.ResourcesLoaded = true;
}

}  // namespace flumox
