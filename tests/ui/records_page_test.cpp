// SPDX-License-Identifier: GPL-3.0-or-later
// The records page as drawn in each language: every text and button inside the page, none on another.
#include "ui/screen_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/words.h"
#include "flow/replays.h"
#include "gfx/bitmap_text.h"
#include "state/game.h"
#include "storage/replay_file.h"
#include "support/headless_game.h"
#include "ui/catalog_languages.h"
#include "ui/dispatch.h"
#include "ui/drawn_frame.h"
#include "ui/message_box.h"
#include "ui/mouse_input.h"
#include "ui/screens.h"

namespace flumox {
namespace {

using testing::DrawnLine;

constexpr Rect kPage{194, 8, 627, 444};  // the page's frame
constexpr int32_t kMargin = 12;          // what every text and button keeps from its edges
constexpr int32_t kSmallHeight = 12;     // a small line's ink, from the top of its cell
constexpr int32_t kWatchWidth = 96, kWatchHeight = 20;

struct Box {
  std::string what;
  Rect r;
};

bool Meet(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class RecordsPageDrawing : public testing::DrawnFrameTest, public ::testing::WithParamInterface<std::string> {
 protected:
  RecordsPageDrawing() {
    SetUpWords(std::string(FLUMOX_MEDIA_DIR) + "/locale", GetParam());
    InitCheckSprite(game);
    game.screen.RecordsShown = true;
    game.screen.PanelState[ifRecords] = kPanelIdle;
    game.screen.PanelSize[ifRecords] = kPage.Height();
    game.app.HighScorePage = 2;  // both arrows
    game.ui.RecordsPlayerName = std::string(kMaxNameLength, 'W');
    // The widest figures play leaves (0 is the widest digit).
    const PlayerStats wide{.started = 90000, .finished = 90000, .won = 90000, .bestLevel = 40,
                           .longestSeconds = 9 * 3600, .bestScore = 9000000, .bestCombo = 90,
                           .pops = 900000, .shots = 900000, .powerUps = 90000, .seconds = 90 * 3600};
    game.ui.RecordsShown.assign(3, wide);
    game.ui.RecordsReplays.fill(true);
  }
  ~RecordsPageDrawing() override { SetUpWords("", ""); }
};

TEST_P(RecordsPageDrawing, EveryTextAndButtonStaysInsideThePageAndClearOfTheOthers) {
  RenderRecords(game);
  std::vector<Box> boxes;
  for (const DrawnLine& l : Lines())
    boxes.push_back({"\"" + l.text + "\"", Rect{l.pen, l.y, l.pen + TextWidthSmall(l.text), l.y + kSmallHeight}});
  const size_t texts = boxes.size();
  ASSERT_GT(texts, 40u);  // the player, the difficulty, 3 titles, 3 blocks of 9 figures and labels
  for (const testing::PlacedSprite& s : Placed(game.res.WatchButtonSprite))
    boxes.push_back({"a watch button", Rect{s.x, s.y, s.x + kWatchWidth, s.y + kWatchHeight}});
  ASSERT_EQ(boxes.size(), texts + kRecordsWatchButtons);
  const Rect inside{kPage.left + kMargin, kPage.top + kMargin, kPage.right - kMargin, kPage.bottom - kMargin};
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Rect& r = boxes[i].r;
    EXPECT_TRUE(r.left >= inside.left && r.right <= inside.right && r.top >= inside.top && r.bottom <= inside.bottom)
        << GetParam() << ": " << boxes[i].what << " spans " << r.left << ".." << r.right << " at " << r.top;
    for (size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(Meet(r, boxes[j].r)) << GetParam() << ": " << boxes[i].what << " meets " << boxes[j].what;
  }
}

// A watch button plays only a replay this build made: one from another build would play a
// different game, so it is refused with the reason and nothing is watched.
TEST(RecordsPageWatch, OnlyThisBuildsReplaysAreWatched) {
  testing::HeadlessGame h;
  Game& game = *h.game;
  std::vector<std::string> boxes;
  game.hooks.RunModalFrame = [&](Game& g) {
    boxes.push_back(g.ui.box.MessageText);
    g.ui.box.MessageResult = kMsgResultOk;
  };
  game.screen.ActiveInterface = ifRecords;
  game.ui.RecordsPlayerName = "Ann";
  game.ui.RecordsReplays.fill(true);
  const Rect watch = RecordsWatchRect(0);  // the first block's last game: Arcade's
  struct Row {
    std::string build;
    bool watched;
    std::vector<std::string> boxes;
  };
  const Row rows[] = {
      {"another build", false, {"This replay cannot be played: it was made by another build of the game."}},
      {ReplayBuild(), true, {}},
  };
  for (const Row& row : rows) {
    Replay replay;
    replay.build = row.build;
    replay.player = "Ann";
    replay.mode = kModeArcade;
    std::string why;
    ASSERT_TRUE(WriteReplayFile(ReplayPath(game, "Ann", kModeArcade, ReplayKind::Last), replay, why)) << why;
    boxes.clear();
    game.replay.watchRequested = false;
    DispatchMouseMove(game, watch.left + 4, watch.top + 4);
    DispatchMouseDown(game, LeftButton(game));
    DispatchMouseUp(game, LeftButton(game));
    EXPECT_EQ(game.replay.watchRequested, row.watched) << row.build;
    EXPECT_EQ(boxes, row.boxes) << row.build;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, RecordsPageDrawing, ::testing::ValuesIn(EnglishAndCatalogLanguages()),
                         [](const auto& param) { return param.param.empty() ? std::string("en") : param.param; });

}  // namespace
}  // namespace flumox
