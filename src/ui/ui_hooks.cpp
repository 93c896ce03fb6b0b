// SPDX-License-Identifier: GPL-3.0-or-later
// Installs the screens' routines on the context's hooks.
#include "ui/ui_hooks.h"

#include "state/game.h"
#include "ui/screens.h"

namespace flumox {

void InstallUiHooks(Game& game) {
  game.hooks.SetActiveInterface = [](Game& g, int16_t id) { SetActiveInterface(g, static_cast<InterfaceId>(id)); };
}

}  // namespace flumox
