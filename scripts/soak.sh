#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The long soak: the headless player under AddressSanitizer and UndefinedBehaviorSanitizer,
# in its own build tree (build-sanitize), for many games of every mode and difficulty.
#   bash scripts/soak.sh [GAMES] [SEED]      (defaults: 900 games, seed 1)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
games="${1:-900}"
seed="${2:-1}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUMOX_SANITIZE=ON -DFLUMOX_TESTS=ON \
  -DFLUMOX_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-sanitize -j"$(nproc)" --target flumox-soak
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
time build-sanitize/flumox-soak --games "$games" --seed "$seed"
