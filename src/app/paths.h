// SPDX-License-Identifier: GPL-3.0-or-later
// Where media are found and data files are kept.
#pragma once

#include <string>

#include "state/game.h"

namespace flumox {

// programDir: the directory of the executable. mediaOverride and homeOverride win when set.
// The data folder is empty when none can be told (no FLUMOX_HOME, XDG_DATA_HOME or HOME, and
// no writable build tree).
Paths ResolvePaths(const std::string& programDir, const std::string& mediaOverride,
                   const std::string& homeOverride);
std::string ExecutableDir();
// The window's icon: drawn with the media in a build tree, in the prefix's icon theme once
// installed. Empty when neither is there.
std::string WindowIconPath(const Paths& paths);

}  // namespace flumox
