#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game's processor share on a virtual X display (Xvfb), on its start-up menu and in a
# Frantic game, windowed and full screen, beside a loop that only sleeps to each of 61 frames a
# second, measured in the same run. Prints processor cores (processor seconds a second) and the
# game's frames a second; then how soon the first frame showed, the peak memory, and the
# headless runner's frames per processor-second in a Frantic game with no shots.
#   bash bench/game/cpu_share.sh BUILD_DIR [SECONDS]
# With FLUMOX_BENCH_SHOTS=DIR it leaves a picture of the screen after each measurement there
# (ImageMagick's import), to see that it measured what it says.
# Needs Xvfb and xdotool.
set -euo pipefail
build="$(realpath "$1")"
seconds="${2:-10}"
game="$build/flumox"
sim="$build/flumox-sim"
baseline="$build/bench/flumox-pacing-baseline"
home_tool="$build/bench/flumox-bench-home"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

display=90
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
# Full screen reads relative motion; warped, it is the moves xdotool makes, pixel for pixel.
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work/run" SDL_MOUSE_RELATIVE_MODE_WARP=1
mkdir -m 700 "$XDG_RUNTIME_DIR"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# Processor time of every thread of a process, in nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d\n", s}'; }

# Cores a process uses over the measuring time, while the baseline paces beside it.
measure() {
  local pid=$1 log=$2 from
  "$baseline" "$((seconds + 5))" >/dev/null &
  local base=$!
  from=$(wc -l <"$log")
  local a b ba bb
  a=$(cpu_ns "$pid"); ba=$(cpu_ns "$base")
  sleep "$seconds"
  b=$(cpu_ns "$pid"); bb=$(cpu_ns "$base")
  kill "$base"
  wait "$base" 2>/dev/null || true
  local fps
  fps=$(tail -n +"$((from + 1))" "$log" | awk '/^Frame rate: / {s += $3; n++} END {if (n) printf "%.1f", s / n; else print "?"}')
  printf "%.4f %.4f %s\n" "$(echo "($b - $a) / 1000000000 / $seconds" | bc -l)" \
    "$(echo "($bb - $ba) / 1000000000 / $seconds" | bc -l)" "$fps"
}

launch() {
  local home=$1 mode=$2
  mkdir -p "$home"
  "$home_tool" "$home" "$mode"
  printf '[Options]\nLogging=True\n' >"$home/debug.dat"
  FLUMOX_HOME="$home" "$game" >"$home/out.txt" 2>&1 &
  echo $!
}

wait_for() {
  local log=$1 text=$2
  for _ in $(seq 200); do grep -q "$text" "$log" 2>/dev/null && return 0; sleep 0.1; done
  echo "the game did not get to \"$text\"" >&2
  return 1
}

# A click at game pixel (x, y): through the window's own pointer when windowed. In full screen
# the game reads relative motion, which SDL (told to warp) measures from the middle of the
# screen: two jumps to the corner push the game's pointer into its top left corner, then a
# jump from the middle moves it by (x, y). The game reads the buttons once a frame, so the
# press and the release stand apart.
click_windowed() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.5; }
click_full() {
  for _ in 1 2 3; do xdotool mousemove 0 0; sleep 0.2; done
  xdotool mousemove "$((640 + $1))" "$((512 + $2))"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.7
}

report() { printf "%-28s %8s %10s %8s\n" "$@"; }
shoot() { [[ -z ${FLUMOX_BENCH_SHOTS:-} ]] || import -window root "$FLUMOX_BENCH_SHOTS/$1.png"; }
report "" "cores" "baseline" "fps"

for mode in windowed full; do
  home="$work/$mode"
  pid=$(launch "$home" "$mode")
  pids+=("$pid")
  log="$home/DebugLog.txt"
  wait_for "$log" "Starting Main Loop"
  sleep 3  # the start-up panel has zoomed in
  read -r cores base fps < <(measure "$pid" "$log")
  report "menu, $mode" "$cores" "$base" "$fps"
  shoot "menu-$mode"
  if [[ $mode == windowed ]]; then
    window=$(xdotool search --pid "$pid" | tail -1)
    click_windowed "$window" 409 127  # Play Now
    click_windowed "$window" 497 334  # the players panel's OK
    click_windowed "$window" 419 375  # Frantic, Easy
    xdotool mousemove --window "$window" 100 300
  else
    click_full 409 127
    click_full 497 334
    click_full 419 375
  fi
  sleep 2
  read -r cores base fps < <(measure "$pid" "$log")
  report "Frantic play, $mode" "$cores" "$base" "$fps"
  shoot "frantic-$mode"
  first=$(tr -d '\r' <"$log" | sed -n 's/^First frame shown \(.*\)$/\1/p')
  peak=$(awk '/^VmHWM:/ {printf "%.0f", $2 / 1024}' /proc/"$pid"/status)
  echo "  first frame shown ${first}; peak memory ${peak} MB"
  kill "$pid"
  # The next copy would find this one's instance lock.
  while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
done

# The runner: eight Frantic games of 5000 frames each (a game on Easy lasts longer), less the
# same script with no frames, so start-up and loading are not counted; the least of three runs.
runner_cpu() {
  local frames=$1 home="$work/sim-$1"
  mkdir -p "$home"
  { echo until-idle; for _ in $(seq 8); do echo "new-game 1 1"; echo "frames $frames"; done; } >"$home/run.sim"
  python3 - "$sim" --home "$home" --seed 1 "$home/run.sim" <<'PY'
import resource, subprocess, sys
best = None
for _ in range(3):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    used = after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime
    best = used if best is None else min(best, used)
print(best)
PY
}
with=$(runner_cpu 5000)
without=$(runner_cpu 0)
printf "runner: 40000 Frantic frames in %.3f processor-seconds, %.0f frames a processor-second\n" \
  "$(echo "$with - $without" | bc -l)" "$(echo "40000 / ($with - $without)" | bc -l)"
