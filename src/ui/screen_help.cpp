// SPDX-License-Identifier: GPL-3.0-or-later
// The help, keys and credits pages are lines of small text over the help overlay; two buttons flip them.
#include "ui/screen_help.h"

#include <algorithm>
#include <array>

#include "core/guard.h"
#include "core/words.h"
#include "gfx/bitmap_text.h"
#include "gfx/sprite_render.h"
#include "state/game.h"
#include "ui/highlight.h"
#include "ui/pointer_position.h"
#include "ui/regions.h"
#include "ui/screen_game.h"

namespace flumox {
namespace {

constexpr int32_t kYellow = 0xFFFF00, kWhite = 0xFFFFFF;
constexpr int32_t kPageCentreX = 410;
// The backdrop covers the board and a margin of 6 pixels beside it and 7 above and below.
constexpr Rect kBackdrop{194, 8, 627, 444};
constexpr float kBackdropFrame = 3;
constexpr int32_t kCreditsButtonX = 546, kCreditsButtonY = 412;
// The credits button is region 1 of the help screen, beside the menu bar's 10 to 12.
constexpr int32_t kCreditsButton = 1;
// The overlay's ribbon is left blank by the art: each page writes its own name in it.
constexpr int32_t kTitleY = 31;
constexpr const char* kHelpTitle = N_("How to Play");
constexpr const char* kCreditsTitle = N_("About the Game");
constexpr const char* kKeysTitle = N_("Controls");
constexpr int32_t kKeysButton = 2;
constexpr int32_t kKeysButtonX = 210, kKeysButtonY = 412;
constexpr int16_t kKeysFrameNormal = 12, kKeysFrameHovered = 13;

// A paragraph: its lines are 15 pixels apart, broken where the text has "\n" (so each language
// breaks its own), and translated unless it is a name.
struct PageLine {
  int32_t y;
  int32_t color;
  const char* text;
  bool translated = true;
};

// Every page ends with the way back, on this line, clear of the frame below it.
constexpr int32_t kWayBackY = 408;

constexpr std::array<PageLine, 9> kHelpPage{{
    {65, kWhite, N_("Click the launchers to launch\n"
                    "pieces into the board. Create groups of 4 or more \n"
                    "of the same color or shape and they'll be\n"
                    "removed from the board.")},
    {130, kYellow, N_("Arcade Mode...")},
    {150, kWhite, N_("Fast paced arcade action!\n"
                     "Clear each level before your time runs out\n"
                     "How many levels can YOU clear?")},
    {200, kYellow, N_("Puzzle Mode...")},
    {220, kWhite, N_("There's no timer\n"
                     "Just relax and plan your moves\n"
                     "Try to clear the board with the fewest\n"
                     "shots possible.")},
    {285, kYellow, N_("Frantic Mode...")},
    {305, kWhite, N_("Board starts empty and the game starts slow\n"
                     "The longer you play the more 'Frantic' it gets!\n"
                     "How long can YOU survive before\n"
                     "the board fills up?")},
    {375, kYellow, N_("Take the Tutorial...you'll see how it's done!")},
    {kWayBackY, kYellow, N_("(Click to return to menu)")},
}};

// What the first page leaves out, in its style: the keys and the controller (the mouse is not
// needed), pausing, and what the Arcade's special pieces do.
constexpr std::array<PageLine, 10> kKeysPage{{
    {65, kYellow, N_("Keys...")},
    {85, kWhite, N_("Arrows move around the launchers and buttons\n"
                    "Space fires the lit launcher or presses a button\n"
                    "Esc opens the options, Enter closes a message\n"
                    "Y and N answer a question\n"
                    "F11 or Alt+Enter: a window or full screen")},
    {165, kYellow, N_("Controller...")},
    {185, kWhite, N_("D-pad moves, A fires or presses, B is Esc")},
    {205, kYellow, N_("Pausing...")},
    {225, kWhite, N_("Click Pause in Arcade and Frantic to stop\n"
                     "the clock, or press Esc for the options\n"
                     "Play also waits while the game is in the\n"
                     "background or minimised")},
    {290, kYellow, N_("Power-ups...")},
    {310, kWhite, N_("Blaster: destroys everything in its path\n"
                     "Wild Card: turns into the piece it hits\n"
                     "Bomb: blows up what it hits and all around it\n"
                     "Blockers never move when they're hit:\n"
                     "work around them, or bomb or blast them away")},
    {390, kYellow, N_("Take the Tutorial...you'll see how it's done!")},
    {kWayBackY, kYellow, N_("(Click to return to menu)")},
}};

// The names are the team's; the music and sounds come from the generator in tools/assets.
// The libraries the game and its tools are built on are thanked above the way back.
constexpr std::array<PageLine, 13> kCreditsPage{{
    {80, kYellow, N_("CREDITS")},
    {110, kYellow, N_("Another fun game by")},
    {125, kYellow, "Vexmoor", false},
    {155, kWhite, N_("Lettering drawn from the DejaVu fonts")},
    {185, kYellow, N_("Music and Sound")},
    {205, kWhite, N_("All music and sound effects are made\n"
                     "by the game's own generator")},
    {250, kYellow, N_("Testing")},
    {270, kWhite, "Tobin Ashgrove", false},
    {285, kWhite, "Corra Veldt", false},
    {300, kWhite, "Ansel Pimbury", false},
    {330, kYellow, N_("Free software: GNU GPL 3 or later")},
    {355, kWhite, N_("Made with SDL2, SDL2_image, SDL2_mixer,\n"
                     "SDL2_ttf, cairo and espeak-ng; tested\n"
                     "with GoogleTest and Google Benchmark")},
    {kWayBackY, kYellow, N_("(Click to return to menu)")},
}};

void Draw(Game& game, const cSprite& s) { Render(s, *game.platform.render, game.log); }

template <size_t N>
void DrawPage(Game& game, const std::array<PageLine, N>& page) {
  for (const PageLine& paragraph : page) {
    int32_t y = paragraph.y;
    for (const std::string& line : HelpLines(paragraph.translated ? Words(paragraph.text) : paragraph.text)) {
      DrawBitMapText(game, line, kPageCentreX, y, kAlignCenter, paragraph.color);
      y += kHelpLineStep;
    }
  }
}

// The buttons' sprite is shared with other drawings of the frame: placed as it is drawn.
void DrawButton(Game& game, int16_t frame, int32_t x, int32_t y) {
  cSprite& button = game.res.GameTextSprite;
  button.FrameCurrent = frame;
  button.LocationX = static_cast<float>(x);
  button.LocationY = static_cast<float>(y);
  button.SetVertexes(game.log);
  Draw(game, button);
}

bool OnAPage(const Game& game) { return game.ui.ShowingCredits || game.ui.ShowingKeys; }

}  // namespace

std::vector<std::string> HelpLines(std::string_view paragraph) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = paragraph.find('\n', start)) != std::string_view::npos; start = end + 1)
    lines.emplace_back(paragraph.substr(start, end - start));
  lines.emplace_back(paragraph.substr(start));
  return lines;
}

void UpdateHelp(Game& game) {
  if (!game.screen.HelpShown) return;
  Guard(game.log, "UpdateHelp", [&] {
    Resources& r = game.res;
    cSprite& backdrop = r.SelectionSprite;
    backdrop.LocationX = kBackdrop.left;
    backdrop.LocationY = kBackdrop.top;
    backdrop.Width = static_cast<float>(kBackdrop.Width());
    backdrop.Height = static_cast<float>(kBackdrop.Height());
    backdrop.FrameCurrent = kBackdropFrame;
    backdrop.Active = true;
    backdrop.SetVertexes(game.log);
    r.HelpOverlaySprite.SetVertexes(game.log);
  });
}

void RenderHelp(Game& game) {
  if (!game.screen.HelpShown) return;
  Guard(game.log, "RenderHelp", [&] {
    Resources& r = game.res;
    Draw(game, r.SelectionSprite);
    Draw(game, r.HelpOverlaySprite);
    const char* title = game.ui.ShowingCredits ? kCreditsTitle : game.ui.ShowingKeys ? kKeysTitle : kHelpTitle;
    DrawBitMapText(game, Words(title), kPageCentreX, kTitleY, kAlignCenter, kWhite);
    if (game.ui.ShowingCredits) {
      DrawPage(game, kCreditsPage);
      return;
    }
    if (game.ui.ShowingKeys) {
      DrawPage(game, kKeysPage);
      return;
    }
    DrawPage(game, kHelpPage);
    DrawButton(game, game.app.CreditsButtonFrame, kCreditsButtonX, kCreditsButtonY);
    DrawButton(game, game.ui.KeysButtonHovered ? kKeysFrameHovered : kKeysFrameNormal, kKeysButtonX, kKeysButtonY);
  });
}

void m_MouseDown_Help(Game& game, int32_t) {
  Guard(game.log, "m_MouseDown_Help", [&] {
    const int32_t x = PointerX(game), y = PointerY(game);
    int32_t r = FirstRegionAt(game.ui.regions.MenuBarRects, {kMenuBarExit, kMenuBarOptions, kMenuBarMenu}, x, y);
    if (Inside(game.ui.regions.CreditsButtonRect, x, y)) r = kCreditsButton;
    if (Inside(game.ui.regions.KeysButtonRect, x, y)) r = kKeysButton;
    if (game.state.TutorialRunning && r != kMenuBarMenu) return;
    if (r >= kMenuBarMenu) SetButtonImage(game, r - kMenuBarMenu, kButtonPressed);
    if (r == 0) return;
    cSprite& h = game.res.HighlightSprite;
    h.FrameCurrent = 1;
    h.Region_MouseDown = r;
  });
}

void m_MouseUp_Help(Game& game, int32_t button) {
  Guard(game.log, "m_MouseUp_Help", [&] {
    const RegionTables& t = game.ui.regions;
    const int32_t x = PointerX(game), y = PointerY(game);
    const int32_t on = Inside(t.CreditsButtonRect, x, y) ? kCreditsButton : Inside(t.KeysButtonRect, x, y) ? kKeysButton : 0;
    if (on == 0 || OnAPage(game)) {
      // Only the left button leaves the screen; any button turns a page back to the first.
      game.ui.ShowingCredits = false;
      game.ui.ShowingKeys = false;
      m_MouseUp_Game(game, button);
      return;
    }
    if (game.res.HighlightSprite.Region_MouseDown != on) return;
    if (on == kCreditsButton) game.ui.ShowingCredits = true;
    if (on == kKeysButton) game.ui.ShowingKeys = true;
  });
}

void TurnHelpPage(Game& game, int32_t by) {
  const int32_t page = game.ui.ShowingCredits ? 2 : game.ui.ShowingKeys ? 1 : 0;
  const int32_t next = std::clamp(page + by, 0, 2);
  game.ui.ShowingKeys = next == 1;
  game.ui.ShowingCredits = next == 2;
  if (next != page) game.pictureChanged = true;
}

}  // namespace flumox
