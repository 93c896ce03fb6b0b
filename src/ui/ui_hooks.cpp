// Installs the screens' routines on the context's hooks.
#include "ui/ui_hooks.h"

#include "state/game.h"
#include "ui/screens.h"

namespace flumox {

void InstallUiHooks(Game& game) { game.hooks.SetActiveInterface = SetActiveInterface; }

}  // namespace flumox
