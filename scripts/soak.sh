#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The long soak: the headless player under AddressSanitizer and UndefinedBehaviorSanitizer,
# in its own build tree (build-sanitize), for many games of every mode and difficulty. With
# --replays every game the game recorded is kept and then played back by the runner (built
# with the same sanitizers), each to its recorded score and board.
#   bash scripts/soak.sh [GAMES] [SEED] [--replays]      (defaults: 900 games, seed 1)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
replays=0
args=()
for arg in "$@"; do
  if [[ "$arg" == --replays ]]; then replays=1; else args+=("$arg"); fi
done
games="${args[0]:-900}"
seed="${args[1]:-1}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUMOX_SANITIZE=ON -DFLUMOX_TESTS=ON \
  -DFLUMOX_BENCH=OFF "${launcher[@]}" >/dev/null
targets=(flumox-soak)
((replays == 0)) || targets+=(flumox-sim)
cmake --build build-sanitize -j"$(nproc)" --target "${targets[@]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if ((replays == 0)); then
  time build-sanitize/flumox-soak --games "$games" --seed "$seed"
  exit
fi
kept="$(mktemp -d)"
trap 'rm -rf "$kept"' EXIT
time build-sanitize/flumox-soak --games "$games" --seed "$seed" --replays "$kept"
time bash tests/soak/play_back.sh "$kept" build-sanitize/flumox-sim | tail -n 1
