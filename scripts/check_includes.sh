#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads every #include in src/ against the layer table in docs/DEVELOPING.md and
# fails on any edge the table does not allow. Usage: bash scripts/check_includes.sh [TABLE_FILE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
readme="$(realpath "${1:-$root/docs/DEVELOPING.md}")"
cd "$root"
mapfile -t sources < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
awk -v table="$readme" '
  # The layer of a path below src/: its first folder, or platform/<backend> for a backend.
  function layer_of(path) {
    if (path ~ /^platform\/(sdl|headless)\//) return substr(path, 1, index(substr(path, 10), "/") + 8)
    if (index(path, "/") == 0) return ""
    return substr(path, 1, index(path, "/") - 1)
  }
  function fail(text) {
    printf "%s:%d: %s\n", FILENAME, FNR, text
    bad++
  }
  BEGIN {
    layers = 0
    while ((getline line < table) > 0) {
      if (line ~ /<!-- layers:begin -->/) { inside = 1; continue }
      if (line ~ /<!-- layers:end -->/) { inside = 0; continue }
      if (!inside || line !~ /^\| *`/) continue
      split(line, cell, "|")
      name = cell[2]
      gsub(/[` ]/, "", name)
      known[name] = 1
      layers++
      # Every `name` in the second column is allowed; the rest of it is comment.
      rest = cell[3]
      while (match(rest, /`[^`]+`/)) {
        allowed[name, substr(rest, RSTART + 1, RLENGTH - 2)] = 1
        rest = substr(rest, RSTART + RLENGTH)
      }
    }
    if (layers == 0) {
      print "check_includes: no layer table between <!-- layers:begin --> and <!-- layers:end --> in " table
      exit 2
    }
  }
  FNR == 1 {
    path = FILENAME
    sub(/^src\//, "", path)
    from = layer_of(path)
    if (!(from in known)) fail("the folder of this file is not in the layer table")
  }
  /^[ \t]*#[ \t]*include[ \t]*"/ {
    target = $0
    sub(/^[^"]*"/, "", target)
    sub(/".*$/, "", target)
    to = layer_of(target)
    if (target ~ /(^|\/)\.\.?\//) fail("relative include \"" target "\"; write \"layer/file.h\"")
    else if (!(to in known)) fail("include \"" target "\" names no layer; write \"layer/file.h\"")
    else if (to != from && !((from, to) in allowed)) fail(from " may not include " to " (\"" target "\")")
  }
  /^[ \t]*#[ \t]*include[ \t]*<SDL/ {
    if (from != "platform/sdl" && from != "platform/headless") fail("SDL headers belong to the platform backends only")
  }
  END {
    if (bad) {
      printf "check_includes: %d forbidden include(s); the allowed table is in %s\n", bad, table
      exit 1
    }
  }' "${sources[@]}"
