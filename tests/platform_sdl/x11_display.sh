#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on a virtual X display of its own. Skipped (77) where Xvfb is missing.
set -uo pipefail
command -v Xvfb >/dev/null || { echo "no Xvfb: skipped"; exit 77; }
xvfb=""
cleanup() { [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null; }
trap cleanup EXIT
# Xvfb picks a free display number and writes it to the pipe.
exec {fd}<> <(:)
# -noreset: between two tests no client is left, and a resetting server refuses the next one.
Xvfb -displayfd "$fd" -screen 0 640x480x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 -u "$fd" number || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$number" "$@"
