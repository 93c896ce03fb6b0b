#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang (build-fuzz) and runs each for a set time, starting
# from its seed corpus in fuzz/corpus/<target>/. New inputs go to build-fuzz/corpus/<target>/;
# a crash is written to build-fuzz/ as crash-<hash>.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]   (defaults: 60 seconds, every target)
#   bash scripts/fuzz.sh 0                       (each target over its seeds only, once)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh clang
seconds="${1:-60}"
shift || true
targets=("$@")
((${#targets[@]})) || targets=(fuzz_data_file fuzz_ini_file fuzz_layout fuzz_saved_game fuzz_sim_script fuzz_replay_file fuzz_records)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUMOX_FUZZ=ON \
  -DFLUMOX_TESTS=OFF -DFLUMOX_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"
# Undefined behaviour ends the run as a crash does, with its input written out.
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  echo "== $t"
  if [[ "$seconds" == 0 ]]; then
    build-fuzz/fuzz/"$t" -runs=0 "fuzz/corpus/$t"
  else
    (cd build-fuzz && fuzz/"$t" -max_total_time="$seconds" -print_final_stats=1 "corpus/$t" "../fuzz/corpus/$t")
  fi
done
