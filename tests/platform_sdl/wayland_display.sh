#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a Wayland compositor of its own: weston with its X backend inside an Xvfb of
# its own, which gives it a seat (its headless backend has none, and SDL 2.26 fails to start
# there), drawing in software. The command gets WAYLAND_DISPLAY and no DISPLAY; FLUMOX_WESTON_X
# names the X display weston's output is a window on, to send it the pointer and keys.
# Skipped (77) where weston or Xvfb is missing.
#   wayland_display.sh [--scale N] [--size WxH] [--xwayland] COMMAND...
set -uo pipefail
scale=1
size=800x600
xwayland=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --scale) scale=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --xwayland) xwayland=(--xwayland); shift ;;
    *) break ;;
  esac
done
for tool in weston Xvfb; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
width=${size%x*}
height=${size#*x}
runtime="$(mktemp -d)"
chmod 700 "$runtime"
xvfb=""
weston=""
cleanup() {
  [[ -n "$weston" ]] && kill "$weston" 2>/dev/null && wait "$weston" 2>/dev/null
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the pipe. The output's window is its size
# in points times the scale.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 "$((width * scale))x$((height * scale))x24" -nolisten tcp -noreset \
  >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 -u "$fd" number || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
socket=wayland-flumox
# --debug offers the screenshooter and the scene graph to the tests.
DISPLAY=":$number" XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --use-pixman \
  --scale="$scale" --width="$width" --height="$height" --socket="$socket" --debug "${xwayland[@]}" \
  --log="$runtime/weston.log" >/dev/null 2>&1 &
weston=$!
# Ready once its shell has started (clients that come before it get no window role).
for _ in $(seq 1 200); do
  grep -q "weston-desktop-shell" "$runtime/weston.log" 2>/dev/null && [[ -S "$runtime/$socket" ]] && break
  kill -0 "$weston" 2>/dev/null || { echo "FAIL: weston ended: $(cat "$runtime/weston.log")" >&2; exit 1; }
  sleep 0.1
done
[[ -S "$runtime/$socket" ]] || { echo "FAIL: weston did not start" >&2; exit 1; }
sleep 0.5
if [[ ${#xwayland[@]} -gt 0 ]]; then
  for _ in $(seq 1 100); do
    grep -q "xserver listening on display" "$runtime/weston.log" && break
    sleep 0.1
  done
  export FLUMOX_XWAYLAND_DISPLAY="$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$runtime/weston.log" | tail -1)"
fi
env -u DISPLAY WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$runtime" FLUMOX_WESTON_X=":$number" "$@"
