#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays back every replay a soak kept (--replays DIR), each by `flumox-sim --replay` on a fresh
# home, and needs the recorded final score and board each time. Prints one line per replay
# that matched ("NNN-Mode-D[-resumed]") and a summary; status 1 when any did not.
#   play_back.sh REPLAYS_DIR FLUMOX-SIM
set -euo pipefail
dir="$1"
sim="$(realpath "$2")"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
failed=0 played=0
for file in "$dir"/*.replay; do
  [[ -e "$file" ]] || continue
  name="$(basename "$file" .replay)"
  played=$((played + 1))
  rm -rf "$home/play" && mkdir -p "$home/play"
  if ! out="$("$sim" --home "$home/play" --replay "$file" 2>&1)"; then
    echo "$name: $out" >&2
    failed=$((failed + 1))
    continue
  fi
  grep -q "^final score: \([0-9]*\), recorded \1 (the same)$" <<<"$out" && grep -qx "final board: the same" <<<"$out" ||
    { echo "$name: $out" >&2; failed=$((failed + 1)); continue; }
  echo "$name"
done
echo "played back $played replays, $((played - failed)) to the same end"
((failed == 0 && played > 0))
