#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Games played in the real window, as a player clicks and types (xdotool on a virtual X display
# with a window manager), left by each way out with a box or panel opened during play: the
# replay each leaves must play back in the runner to where the game was left. Skipped (77)
# where Xvfb, openbox or xdotool is missing.
set -uo pipefail
game="$(realpath "$1")"
sim="$(realpath "$2")"
for tool in Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
work="${KEEP:-$(mktemp -d)}"
mkdir -p -m 700 "$work/runtime"
xvfb="" wm="" pid=""
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [[ -n "$wm" ]] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  [[ -n "${KEEP:-}" ]] || rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

screen_w=1024 screen_h=768
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 -u "$fd" number || fail "Xvfb did not start"
export DISPLAY=":$number"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 1 40); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.25
done

# mode, way out, what is opened during play, window or full screen.
rows='
puzzle  close         options-esc     window
frantic menu-yes-no   options-esc     full
arcade  exit          pause           window
puzzle  menu-yes-yes  options-button  full
frantic close         end-no          window
'

# Game pixel (x, y) on the screen: the frame is scaled to fit the window (or the screen, in
# full screen) and centred; the game follows the system pointer there.
point() {
  local w=$screen_w h=$screen_h ox=0 oy=0
  if [[ $view == window ]]; then
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    w=$WIDTH h=$HEIGHT ox=$X oy=$Y
  fi
  python3 -c "
s = min($w / 640, $h / 480)
print(int($ox + ($w - 640 * s) / 2 + ($1 + 0.5) * s), int($oy + ($h - 480 * s) / 2 + ($2 + 0.5) * s))"
}
# The game reads the buttons once a frame: press and release stand apart, as a player's do.
click() {
  read -r sx sy < <(point "$1" "$2")
  xdotool mousemove "$sx" "$sy"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep "${3:-0.8}"
}
fire() { # a launcher on the ring: the top row's, 1-9 from the left
  click $((267 + 32 * ($1 - 1) + 16)) 68 1.5
}

panel() {
  case "$1" in
    options-esc) xdotool key Escape; sleep 1; click 412 332 ;;
    options-button) click 100 423 1; click 412 332 ;;
    pause) click 235 45 2; click 235 45 ;;
    end-no) click 100 392; click 462 266 ;;
  esac
}
way_out() {
  case "$1" in
    menu-yes-no) click 100 392; click 362 266; click 462 266 2 ;;
    menu-yes-yes) click 100 392; click 362 266; click 362 266 2 ;;
    exit) click 100 455; click 462 266 2 ;;
    close) xdotool windowclose "$window" 2>/dev/null || xdotool key --window "$window" alt+F4; sleep 1; click 462 266 2 ;;
  esac
}

failed=0
while read -r mode way panel view; do
  [[ -n "$mode" ]] || continue
  name="$mode-$way-$panel-$view"
  home="$work/$name"
  mkdir -p "$home" "$home-play"
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy FLUMOX_HOME="$home" \
    XDG_RUNTIME_DIR="$work/runtime" "$game" >"$home/out" 2>&1 &
  pid=$!
  window=""
  for _ in $(seq 1 80); do
    window="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -n 1)"
    [[ -n "$window" ]] && break
    sleep 0.25
  done
  [[ -n "$window" ]] || { echo "$name: no window" >&2; failed=1; kill "$pid"; wait "$pid"; pid=""; continue; }
  sleep 3  # the start-up panel has zoomed in
  # A fresh home starts in full screen.
  if [[ $view == window ]]; then xdotool key F11; sleep 2; window="$(xdotool search --onlyvisible --pid "$pid" | tail -n 1)"; fi
  click 409 127 1.5  # Play Now
  click 497 334 1.5  # the players panel's OK
  case "$mode" in puzzle) click 419 248 2 ;; frantic) click 419 374 2 ;; arcade) click 419 121 1.5; click 410 226 1 ;; esac
  fire 2
  fire 5
  panel "$panel"
  [[ $mode != frantic ]] || sleep 20  # long enough for pieces to come in after the panel
  fire 8
  way_out "$way"
  for _ in $(seq 1 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.25; done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
  file="$(ls "$home"/Replays/*-"${mode^}"-last.replay 2>/dev/null | head -n 1)"
  if [[ -z "$file" ]]; then
    echo "$name: no replay written" >&2
    failed=1
    continue
  fi
  out="$("$sim" --home "$home-play" --replay "$file")"
  if grep -qx "the replay matched" <<<"$out"; then
    echo "$name: replay matched ($(sed -n 's/^replay: \([0-9]*\) steps.*/\1 steps/p' <<<"$out"))"
  else
    echo "$name: $out" >&2
    failed=1
  fi
done <<<"$rows"
exit "$failed"
