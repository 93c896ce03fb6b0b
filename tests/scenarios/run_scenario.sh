#!/usr/bin/env bash
# Runs one scenario script and compares what it dumps with the expected text beside it.
# FLUMOX_REGENERATE=1 writes the expected text instead (review the diff before committing).
set -euo pipefail
sim="$(realpath "$1")"
script="$(realpath "$2")"
expected="${script%.sim}.expected"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
actual="$home/actual"
(cd "$home" && "$sim" --home "$home" --seed 1 "$script" >"$actual")
# NAME.sim2, when there is one, is the program started again on the same data files.
continuation="${script%.sim}.sim2"
if [[ -f "$continuation" ]]; then
  (cd "$home" && "$sim" --home "$home" --seed 2 "$continuation" >>"$actual")
fi
if [[ "${FLUMOX_REGENERATE:-}" == 1 ]]; then
  cp "$actual" "$expected"
  echo "wrote $expected"
  exit 0
fi
if [[ ! -f "$expected" ]]; then
  echo "no expected output: $expected (run with FLUMOX_REGENERATE=1)" >&2
  exit 1
fi
diff -u "$expected" "$actual"
