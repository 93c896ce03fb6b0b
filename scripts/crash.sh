#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Many kill runs: the player killed with SIGKILL at random moments while it saves, the data
# files checked after each (CTest runs a few as crash_kill_during_save).
#   bash scripts/crash.sh [RUNS] [SEED]      (defaults: 500 runs, seed 1)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUMOX_TESTS=ON >/dev/null
cmake --build build-tests -j"$(nproc)" --target flumox-soak flumox-kill-saves
build-tests/flumox-kill-saves build-tests/flumox-soak "${1:-500}" "${2:-1}"
