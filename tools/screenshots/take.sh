#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the review screenshots: runs each script here through flumox-sim, writing PNGs to OUT.
# Usage: bash tools/screenshots/take.sh BUILD_DIR OUT_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
sim="$(realpath "$1")/flumox-sim"
out="$(mkdir -p "$2" && realpath "$2")"
for script in "$here"/*.sim; do
  name="$(basename "$script" .sim)"
  home="$(mktemp -d)"
  sed "s|@OUT@|$out|g" "$script" >"$home/script.sim"
  "$sim" --home "$home" --seed 1 "$home/script.sim" >/dev/null
  rm -rf "$home"
  echo "$name: $(cd "$out" && ls "$name"*.png | tr '\n' ' ')"
done
