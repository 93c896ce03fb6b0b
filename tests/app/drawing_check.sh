#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Each script runs twice on a fresh home. First drawing every frame both ways, the changed
# rectangles and the whole frame, compared pixel for pixel (the runner fails on any pixel
# that differs); then drawing only the frames it shoots. What the two runs dump, save and
# shoot must be the same byte for byte: drawing moves nothing on. Every script must run to
# its end: one that stops part way has checked less than it says.
set -uo pipefail
# Usage: drawing_check.sh SIM [--scale N] SCRIPT...
sim="$(realpath "$1")"
shift
simArgs=()
if [[ "${1:-}" == --scale ]]; then
  simArgs=(--scale "$2")
  shift 2
fi
failed=0
for given in "$@"; do
  script="$(realpath "$given")"
  name="$(basename "$script" .sim)"
  drawn="$(mktemp -d)"
  bare="$(mktemp -d)"
  (cd "$drawn" && "$sim" "${simArgs[@]}" --home "$drawn" --seed 1 --check-drawing "$script" >dump 2>err)
  drawnStatus=$?
  (cd "$bare" && "$sim" "${simArgs[@]}" --home "$bare" --seed 1 "$script" >dump 2>err)
  bareStatus=$?
  if [[ $bareStatus != 0 ]]; then
    # A script stopped part way (a click that missed, a game that had ended) checks too little.
    echo "$name: exit status $bareStatus:"
    grep -v "drawing check" "$bare/err"
    failed=1
  elif ! grep -q "frames compared, 0 differ" "$drawn/err"; then
    echo "$name: the changed rectangles and the whole frame differ"
    grep "drawing check" "$drawn/err"
    failed=1
  elif [[ $drawnStatus != "$bareStatus" ]]; then
    echo "$name: exit status $drawnStatus drawing every frame, $bareStatus drawing only shots"
    failed=1
  else
    for file in "$drawn"/dump "$drawn"/*.dat "$drawn"/*.png; do
      [[ -e "$file" ]] || continue
      if ! cmp -s "$file" "$bare/$(basename "$file")"; then
        echo "$name: $(basename "$file") differs without drawing"
        failed=1
      fi
    done
  fi
  grep "drawing check" "$drawn/err" | sed "s/^/$name: /"
  rm -rf "$drawn" "$bare"
done
exit $failed
