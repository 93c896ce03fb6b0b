#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real game full screen on a virtual X display with no window manager, where
# nothing answers the full-screen request: the window must still come to cover the screen,
# as the frame is drawn for that size. Skipped (77) where Xvfb or xwininfo is missing.
set -uo pipefail
game="$(realpath "$1")"
for tool in Xvfb xwininfo; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
home="$(mktemp -d)"
runtime="$(mktemp -d)"
chmod 700 "$runtime"
xvfb=""
gamepid=""
cleanup() {
  [[ -n "$gamepid" ]] && kill "$gamepid" 2>/dev/null && wait "$gamepid" 2>/dev/null
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$home" "$runtime"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the pipe.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 -u "$fd" number || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"

# No stored options: the first start is full screen.
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy FLUMOX_HOME="$home" \
  XDG_RUNTIME_DIR="$runtime" "$game" >"$home/out" 2>&1 &
gamepid=$!

size=""
for _ in $(seq 1 120); do
  sleep 0.5
  kill -0 "$gamepid" 2>/dev/null || { echo "FAIL: the game ended: $(cat "$home/out")" >&2; exit 1; }
  size="$(xwininfo -name Flumox 2>/dev/null | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {if (w) print w "x" h}')"
  [[ "$size" == 1024x768 ]] && { echo "the window covers the screen: $size"; exit 0; }
done
echo "FAIL: the full-screen window is ${size:-not there}, the screen 1024x768" >&2
exit 1
