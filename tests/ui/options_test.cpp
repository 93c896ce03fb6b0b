// SPDX-License-Identifier: GPL-3.0-or-later
// The options panel: slider geometry, dragging a knob, the tile set boxes and the full-screen box.
#include "ui/screen_options.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/tile_model.h"
#include "flow/flow_fixture.h"
#include "gfx/fixed_sprites.h"
#include "ui/dispatch.h"
#include "ui/regions.h"

namespace flumox {
namespace {

// Each track runs from left to right edge. The music track is 113 pixels wide (410 to 523) and the
// effects track 114 (410 to 524). VolumeAt maps the left edge to -5000 and the right edge to 0.
constexpr Rect kMusicTrack{410, 230, 523, 247};
constexpr Rect kEffectsTrack{410, 256, 524, 272};
// The middle rows of the two tracks, 238 and 264. They are also the vertical middles of the knobs,
// whose tops are 16 above them.
constexpr int32_t kMusicY = 238, kEffectsY = 264;
constexpr int32_t kTileSet1X = 348, kTileSet2X = 469, kTileSetY = 194;
constexpr int32_t kFullScreenX = 416, kFullScreenY = 309;
// A point away from every options control. Presses and drags start or end here to show that a
// press elsewhere acts on nothing.
constexpr int32_t kOutsideX = 100, kOutsideY = 100;

TEST(SliderGeometry, KnobsSitAtTheirVolumeAndTheTrackGivesItBack) {
  struct Case {
    Rect track;
    int32_t volume;
    KnobPlace knob;
  } cases[] = {
      {kMusicTrack, -1700, {469, 222}},    // the classic default: knob x 469-501
      {kEffectsTrack, -1700, {469, 248}},
      {kMusicTrack, 0, {507, 222}},        // centre on the right edge
      {kEffectsTrack, 0, {508, 248}},
      {kMusicTrack, -5000, {394, 222}},    // centre on the left edge
      {kMusicTrack, 600, {507, 222}},      // out of range: clamped
      {kMusicTrack, -9000, {394, 222}},
      {kMusicTrack, -2500, {450, 222}},    // centre nearest(466.5) = 466, halves to even
      {kEffectsTrack, -2500, {451, 248}},
  };
  for (const Case& c : cases) {
    // The knob is 32 by 32 and its place is its top-left corner, half the knob size back from the
    // spot the volume marks. For -1700 the centre is 410 + 0.66 × 113 = 484.58, which rounds to
    // 485, so x is 469.
    const KnobPlace at = KnobLocation(c.track, c.volume, 32, 32);
    EXPECT_EQ(at.x, c.knob.x) << c.volume;
    EXPECT_EQ(at.y, c.knob.y) << c.volume;
  }

  struct Pointer {
    int32_t x;
    int32_t volume;
  } pointers[] = {{410, -5000}, {300, -5000}, {409, -5000}, {523, 0}, {524, 0}, {639, 0}, {485, -1681}, {430, -4115}};
  // Points left or right of the track clamp to its ends. Inside it, the value is linear and
  // rounded. For 485, -5000 + 75/113 × 5000 = -1681.4 gives -1681.
  for (const Pointer& p : pointers) EXPECT_EQ(VolumeAt(kMusicTrack, p.x), p.volume) << p.x;
}

class OptionsTest : public testing::FlowTest {
 protected:
  OptionsTest() {
    game.app.WindowedMode = true;  // pointer events come straight from the window
    BuildRegions(game);
    InitPanelSprites(game);
    InitCheckSprite(game);
  }

  void Move(int32_t x, int32_t y) { DispatchMouseMove(game, x, y); }
  void Down() { DispatchMouseDown(game, kLeftButton); }
  void Up() { DispatchMouseUp(game, kLeftButton); }
  void Click(int32_t x, int32_t y) {
    Move(x, y);
    Down();
    Up();
  }

  // The raw text stored under Options. An empty string shows that nothing was ever written for
  // that key.
  std::string Stored(const char* key) { return game.stores.GameData.GetSetting("Options", key); }

  // The attenuations given to each slot since the last call.
  std::map<int32_t, int32_t> VolumesSet() {
    // Only Volume calls made after the previous call are counted. A later call for the same slot
    // overwrites an earlier one, so the map holds each slot's latest attenuation.
    std::map<int32_t, int32_t> volumes;
    auto& calls = h.sound().calls;
    for (size_t i = volumesSeen; i < calls.size(); ++i)
      if (calls[i].call == RecordingSoundDevice::Call::Volume) volumes[calls[i].slot] = calls[i].value;
    volumesSeen = calls.size();
    return volumes;
  }

  // Builds the expected map over slots 1 to kSoundSlotCount. Slots of any other type are left out,
  // so comparing maps also checks that no such slot was given a volume.
  static std::map<int32_t, int32_t> Slots(int32_t music, int32_t effects) {
    std::map<int32_t, int32_t> volumes;
    for (int16_t slot = 1; slot <= kSoundSlotCount; ++slot) {
      const int16_t type = kSoundSlotFiles[slot].type;
      if (type == kSoundTypeMusic) volumes[slot] = music;
      if (type == kSoundTypeEffect) volumes[slot] = effects;
    }
    return volumes;
  }

  int32_t MusicKnobX() { return game.res.SliderKnobs[1].LocationX; }
  int32_t EffectsKnobX() { return game.res.SliderKnobs[2].LocationX; }

  size_t volumesSeen = 0;
};

// Music has nothing stored, so it takes -1000. Its knob sits at 410 + 0.8 × 113 = 500.4, which
// rounds to 500, minus 16 = 484. Options regions 8 and 9 are the knobs' 32-pixel squares.
TEST_F(OptionsTest, EnteringThePanelPlacesTheKnobsAndAppliesTheStoredVolumes) {
  game.stores.GameData.SaveSetting("Options", "VolEffects", Value::Long(-2500));
  SetActiveInterface(game, ifOptions);
  EXPECT_EQ(VolumesSet(), Slots(-1000, -2500));
  EXPECT_EQ(MusicKnobX(), 484);
  EXPECT_EQ(EffectsKnobX(), 451);
  EXPECT_EQ(game.ui.regions.OptionsRects[8], (Rect{484, 222, 516, 254}));
  EXPECT_EQ(game.ui.regions.OptionsRects[9], (Rect{451, 248, 483, 280}));
}

TEST_F(OptionsTest, AStoredVolumeOutOfRangeIsClampedButNotWrittenBack) {
  game.stores.GameData.SaveSetting("Options", "VolMusic", Value::Long(800));
  game.stores.GameData.SaveSetting("Options", "VolEffects", Value::Text("loud"));
  InitVolumeSliders(game);
  // 800 clamps to 0. The unreadable text gives -500, the same effects volume the drag test expects
  // when nothing is stored.
  EXPECT_EQ(VolumesSet(), Slots(0, -500));
  EXPECT_EQ(MusicKnobX(), 507);
  EXPECT_EQ(Stored("VolMusic"), "800");
}

TEST_F(OptionsTest, DraggingAKnobStoresAndAppliesEveryStepUntilTheRelease) {
  SetActiveInterface(game, ifOptions);
  // Drains the volumes applied on entering the panel, so later checks see only the drag's.
  VolumesSet();
  Move(485, kMusicY);
  Down();
  EXPECT_TRUE(game.res.SliderKnobs[1].Active);
  // 430 gives -4115, as in the slider table. The knob's left edge is 430 - 16 = 414.
  Move(430, kMusicY);
  EXPECT_EQ(Stored("VolMusic"), "-4115");
  EXPECT_EQ(VolumesSet(), Slots(-4115, -500)) << "the running music changes as the knob moves";
  EXPECT_EQ(MusicKnobX(), 414);
  EXPECT_EQ(game.ui.regions.OptionsRects[8].left, 414) << "the knob's region goes with it";

  Move(kOutsideX, kOutsideY);  // off the panel the knob stays at the end of its track
  EXPECT_EQ(Stored("VolMusic"), "-5000");
  EXPECT_EQ(MusicKnobX(), 394);
  Up();  // released off the panel: the drag is over
  EXPECT_FALSE(game.res.SliderKnobs[1].Active);
  // After the release, moving over the track changes neither the stored value nor the knob.
  Move(520, kMusicY);
  EXPECT_EQ(Stored("VolMusic"), "-5000");
  EXPECT_EQ(MusicKnobX(), 394);
  EXPECT_EQ(Stored("VolEffects"), "") << "the other slider was never touched";

  // The knob's horizontal centre, so the press lands on the knob and starts a drag.
  Move(EffectsKnobX() + 16, kEffectsY);  // the effects knob, to the right end and beyond
  Down();
  Move(600, kEffectsY);
  Up();
  EXPECT_EQ(Stored("VolEffects"), "0");
  EXPECT_EQ(VolumesSet(), Slots(-5000, 0));
}

TEST_F(OptionsTest, APressOnTheTrackBesideTheKnobMovesNothing) {
  SetActiveInterface(game, ifOptions);
  // 420 is on the track but left of the knob at 484 to 516, so no drag starts and nothing is
  // stored.
  Move(420, kMusicY);
  Down();
  Move(500, kMusicY);
  Up();
  EXPECT_EQ(Stored("VolMusic"), "");
  EXPECT_EQ(MusicKnobX(), 484);
}

TEST_F(OptionsTest, ATileSetBoxReskinsTheBoardInPlay) {
  NewGame(kModePuzzle, 1);
  Play();
  SetActiveInterface(game, ifOptions);
  // Collects the texture of every launcher, every tile and the next-tile preview.
  const auto sheets = [&] {
    std::vector<TextureId> textures;
    game.board.Shooters.ForEach([&](const cSprite& s) { textures.push_back(s.Texture()); });
    game.board.Tiles->ForEach([&](const cSprite& s) { textures.push_back(s.Texture()); });
    textures.push_back(game.board.NextPreview.Texture());
    return textures;
  };
  // True only when the list is non-empty and each texture lies between 1000 + first and 1000 +
  // last. An empty board therefore cannot pass.
  const auto all = [](const std::vector<TextureId>& textures, int32_t first, int32_t last) {
    for (TextureId t : textures)
      if (t < static_cast<TextureId>(1000 + first) || t > static_cast<TextureId>(1000 + last)) return false;
    return !textures.empty();
  };
  ASSERT_TRUE(all(sheets(), kTextureTilesYG, kTextureTilesBB));

  Click(kTileSet2X, kTileSetY);
  // The second box sets the zero-based tile set 1, and the panel stays open.
  EXPECT_EQ(game.app.TileSet, 1);
  EXPECT_EQ(Stored("TileSet"), "1");
  EXPECT_TRUE(all(sheets(), kTextureTiles2YG, kTextureTiles2BB));
  EXPECT_EQ(game.screen.ActiveInterface, ifOptions);

  // The ticked box again: stored again and re-skinned again.
  game.board.Tiles->ForEach([&](cSprite& s) { s.SetTexture(1); });
  // The tiles were forced onto texture 1. Only a fresh re-skin can bring them back into the second
  // set's range.
  Click(kTileSet2X, kTileSetY);
  EXPECT_TRUE(all(sheets(), kTextureTiles2YG, kTextureTiles2BB));

  // A click needs both the press and the release on the same box.
  Move(kOutsideX, kOutsideY);  // pressed elsewhere, released on the box: nothing
  Down();
  Move(kTileSet1X, kTileSetY);
  Up();
  EXPECT_EQ(Stored("TileSet"), "1");

  Click(kTileSet1X, kTileSetY);
  EXPECT_EQ(Stored("TileSet"), "0");
  EXPECT_TRUE(all(sheets(), kTextureTilesYG, kTextureTilesBB));
}

TEST_F(OptionsTest, TheFullScreenBoxSwitchesOnlyOnAClickOnIt) {
  int switches = 0;
  game.hooks.SwitchWindowMode = [&](Game&) { ++switches; };
  SetActiveInterface(game, ifOptions);
  Move(kOutsideX, kOutsideY);
  // The press is off the box, so the release on it must not switch.
  Down();
  Move(kFullScreenX, kFullScreenY);
  Up();
  EXPECT_EQ(switches, 0);
  Click(kFullScreenX, kFullScreenY);
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(game.screen.ActiveInterface, ifOptions);
}

}  // namespace
}  // namespace flumox
