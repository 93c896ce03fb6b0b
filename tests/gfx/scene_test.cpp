// The scene's moving parts: bar decay, floating texts, trail homing, the backdrop zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/board_types.h"
#include "gfx/fixed_sprites.h"
#include "scene/scene.h"
#include "scene/scene_layers.h"
#include "support/headless_game.h"
#include "support/recording_render_device.h"

namespace flumox {
namespace {

using testing::RecordingRenderDevice;

struct SceneTest : ::testing::Test {
  SceneTest() : device(new RecordingRenderDevice), h(std::unique_ptr<RenderDevice>(device)) {
    game().clock.TimeScale = 1;
    game().clock.TileSpeed = 10;
    InitPanelSprites(game());
    InitProgressSprite(game());
  }
  Game& game() { return *h.game; }
  RecordingRenderDevice* device;
  testing::HeadlessGame h;
};

TEST_F(SceneTest, BarFallsTwoHundredthsAFrameAndJumpsUp) {
  game().screen.GameRunning = true;
  game().state.BarTarget = 0.5f;
  game().res.BarShown = 1;
  std::vector<size_t> blocks;
  for (int frame = 0; frame < 30; ++frame) {
    device->quads.clear();
    DrawBar(game());
    blocks.push_back(device->quads.size() - 1);  // less the meter frame
  }
  EXPECT_EQ(blocks.front(), 14u);
  EXPECT_EQ(blocks[25], 7u);
  EXPECT_EQ(blocks.back(), 7u);
  EXPECT_EQ(device->quads[0].v[0].diffuse, 0xFFFF00u);  // 4 to 7 blocks are yellow

  game().state.BarTarget = 0.9f;
  DrawBar(game());
  EXPECT_FLOAT_EQ(game().res.BarShown, 0.9f);
}

TEST_F(SceneTest, BarWithNoGameShowsFullAndTargetZeroCycles) {
  DrawBar(game());
  EXPECT_EQ(game().state.BarTarget, 1.0f);
  game().screen.GameRunning = true;
  game().state.BarTarget = 0;
  game().res.BarShown = 0.01f;
  DrawBar(game());  // passes 0
  DrawBar(game());  // back to 1
  EXPECT_NEAR(game().res.BarShown, 0.98f, 1e-5);
}

TEST_F(SceneTest, FloatingTextsMoveAndExpire) {
  auto add = [&](const char* key, int16_t effect, float vx, float vy, int32_t life) {
    cPopUpText t;
    t.Index = key;
    t.TextEffect = effect;
    t.LocationX = t.StartX = 300;
    t.LocationY = t.StartY = 200;
    t.VelocityX = vx;
    t.VelocityY = vy;
    t.MaxLife = life;
    game().board.PopUpTexts.Add(t, key);
  };
  add("K1", 1, 0, -1, 32);
  add("K2", 2, 6, 4, 64);
  add("K3", 3, 1, -2, 64);
  for (int i = 0; i < 32; ++i) UpdatePopUpTexts(game());
  auto& texts = game().board.PopUpTexts;
  EXPECT_FLOAT_EQ(texts.Item("K1").LocationY, 168);
  EXPECT_LE(texts.Item("K2").LocationY, 230 + 4);
  EXPECT_GE(texts.Item("K2").LocationY, 170 - 4);
  EXPECT_LE(std::abs(texts.Item("K3").LocationX - 300), 15 + 1);
  UpdatePopUpTexts(game());
  EXPECT_FALSE(texts.Contains("K1"));
  EXPECT_EQ(texts.Count(), 2);
}

TEST_F(SceneTest, TrailDotsHomeIntoTheirTileAndStopWhenItIsGone) {
  BoardState& board = game().board;
  board.Tiles.emplace();
  cSprite tile;
  tile.Index = "K9";
  tile.LocationX = 300;
  tile.LocationY = 100;
  tile.Width = tile.Height = 32;
  board.Tiles->Add(tile, "K9");
  board.Trails.emplace();
  for (int i = 1; i <= 2; ++i) {
    cSprite dot;
    dot.Index = std::to_string(i);
    dot.Follower = "K9";
    dot.Direction = dirUp;
    dot.Width = dot.Height = 16;
    dot.FramesPerRow = 4;
    dot.LocationX = 308;
    dot.LocationY = i == 1 ? 110 : 160;  // the first is already past the centre (116)
    board.Trails->Add(dot, Key(dot.Index));
  }
  board.TrailsHoming = true;
  UpdateTrails(game());
  EXPECT_FALSE(board.Trails->Contains("K1"));
  EXPECT_EQ(board.Trails->Item("K2").LocationY, 150);
  board.Tiles->Remove("K9");
  UpdateTrails(game());
  EXPECT_EQ(board.Trails->Item("K2").LocationY, 150);
}

TEST_F(SceneTest, BackdropZoomsOutOfTheCentreThenPins) {
  cSprite& b = game().res.BoardBackdrop;
  b.Width = b.Height = 1;
  b.FramesPerRow = 1;
  b.AnimDimensions = 1;
  int frames = 0;
  while (b.Width < 423 && frames < 100) {
    DrawBoardBackdrop(game());
    ++frames;
  }
  EXPECT_EQ(frames, 27);
  DrawBoardBackdrop(game());
  EXPECT_EQ(b.LocationX, 200);
  EXPECT_EQ(b.LocationY, 15);
  EXPECT_EQ(b.Height, 422);
}

// The tutorial's box covers the play screen and its menu bar; only the pointer covers the box.
TEST_F(SceneTest, TheTutorialBoxIsDrawnOverThePlayScreenUnderThePointer) {
  Resources& r = game().res;
  for (size_t i = 0; i < r.Textures.size(); ++i) r.Textures[i] = static_cast<TextureId>(1000 + i);
  InitPanelSprites(game());
  InitArrowSprites(game());
  InitPointerSprites(game());
  game().screen.ActiveInterface = ifGame;
  r.MessageBoxPanel.Active = true;
  const auto order = [&](bool tutorial) {
    game().state.TutorialRunning = tutorial;
    device->quads.clear();
    RenderScene(game());
    std::vector<TextureId> drawn;
    for (const auto& q : device->quads) drawn.push_back(q.texture);
    return drawn;
  };
  const auto at = [](const std::vector<TextureId>& v, TextureId t) { return std::find(v.begin(), v.end(), t) - v.begin(); };
  const std::vector<TextureId> drawn = order(true);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back(), r.PointerSprite.Texture());
  EXPECT_GT(at(drawn, r.MessageBoxPanel.Texture()), at(drawn, r.MenuBarOverlay.Texture()));
  EXPECT_LT(at(drawn, r.MessageBoxPanel.Texture()), static_cast<long>(drawn.size()));
  const std::vector<TextureId> plain = order(false);
  EXPECT_EQ(at(plain, r.MessageBoxPanel.Texture()), static_cast<long>(plain.size()));
}

}  // namespace
}  // namespace flumox
