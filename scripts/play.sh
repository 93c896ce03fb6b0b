#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game (with its generated art and sound) and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DFLUMOX_TESTS=OFF -DFLUMOX_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target flumox
exec ./build/flumox
