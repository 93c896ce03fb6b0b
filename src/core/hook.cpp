// SPDX-License-Identifier: GPL-3.0-or-later
// The one report for a hook that nobody installed.
#include "core/hook.h"

#include <cstdio>
#include <string>

#include "core/guard.h"

namespace flumox {

void HookNotInstalled(const char* name) {
  std::fprintf(stderr, "flumox: hook %s called before it was installed\n", name);
  Raise(kErrObjectNotSet, std::string("Hook not installed: ") + name);
}

}  // namespace flumox
