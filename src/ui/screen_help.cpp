// The help and credits pages are lines of small text over the help overlay; one button flips them.
#include "ui/screen_help.h"

#include <array>

#include "core/guard.h"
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
constexpr const char* kHelpTitle = "How to Play";
constexpr const char* kCreditsTitle = "About the Game";

struct PageLine {
  int32_t y;
  int32_t color;
  const char* text;
};

constexpr std::array<PageLine, 20> kHelpPage{{
    {65, kWhite, "Click the launchers to launch"},
    {80, kWhite, "pieces into the board. Create groups of 4 or more "},
    {95, kWhite, "of the same color or shape and they'll be"},
    {110, kWhite, "removed from the board."},
    {130, kYellow, "Arcade Mode..."},
    {150, kWhite, "Fast paced arcade action!"},
    {165, kWhite, "Clear each level before your time runs out"},
    {180, kWhite, "How many levels can YOU clear?"},
    {200, kYellow, "Puzzle Mode..."},
    {220, kWhite, "There's no timer"},
    {235, kWhite, "Just relax and plan your moves"},
    {250, kWhite, "Try to clear the board with the fewest"},
    {265, kWhite, "shots possible."},
    {285, kYellow, "Frantic Mode..."},
    {305, kWhite, "Board starts empty and the game starts slow"},
    {320, kWhite, "The longer you play the more 'Frantic' it gets!"},
    {335, kWhite, "How long can YOU survive before"},
    {350, kWhite, "the board fills up?"},
    {375, kYellow, "Take the Tutorial...you'll see how it's done!"},
    {408, kYellow, "(Click to return to menu)"},
}};

// The names are the team's; the last lines thank the libraries the game and its tools are
// built on, below the page's own lines.
constexpr std::array<PageLine, 15> kCreditsPage{{
    {80, kYellow, "CREDITS"},
    {110, kYellow, "Another fun game by"},
    {125, kYellow, "Vexmoor"},
    {155, kWhite, "Lettering drawn from the DejaVu fonts"},
    {185, kYellow, "Music and Sound"},
    {215, kWhite, "All music and sound effects created by"},
    {230, kWhite, "Ilse Marrowind"},
    {260, kYellow, "Testing"},
    {290, kWhite, "Tobin Ashgrove"},
    {310, kWhite, "Corra Veldt"},
    {330, kWhite, "Ansel Pimbury"},
    {365, kYellow, "(Click to return to menu)"},
    {395, kWhite, "Made with SDL2, SDL2_image, SDL2_mixer,"},
    {410, kWhite, "SDL2_ttf, cairo and espeak-ng; tested"},
    {425, kWhite, "with GoogleTest and Google Benchmark"},
}};

void Draw(Game& game, const cSprite& s) { Render(s, *game.platform.render, game.log); }

template <size_t N>
void DrawPage(Game& game, const std::array<PageLine, N>& page) {
  for (const PageLine& line : page) DrawBitMapText(game, line.text, kPageCentreX, line.y, kAlignCenter, line.color);
}

}  // namespace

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
    DrawBitMapText(game, game.ui.ShowingCredits ? kCreditsTitle : kHelpTitle, kPageCentreX, kTitleY, kAlignCenter,
                   kWhite);
    if (game.ui.ShowingCredits) {
      DrawPage(game, kCreditsPage);
      return;
    }
    DrawPage(game, kHelpPage);
    // The button's sprite is shared with other drawings of the frame: placed as it is drawn.
    cSprite& button = r.GameTextSprite;
    button.FrameCurrent = game.app.CreditsButtonFrame;
    button.LocationX = kCreditsButtonX;
    button.LocationY = kCreditsButtonY;
    button.SetVertexes(game.log);
    Draw(game, button);
  });
}

void m_MouseDown_Help(Game& game, int32_t) {
  Guard(game.log, "m_MouseDown_Help", [&] {
    const int32_t x = PointerX(game), y = PointerY(game);
    int32_t r = FirstRegionAt(game.ui.regions.MenuBarRects, {kMenuBarExit, kMenuBarOptions, kMenuBarMenu}, x, y);
    if (Inside(game.ui.regions.CreditsButtonRect, x, y)) r = kCreditsButton;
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
    const bool onButton = Inside(game.ui.regions.CreditsButtonRect, PointerX(game), PointerY(game));
    if (!onButton || game.ui.ShowingCredits) {
      // Only the left button leaves the screen; any button turns the credits page back.
      game.ui.ShowingCredits = false;
      m_MouseUp_Game(game, button);
      return;
    }
    if (game.res.HighlightSprite.Region_MouseDown == kCreditsButton) game.ui.ShowingCredits = true;
  });
}

}  // namespace flumox
