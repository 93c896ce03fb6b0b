#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one scenario script and compares what it dumps with the expected text beside it.
# A line "# restart" ends one run of the program; the next part runs on the same home, as
# the game started again. A line "# same-dumps A B except FIELD..." asks that the A-th and
# B-th dumps agree on every field but those named (a game left and the same game resumed).
# FLUMOX_REGENERATE=1 writes the expected text instead (review the diff before committing).
set -euo pipefail
sim="$(realpath "$1")"
script="$(realpath "$2")"
expected="${script%.sim}.expected"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
actual="$home/actual"
awk -v dir="$home" 'BEGIN { part = dir "/part1.sim" } /^# restart$/ { close(part); part = dir "/part" (++n + 1) ".sim"; next } { print > part }' "$script"
: >"$actual"
for part in $(ls "$home"/part*.sim | sort -V); do
  (cd "$home" && "$sim" --home "$home" --seed 1 "$part" >>"$actual")
done
# The n-th dump of the run, one field to a line, less the fields named.
dump_without() {
  local n="$1"
  shift
  awk -v n="$n" -v skip=" $* " '
    /^\{$/ { ++count; next }
    /^\}$/ { next }
    count == n {
      name = $1; gsub(/[":]/, "", name)
      if (index(skip, " " name " ") == 0) print
    }' "$actual"
}
while read -r _ _ a b _ fields; do
  if ! diff -u --label "dump $a" --label "dump $b" <(dump_without "$a" "$fields") <(dump_without "$b" "$fields"); then
    echo "dumps $a and $b differ beyond: $fields" >&2
    exit 1
  fi
done < <(grep '^# same-dumps ' "$script")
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
