#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the real game natively on Wayland (run inside wayland_display.sh, which starts weston at
# the given scale): its first picture, a click on Play Now landing on the players panel, F11 to
# full screen and back, and at every scale a picture drawn from the art made for that scale, as
# the headless runner draws the same frames at --scale SCALE. Skipped (77) where weston's
# screenshooter, its debug client or xdotool is missing.
#   wayland_game.sh FLUMOX FLUMOX_SIM IMAGE_COMPARE SCALE
set -uo pipefail
game="$(realpath "$1")"
sim="$(realpath "$2")"
compare="$(realpath "$3")"
scale="$4"
for tool in weston-screenshooter weston-debug xdotool; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
# Far above what a picture from art of another scale reaches against the runner's (20-30 dB).
least_psnr=35
work="$(mktemp -d)"
gamepid=""
cleanup() {
  [[ -n "$gamepid" ]] && kill "$gamepid" 2>/dev/null && wait "$gamepid" 2>/dev/null
  [[ -n "${FLUMOX_KEEP_SHOTS:-}" ]] && cp "$work"/*.png "$FLUMOX_KEEP_SHOTS"/
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
home="$work/home"
mkdir -p "$home" "$work/shots"
printf '[Options]\nLogging=True\n' >"$home/debug.dat"
log="$home/DebugLog.txt"

SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy FLUMOX_HOME="$home" "$game" --windowed >"$work/out" 2>&1 &
gamepid=$!
wait_for() {
  for _ in $(seq 1 300); do
    grep -q "$1" "$log" 2>/dev/null && return 0
    kill -0 "$gamepid" 2>/dev/null || fail "the game ended: $(cat "$work/out")"
    sleep 0.1
  done
  fail "the game did not get to \"$1\""
}

# The game window's place on the output in points, from the compositor's scene graph: X Y W H.
view() {
  timeout 10 weston-debug scene-graph 2>/dev/null | awk -v pid="PID $gamepid," '
    /^\tView / { mine = index($0, pid) > 0 && index($0, "xdg_toplevel") > 0 }
    mine && /position:/ { gsub(/[(),>-]/, " "); print $2, $3, $4 - $2, $5 - $3; exit }'
}
shoot() {
  (cd "$work/shots" && rm -f wayland-screenshot-*.png && timeout 20 weston-screenshooter >/dev/null 2>&1)
  mv "$work/shots"/wayland-screenshot-*.png "$work/$1.png" 2>/dev/null || fail "no shot from weston-screenshooter"
}
# A click on the game's pixel (x, y) of its 640 x 480: points on the output, pixels of weston's
# window on the X display.
click() {
  local sx sy
  read -r vx vy vw vh < <(view)
  sx=$(awk -v v="$vx" -v w="$vw" -v x="$1" -v s="$scale" 'BEGIN {printf "%d", (v + (x + 0.5) * w / 640) * s}')
  sy=$(awk -v v="$vy" -v h="$vh" -v y="$2" -v s="$scale" 'BEGIN {printf "%d", (v + (y + 0.5) * h / 480) * s}')
  DISPLAY="$FLUMOX_WESTON_X" xdotool mousemove "$sx" "$sy"
  sleep 0.3
  DISPLAY="$FLUMOX_WESTON_X" xdotool mousedown 1
  sleep 0.2
  DISPLAY="$FLUMOX_WESTON_X" xdotool mouseup 1
}
# The game's picture in a shot against the runner's shot of the same frame, in dB: the panel
# in the middle (menu or players), the same whatever pieces the random numbers laid around it.
panel=(292 108 236 236)
against_runner() {
  read -r vx vy vw vh < <(view)
  [[ "$vw x $vh" == "640 x 480" ]] || fail "the window is $vw x $vh points, not 640 x 480"
  "$compare" psnr "$work/$1.png" $(((vx + panel[0]) * scale)) $(((vy + panel[1]) * scale)) \
    "$work/sim-${2:-$1}.png" $((panel[0] * scale)) $((panel[1] * scale)) $((panel[2] * scale)) $((panel[3] * scale))
}
# The pointer off the game's window, so neither its picture nor a lit button is in a shot.
pointer_away() {
  local w h
  read -r w h < <(DISPLAY="$FLUMOX_WESTON_X" xdotool getdisplaygeometry)
  DISPLAY="$FLUMOX_WESTON_X" xdotool mousemove $((w - 2)) $((h - 2))
}
at_least() { awk -v p="$1" -v least="$least_psnr" 'BEGIN {exit !(p >= least)}'; }

# The runner draws the frames the game should show, in a window as the game is (full screen
# it draws its own pointer): the menu once the panel is in, and the players panel that Play
# Now brings up on a fresh home.
cat >"$work/run.sim" <<SIM
key 122
move 1 1
frames 240
shot $work/sim-menu.png
click 409 127
move 1 1
frames 120
shot $work/sim-players.png
SIM
"$sim" --home "$work/simhome" --scale "$scale" "$work/run.sim" >/dev/null || fail "the runner failed"

wait_for "Starting Main Loop"
pointer_away
sleep 4  # the start-up panel zooms in
shoot menu
read -r vx vy vw vh < <(view)
[[ -n "$vw" ]] || fail "weston shows no window of the game"
colours=$("$compare" colours "$work/menu.png" $((vx * scale)) $((vy * scale)) $((vw * scale)) $((vh * scale)))
((colours > 100)) || fail "the window shows no picture ($colours colours)"
echo "first picture: the window at ($vx, $vy) $vw x $vh points shows $colours colours"
psnr=$(against_runner menu)
echo "menu against the runner at scale $scale: $psnr dB"
at_least "$psnr" || fail "the menu is not drawn as the runner draws it at scale $scale ($psnr dB)"

click 409 127
pointer_away
sleep 2
shoot players
psnr=$(against_runner players)
echo "players panel after Play Now against the runner at scale $scale: $psnr dB"
at_least "$psnr" || fail "the click on Play Now did not show the runner's players panel ($psnr dB)"

DISPLAY="$FLUMOX_WESTON_X" xdotool key F11
wait_for "Switching from Windowed To FullScreen"
output=$(timeout 10 weston-debug scene-graph 2>/dev/null | awk '/position: \(0, 0\) ->/ {gsub(/[(),>-]/, " "); print $4, $5; exit}')
# The compositor takes the new size with the first picture drawn for it (art of a new scale).
for _ in $(seq 1 30); do
  read -r fx fy fw fh < <(view)
  [[ "$fx $fy $fw $fh" == "0 0 ${output% *} ${output#* }" ]] && break
  sleep 0.5
done
[[ "$fx $fy $fw $fh" == "0 0 ${output% *} ${output#* }" ]] || fail "full screen the window is at ($fx, $fy) $fw x $fh, the output $output"
sleep 1
shoot full
colours=$("$compare" colours "$work/full.png" 0 0 $((fw * scale)) $((fh * scale)))
((colours > 100)) || fail "full screen shows no picture ($colours colours)"
echo "full screen: $fw x $fh points, $colours colours"

DISPLAY="$FLUMOX_WESTON_X" xdotool key F11
wait_for "Switching from FullScreen To Windowed"
for _ in $(seq 1 30); do
  read -r vx vy vw vh < <(view)
  [[ "$vw x $vh" == "640 x 480" ]] && break
  sleep 0.5
done
sleep 1
shoot back
psnr=$(against_runner back players)
[[ -n "$psnr" ]] || exit 1
echo "windowed again: the players panel against the runner at $psnr dB"
at_least "$psnr" || fail "windowed again the picture is not the players panel ($psnr dB)"
kill -0 "$gamepid" 2>/dev/null || fail "the game ended: $(cat "$work/out")"
exit 0
