// SPDX-License-Identifier: GPL-3.0-or-later
// The scene's moving parts (bar decay, floating texts, trail homing, the backdrop zoom), the
// order of its layers, what stands still while paused, and the knobs and frame-rate text.
#include <gtest/gtest.h>

#include <map>
#include <algorithm>
#include <functional>
#include <vector>

#include "app/input_gate.h"
#include "board/board_types.h"
#include "board/launchers.h"
#include "board/match_finding.h"
#include "board/tile_model.h"
#include "flow/board_filling.h"
#include "flow/mode_clock.h"
#include "gfx/bitmap_text.h"
#include "gfx/fixed_sprites.h"
#include "scene/scene.h"
#include "scene/scene_layers.h"
#include "ui/dispatch.h"
#include "ui/screen_options.h"
#include "state/screen_state.h"
#include "support/headless_game.h"
#include "support/recording_render_device.h"

namespace flumox {
namespace {

using testing::RecordingRenderDevice;

// The fixture sets the time scale to 1 and the tile speed to 10, and sets up the panel and
// progress sprites so that the bar can be updated and drawn.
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

// BarShown starts at 1 above a target of 0.5. The first frame shows 0.98, which the threshold
// table maps to 14 blocks. Twenty-five falls of 0.02 reach 0.5, so from the 26th frame on the bar
// holds at 7 blocks.
TEST_F(SceneTest, BarFallsTwoHundredthsAFrameAndJumpsUp) {
  game().screen.GameRunning = true;
  game().state.BarTarget = 0.5f;
  game().res.BarShown = 1;
  std::vector<size_t> blocks;
  for (int frame = 0; frame < 30; ++frame) {
    device->quads.clear();
    UpdateBar(game());
    DrawBar(game());
    blocks.push_back(device->quads.size() - 1);  // less the meter frame
  }
  EXPECT_EQ(blocks.front(), 14u);
  EXPECT_EQ(blocks[25], 7u);
  EXPECT_EQ(blocks.back(), 7u);
  EXPECT_EQ(device->quads[0].v[0].diffuse, 0xFFFF00u);  // 4 to 7 blocks are yellow

  // A target above the shown value is taken at once rather than stepped toward.
  game().state.BarTarget = 0.9f;
  UpdateBar(game());
  EXPECT_FLOAT_EQ(game().res.BarShown, 0.9f);
}

// With no game running, UpdateBar sets the target to full.
TEST_F(SceneTest, BarWithNoGameShowsFullAndTargetZeroCycles) {
  UpdateBar(game());
  EXPECT_EQ(game().state.BarTarget, 1.0f);
  game().screen.GameRunning = true;
  game().state.BarTarget = 0;
  game().res.BarShown = 0.01f;
  UpdateBar(game());  // passes 0
  UpdateBar(game());  // back to 1
  // 0.98 is 1 less one fall of 0.02, checked within float tolerance.
  EXPECT_NEAR(game().res.BarShown, 0.98f, 1e-5);
}

// The lambda builds a floating text that starts at (300, 200) and files it under its own key, so
// the test can look it up by that key afterwards.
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
  // K1 rises 1 px a frame, so after 32 updates it is at 200 - 32 = 168. K2 and K3 only have to
  // stay within the bands checked below.
  for (int i = 0; i < 32; ++i) UpdatePopUpTexts(game());
  auto& texts = game().board.PopUpTexts;
  EXPECT_FLOAT_EQ(texts.Item("K1").LocationY, 168);
  EXPECT_LE(texts.Item("K2").LocationY, 230 + 4);
  EXPECT_GE(texts.Item("K2").LocationY, 170 - 4);
  EXPECT_LE(std::abs(texts.Item("K3").LocationX - 300), 15 + 1);
  // The 33rd update passes K1's MaxLife of 32 and removes it, leaving the other two.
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
  // 150 is 160 less 10, which matches the fixture's TileSpeed.
  EXPECT_EQ(board.Trails->Item("K2").LocationY, 150);
  // Once its tile is gone, the dot no longer moves on later updates.
  board.Tiles->Remove("K9");
  UpdateTrails(game());
  EXPECT_EQ(board.Trails->Item("K2").LocationY, 150);
}

// Starting at 1 by 1, the backdrop reaches a width of 423 in 27 updates. The next update leaves it
// at (200, 15) with a height of 422.
TEST_F(SceneTest, BackdropZoomsOutOfTheCentreThenPins) {
  cSprite& b = game().res.BoardBackdrop;
  b.Width = b.Height = 1;
  b.FramesPerRow = 1;
  b.AnimDimensions = 1;
  int frames = 0;
  while (b.Width < 423 && frames < 100) {
    UpdateBoardBackdrop(game());
    ++frames;
  }
  EXPECT_EQ(frames, 27);
  UpdateBoardBackdrop(game());
  EXPECT_EQ(b.LocationX, 200);
  EXPECT_EQ(b.LocationY, 15);
  EXPECT_EQ(b.Height, 422);
}

TEST_F(SceneTest, OnlyTheMusicAndEffectsKnobsAreDrawn) {
  std::array<cSprite, kSliderKnobCount + 1>& knobs = game().res.SliderKnobs;
  // The knobs are spaced 100 px apart by index, so a quad's left edge tells which knob drew it.
  for (int32_t k = 1; k <= kSliderKnobCount; ++k) {
    knobs[k].LocationX = 100 * k;
    knobs[k].SetVertexes(game().log);
  }
  RenderSliderKnobs(game());
  // Only knobs 1 and 2 are drawn, at x 100 and 200.
  ASSERT_EQ(device->quads.size(), 2u);
  EXPECT_FLOAT_EQ(device->quads[0].Left(), 100);
  EXPECT_FLOAT_EQ(device->quads[1].Left(), 200);
}

// A whole play frame with one of everything on it. Every layer's sprites get a texture of
// their own, so the quads drawn tell which layer drew them, and in what order.
class SceneFrame : public SceneTest {
 protected:
  // No other sprite uses this colour, so LayersDrawn can tell floating-text quads from the other
  // large-font quads.
  static constexpr uint32_t kPopUpColor = 0x123456;
  // Both counters are set far from zero so that nothing falls due during the few frames a case
  // draws.
  static constexpr int32_t kFarFromDue = 600;

  SceneFrame() {
    Game& g = game();
    InitArrowSprites(g);
    InitGameOverSprite(g);
    InitPointerSprites(g);
    InitBackGround(g);
    InitLargeFont(g);
    g.app.GameMode = kModeFrantic;  // the pause button shows outside Puzzle
    g.state.LevelTimer = g.state.AddInCountdown = kFarFromDue;
    g.clock.FrameAnimSpeed = 0.3f;
    g.app.WindowedMode = false;  // the drawn pointer
    g.app.ShowFrameRate = true;
    g.screen.GameRunning = true;
    g.screen.ActiveInterface = ifGame;

    LayBoard(g, tcRed, tcGreen, {"355|364"});
    BoardState& board = g.board;
    cSprite& knocked = board.Tiles->Item(board.Tiles->KeyAt(2));
    KnockTileOff(g, knocked, true, false, -10);  // falls, with a sparkle where it was
    fallingKey = knocked.Index;
    // Arrows are set for launcher 1, so the arrows layer has something to draw.
    SetMouseArrows(g, board.Shooters.At(1));
    cSprite& marker = g.res.BombMarker;
    marker.LocationX = 300;
    marker.LocationY = 100;
    marker.Active = true;
    marker.SetVertexes(g.log);
    // With homing off, the dot keeps moving down on its own, which the pausing test watches.
    board.TrailsHoming = false;
    // Giving the launcher an animation speed makes its AnimTheta change each frame that it
    // animates.
    board.Shooters.At(1).SetAnimSpeed(0.15f);
    board.Trails.emplace();
    cSprite dot;
    dot.Width = dot.Height = 16;
    dot.LocationX = 300;
    dot.LocationY = 60;
    dot.Direction = dirDown;
    dot.Active = true;
    dot.SetAnimSpeed(0.3f);
    board.Trails->Add(dot, "K1");
    AddPopUpText(g, "50!", 410, 226, kTextRise, kPopUpColor);
    g.res.GameOverSprite.Active = true;

    // The backdrop gets the first id, 1001. Each tag name shares a single id, so all tiles except
    // the falling one share the "tiles" texture.
    Tag(g.res.BoardBackdrop, "backdrop");
    Tag(g.res.Background, "background");
    Tag(g.res.MainOverlay, "overlay");
    Tag(g.res.MainTitle, "title");
    Tag(g.res.ProgressBlockSprite, "bar");
    Tag(g.res.MeterBack, "meter");
    board.Sparkles.ForEach([&](cSprite& s) { Tag(s, "sparkles"); });
    Tag(g.res.BombMarker, "bomb marker");
    board.MouseArrows->ForEach([&](cSprite& s) { Tag(s, "arrows"); });
    board.Trails->ForEach([&](cSprite& s) { Tag(s, "trails"); });
    board.Tiles->ForEach([&](cSprite& s) { Tag(s, s.Index == fallingKey ? "falling" : "tiles"); });
    board.Shooters.ForEach([&](cSprite& s) { Tag(s, "launchers"); });
    board.ShooterBodies.ForEach([&](cSprite& s) { Tag(s, "housings"); });
    Tag(board.NextPreview, "next piece");
    Tag(g.res.GameOverSprite, "game over");
    Tag(g.res.GameTextSprite, "pause button");
    Tag(g.res.PointerSprite, "pointer");
    Tag(g.res.LargeFontSprite, "large font");
  }

  // ids[layer] inserts a 0 the first time a name is used. ids.size() already counts the new entry
  // at that point, so the first name gets 1001, the second 1002, and so on.
  void Tag(cSprite& s, const std::string& layer) {
    TextureId& id = ids[layer];
    if (id == 0) id = static_cast<TextureId>(1000 + ids.size());
    s.SetTexture(id);
  }

  // The layers one frame draws, in order, each run of quads named once. The large font
  // draws three layers: the floating texts (their colour), the score (left of the board)
  // and the pause notice.
  std::vector<std::string> LayersDrawn() {
    // Both recording lists are cleared so that only this frame's draws are read.
    device->quads.clear();
    device->texts.clear();
    game().pictureChanged = true;  // the cases set the state behind the frame's back
    RenderScene(game());
    std::map<TextureId, std::string> names;
    for (const auto& [layer, id] : ids) names[id] = layer;
    std::vector<std::string> layers;
    for (const RecordingRenderDevice::Quad& q : device->quads) {
      // A quad whose texture has no tag is named by its number; "texture 0" is an untextured quad.
      std::string layer = names.count(q.texture) ? names[q.texture] : "texture " + std::to_string(q.texture);
      // Large-font quads are split first by the pop-up colour, then by whether they start left of
      // the board.
      if (layer == "large font")
        layer = q.v[0].diffuse == kPopUpColor                 ? "texts"
                : q.Left() < game().app.BoardRect.left ? "score"
                                                       : "paused";
      // Consecutive quads of one layer collapse into a single entry, so a layer drawn at two
      // separate points, such as "score", appears twice.
      if (layers.empty() || layers.back() != layer) layers.push_back(layer);
    }
    return layers;
  }

  std::map<std::string, TextureId> ids;
  std::string fallingKey;
};

TEST_F(SceneFrame, LayersAreDrawnInTheirFixedOrder) {
  struct Case {
    const char* name;
    bool paused;
    int16_t screen;
    std::vector<std::string> layers;
  };
  const std::vector<std::string> board{"sparkles", "bomb marker", "arrows", "trails", "tiles", "launchers",
                                       "housings", "next piece"};
  // The screens' layers between the texts and the game-over picture: the menu bar (untextured
  // here), the score, the corner labels (the pause button's sheet), the counter box's light
  // and its text.
  const std::vector<std::string> screens{"texture 0", "score", "pause button", "texture 0", "score"};
  // The play and paused cases differ only in the layer drawn after the game-over picture: the
  // pause button or the pause notice.
  auto play = [&](const char* last) {
    std::vector<std::string> layers{"backdrop", "background", "overlay", "title", "bar", "meter"};
    layers.insert(layers.end(), board.begin(), board.end());
    layers.insert(layers.end(), {"falling", "texts"});
    layers.insert(layers.end(), screens.begin(), screens.end());
    layers.insert(layers.end(), {"game over", last, "pointer"});
    return layers;
  };
  const Case cases[] = {
      {"play", false, ifGame, play("pause button")},
      {"paused: all still drawn, the notice in place of the button", true, ifGame, play("paused")},
      {"game select: the next piece alone of the board", false, ifSelectGame,
       {"backdrop", "background", "overlay", "title", "meter", "next piece", "falling", "texts", "texture 0",
        "score", "pause button", "texture 0", "score", "game over", "pause button", "pointer"}},
  };
  // All cases share the fixture's state, so each case sets both the pause flag and the screen
  // before drawing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game().screen.GamePaused = c.paused;
    game().screen.ActiveInterface = static_cast<InterfaceId>(c.screen);
    EXPECT_EQ(LayersDrawn(), c.layers);
  }
}

TEST_F(SceneFrame, PausingFreezesTheBoardAndAMenuLetsTextsFloat) {
  struct Case {
    const char* name;
    bool gamePaused, menuPaused;
    bool boardMoves, textsMove;
  };
  const Case cases[] = {
      {"playing", false, false, true, true},
      {"a menu over play", false, true, false, true},
      {"paused", true, false, false, false},
      {"paused under a menu", true, true, false, false},
  };
  // Each case renders one frame and compares positions and animation phases with their values from
  // just before that frame.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game().screen.GamePaused = c.gamePaused;
    game().screen.MenuPaused = c.menuPaused;
    BoardState& board = game().board;
    const cSprite& falling = board.Tiles->Item(fallingKey);
    const cSprite& sparkle = board.Sparkles.At(1);
    const cSprite& launcher = board.Shooters.At(1);
    const cSprite& dot = board.Trails->At(1);
    const cPopUpText& text = game().board.PopUpTexts.At(1);
    // These values are copied before the frame, because the references above see the frame's
    // changes.
    const int32_t fallingY = falling.LocationY, dotY = dot.LocationY;
    const float sparkleTheta = sparkle.AnimTheta, launcherTheta = launcher.AnimTheta, textY = text.LocationY;
    RenderScene(game());
    EXPECT_EQ(falling.LocationY != fallingY, c.boardMoves);
    EXPECT_EQ(sparkle.AnimTheta != sparkleTheta, c.boardMoves);
    EXPECT_EQ(launcher.AnimTheta != launcherTheta, c.boardMoves);
    EXPECT_EQ(dot.LocationY != dotY, c.boardMoves);
    EXPECT_EQ(text.LocationY != textY, c.textsMove);
  }
}

// The text "Current Frame Rate: 61" is 22 characters long, so 22 × 7 = 154 px. The rectangle is
// 639 px wide, so x = 1 + (639 - 154) / 2 = 1 + 242 = 243 in integer division.
TEST_F(SceneFrame, TheFrameRateIsCentredOnItsMeasuredWidth) {
  game().res.FrameRateRect = {1, 10, 640, 480};
  game().clock.FramesPerSecond = 61;
  LayersDrawn();
  ASSERT_EQ(device->texts.size(), 1u);
  const RecordingRenderDevice::Text& t = device->texts[0];
  EXPECT_EQ(t.text, "Current Frame Rate: 61");
  // The rectangle runs from x 1 to 640; the device measures 7 px a character.
  EXPECT_EQ(t.x, 1 + (639 - 22 * 7) / 2);
  EXPECT_EQ(t.y, 10);
}

// A frame in which nothing changed reaches the device not at all: no draw, no present. What
// changes the picture marks it where it happens, and the next frame is drawn.
TEST_F(SceneTest, AStillFrameDrawsAndPresentsNothing) {
  // The startup screen is used here, so no board animation keeps changing the picture.
  game().screen.ActiveInterface = ifStartup;
  struct Case {
    const char* name;
    std::function<void()> change;  // empty: nothing changes
  };
  const Case cases[] = {
      {"nothing", {}},
      {"the pointer moves", [&] { DispatchMouseMove(game(), 300, 200); }},
      {"a timer ticks", [&] {
         SetModeTimers(game(), true);
         h.clock().Advance(1'100'000);  // 1.1 s
         PassTimerTicks(game());
         SetModeTimers(game(), false);
       }},
      {"a text floats", [&] { AddPopUpText(game(), "100", 400, 200, 1, 0xFFFFFF); }},
      {"the device lost its picture", [&] { device->needsFrame = true; }},
  };
  // Sixty frames are more than the 27 the backdrop's zoom takes, so it has finished before any
  // case starts.
  for (int frame = 0; frame < 60; ++frame) RenderScene(game());  // the backdrop zooms in
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int frame = 0; frame < 40; ++frame) RenderScene(game());  // the last change has passed
    // The flag is cleared so that a lost picture from an earlier case cannot count toward this
    // one.
    device->needsFrame = false;
    const size_t quads = device->quads.size();
    const int presents = device->presents;
    if (c.change) c.change();
    RenderScene(game());
    // A change must cause exactly one present, and an unchanged frame none.
    EXPECT_EQ(device->presents - presents, c.change ? 1 : 0);
    EXPECT_EQ(device->quads.size() > quads, static_cast<bool>(c.change));
  }
}

// The tutorial's box covers the play screen and its menu bar; only the pointer covers the box.
TEST_F(SceneTest, TheTutorialBoxIsDrawnOverThePlayScreenUnderThePointer) {
  Resources& r = game().res;
  // Every slot gets a distinct id from 1000 up, so the sprites set up next can be told apart by
  // texture.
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
  // For a texture that was not drawn, the lambda returns the list's length, which the last two
  // checks rely on.
  const auto at = [](const std::vector<TextureId>& v, TextureId t) { return std::find(v.begin(), v.end(), t) - v.begin(); };
  const std::vector<TextureId> drawn = order(true);
  ASSERT_FALSE(drawn.empty());
  // The pointer's quad must be the last one drawn.
  EXPECT_EQ(drawn.back(), r.PointerSprite.Texture());
  EXPECT_GT(at(drawn, r.MessageBoxPanel.Texture()), at(drawn, r.MenuBarOverlay.Texture()));
  EXPECT_LT(at(drawn, r.MessageBoxPanel.Texture()), static_cast<long>(drawn.size()));
  const std::vector<TextureId> plain = order(false);
  // Without the tutorial, the message box panel is not drawn at all.
  EXPECT_EQ(at(plain, r.MessageBoxPanel.Texture()), static_cast<long>(plain.size()));
}

}  // namespace
}  // namespace flumox
