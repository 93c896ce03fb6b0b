#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A second start on the same data folder while the game runs, with another runtime folder or
# none: it must say so on standard error and bring the running game's window back from the
# taskbar, then end with status 0; where it cannot reach that window (here: no display given),
# say so and end with status 1. Either way it leaves the data files as they were. Runs under a window manager on
# a virtual X display; skipped (77) where Xvfb, openbox, xdotool or xwininfo is missing.
set -uo pipefail
game="$(realpath "$1")"
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
work="$(mktemp -d)"
mkdir -m 700 "$work/runtime" "$work/runtime2"
xvfb=""
wm=""
gamepid=""
stop() {
  kill "$1" 2>/dev/null || return
  for _ in $(seq 1 20); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.25
  done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
cleanup() {
  # A game held up inside SDL's wait for its window to map does not answer SIGTERM.
  [[ -n "$gamepid" ]] && stop "$gamepid"
  [[ -n "$wm" ]] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 -u "$fd" number || fail "Xvfb did not start"
export DISPLAY=":$number"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# A window mapped before the manager has taken the screen can be left unmapped for good.
for _ in $(seq 1 40); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.25
done

start=(env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy FLUMOX_HOME="$work/home"
  XDG_RUNTIME_DIR="$work/runtime" "$game")
# The same data folder, another runtime folder: the lock must be the data folder's.
again=(env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy FLUMOX_HOME="$work/home"
  XDG_RUNTIME_DIR="$work/runtime2" "$game")
unset_runtime=(env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR SDL_AUDIODRIVER=dummy
  FLUMOX_HOME="$work/home" "$game")
map_state() { xwininfo -id "$1" 2>/dev/null | awk '/Map State:/ {print $3}'; }
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic' && echo yes; }

"${start[@]}" >"$work/first.out" 2>&1 &
gamepid=$!
# Once its window has shown and stayed the same window for a second (while the game starts,
# its window may be made anew), it is minimised, asked again until it takes.
window=""
steady=0
for _ in $(seq 1 120); do
  sleep 0.5
  kill -0 "$gamepid" 2>/dev/null || fail "the game ended: $(cat "$work/first.out")"
  shown="$(xdotool search --onlyvisible --name '^Flumox$' 2>/dev/null | head -n 1)"
  if [[ -n "$shown" && "$shown" == "$window" ]]; then
    steady=$((steady + 1))
  elif [[ -n "$shown" ]]; then
    window="$shown"
    steady=0
  fi
  [[ -n "$window" && "$(iconic "$window")" == yes ]] && break
  ((steady >= 2)) && xdotool windowminimize "$window"
done
[[ -n "$window" ]] || fail "the game's window never showed"
[[ "$(iconic "$window")" == yes ]] || fail "the window could not be minimised"

data_sum() { cat "$work/home/Game.dat" "$work/home/HighScores.dat" 2>/dev/null | md5sum; }
before="$(data_sum)"
DISPLAY= timeout 20 "${again[@]}" >"$work/second.out" 2>"$work/second.err"
status=$?
[[ $status -eq 1 ]] || fail "a second start that cannot raise the game ended with status $status"
grep -q "already running" "$work/second.err" || fail "the second start said nothing: $(cat "$work/second.err")"
[[ "$(iconic "$window")" == yes ]] || fail "the game came forward without being asked"

DISPLAY= timeout 20 "${unset_runtime[@]}" >"$work/second.out" 2>"$work/second.err"
[[ $? -eq 1 ]] || fail "a second start without a runtime folder was not refused: $(cat "$work/second.err")"
grep -q "already running" "$work/second.err" || fail "the second start said nothing: $(cat "$work/second.err")"

timeout 20 "${again[@]}" >"$work/second.out" 2>"$work/second.err"
status=$?
[[ $status -eq 0 ]] || fail "the second start ended with status $status: $(cat "$work/second.err")"
grep -q "already running" "$work/second.err" || fail "the second start said nothing: $(cat "$work/second.err")"
kill -0 "$gamepid" 2>/dev/null || fail "the first game ended"
for _ in $(seq 1 20); do
  [[ "$(map_state "$window")" == IsViewable ]] && break
  sleep 0.25
done
[[ "$(map_state "$window")" == IsViewable ]] || fail "the running game's window stayed minimised"
active="$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')"
[[ $((active)) -eq $window ]] || fail "the active window is $active, the game's $window"
[[ "$(data_sum)" == "$before" ]] || fail "the second starts changed the data files"
ls "$work/home" | grep -q '\.damaged-' && fail "a data file was put aside"
echo "second start: $(cat "$work/second.err")"
