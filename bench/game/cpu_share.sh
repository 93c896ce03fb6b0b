#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game's cost on a virtual X display (Xvfb with openbox), on its start-up menu and in
# a Frantic game, windowed and full screen, at each screen size, beside a loop that only sleeps
# to each of 61 frames a second, measured in the same run. Each figure is taken REPEATS times
# (min / median / max): the game's processor cores (processor seconds a second, all threads),
# the X server's, the baseline's, the game's wake-ups a second (context switches of all its
# threads), its frames a second, and the load average. Each state is checked on the screen
# before it is measured. Then how soon the first picture showed (read from the screen), the peak
# memory, the peak memory at 640 x 480 with sound open on the dummy and the disk audio
# drivers, and the headless runner's frames per processor-second in a Frantic game.
#   bash bench/game/cpu_share.sh BUILD_DIR [SECONDS] [REPEATS]
# FLUMOX_BENCH_SIZES (default "1024x768 1920x1080") sets the screen sizes; FLUMOX_BENCH_TOOLS
# a build directory whose bench/ holds the helpers, to measure an older build that lacks them;
# FLUMOX_BENCH_SHOTS=DIR keeps the screen grabs (PPM) there.
# FLUMOX_BENCH_DISPLAYS (say "x11 xwayland wayland") measures instead a window of 640 x 480 on
# each of those display systems, in this one run: on X (Xvfb with openbox), and through XWayland
# and natively on weston (its X backend in an Xvfb, drawing in software, no panel); there the
# display server's cores are the compositor's, its Xvfb's and XWayland's together.
# Needs Xvfb, openbox and xdotool (and weston and its weston-debug for the Wayland runs).
set -euo pipefail
build="$(realpath "$1")"
seconds="${2:-10}"
repeats="${3:-3}"
tools="$(realpath "${FLUMOX_BENCH_TOOLS:-$build}")/bench"
game="$build/flumox"
sim="$build/flumox-sim"
baseline="$tools/flumox-pacing-baseline"
home_tool="$tools/flumox-bench-home"
probe="$tools/flumox-screen-probe"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A display of the given size with a window manager (full screen shows only with one).
xserver=""
start_display() {
  local size=$1 display=90
  while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xserver=$!
  pids+=("$xserver")
  export DISPLAY=":$display"
  for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  [[ ${2:-} == bare ]] && return
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
}
stop_display() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  pids=()
  sleep 1
}

# Processor time of every thread of a process, in nanoseconds. Not printed with %d: mawk
# (Debian's awk) caps that at 2^31 - 1, about 2.1 s, so a game that had used more read 0 cores.
cpu_ns() {
  for pid in "$@"; do cat /proc/"$pid"/task/*/schedstat 2>/dev/null || true; done | awk '{s += $1} END {printf "%.0f\n", s}'
}
# Times the threads of a process went to sleep and were woken, or were put off the processor.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches:/ {s += $2} END {printf "%.0f\n", s}'
}

# One measurement: game cores, X cores, baseline cores, game wake-ups a second, fps, load.
measure_once() {
  local pid=$1 log=$2 from a b xa xb ba bb wa wb
  "$baseline" "$((seconds + 5))" >/dev/null &
  local base=$!
  from=$(wc -l <"$log")
  a=$(cpu_ns "$pid"); xa=$(cpu_ns $xserver); ba=$(cpu_ns "$base"); wa=$(switches "$pid")
  sleep "$seconds"
  b=$(cpu_ns "$pid"); xb=$(cpu_ns $xserver); bb=$(cpu_ns "$base"); wb=$(switches "$pid")
  kill "$base" 2>/dev/null || true  # it may have ended on its own on a loaded machine
  wait "$base" 2>/dev/null || true
  local fps load
  fps=$(tail -n +"$((from + 1))" "$log" | awk '/^Frame rate: / {s += $3; n++} END {if (n) printf "%.1f", s / n; else print "0"}')
  load=$(cut -d' ' -f1 /proc/loadavg)
  echo "$(echo "($b - $a) / 1000000000 / $seconds" | bc -l) $(echo "($xb - $xa) / 1000000000 / $seconds" | bc -l)" \
    "$(echo "($bb - $ba) / 1000000000 / $seconds" | bc -l) $(echo "($wb - $wa) / $seconds" | bc -l) $fps $load"
}

# REPEATS measurements as min/median/max of each column.
measure() {
  for _ in $(seq "$repeats"); do measure_once "$@"; done | python3 -c '
import sys
rows = [list(map(float, l.split())) for l in sys.stdin if l.strip()]
fmt = ["%.4f", "%.4f", "%.4f", "%.0f", "%.1f", "%.1f"]
out = []
for i, f in enumerate(fmt):
    col = sorted(r[i] for r in rows)
    out.append("/".join(f % v for v in (col[0], col[len(col) // 2], col[-1])))
print(" ".join(out))'
}

# The share of a screen grab's pixels that differ from another's.
differs() {
  python3 - "$1" "$2" <<'PY'
import sys
def read(path):
    data = open(path, "rb").read()
    parts = data.split(b"\n", 3)
    return parts[3]
a, b = read(sys.argv[1]), read(sys.argv[2])
n = min(len(a), len(b)) // 3
diff = sum(1 for i in range(0, n * 3, 3 * 7) if a[i:i + 3] != b[i:i + 3])
print("%.4f" % (diff / (n / 7)))
PY
}
grab() {
  "$probe" grab "$work/$1.ppm"
  [[ -z ${FLUMOX_BENCH_SHOTS:-} ]] || cp "$work/$1.ppm" "$FLUMOX_BENCH_SHOTS/$1.ppm"
}

# The game's peak memory in MB, read while it still runs.
peak_mb() { awk '/^VmHWM:/ {printf "%.0f", $2 / 1024}' /proc/"$1"/status; }

# Ends a game and waits for it: the next copy would find its instance lock.
end_game() {
  kill "$1"
  while kill -0 "$1" 2>/dev/null; do sleep 0.1; done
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
  for _ in $(seq 300); do grep -q "$text" "$log" 2>/dev/null && return 0; sleep 0.1; done
  echo "the game did not get to \"$text\"" >&2
  return 1
}

# A click at game pixel (x, y). The frame is scaled to fit the window (windowed, it opens at
# a whole multiple of 640 x 480) or the screen and centred, and the game follows the system
# pointer there. The game reads the buttons once a frame, so press and release stand apart.
click() {
  local mode=$1 x=$2 y=$3 sx sy
  if [[ $mode == compositor ]]; then
    read -r sx sy < <(weston_view | awk -v x="$x" -v y="$y" '{printf "%d %d\n", $1 + x + 0.5, $2 + y + 0.5}')
    xdotool mousemove "$sx" "$sy"
  elif [[ $mode == windowed ]]; then
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    read -r sx sy < <(python3 -c "
w, h = $WIDTH, $HEIGHT
s = min(w / 640, h / 480)
print(int((w - 640 * s) / 2 + ($x + 0.5) * s), int((h - 480 * s) / 2 + ($y + 0.5) * s))")
    xdotool mousemove --window "$window" "$sx" "$sy"
  else
    read -r sx sy < <(python3 -c "
w, h = $screen_w, $screen_h
s = min(w / 640, h / 480)
print(int((w - 640 * s) / 2 + ($x + 0.5) * s), int((h - 480 * s) / 2 + ($y + 0.5) * s))")
    xdotool mousemove "$sx" "$sy"
  fi
  sleep 0.2
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.8
}

report() { printf "%-34s %-22s %-22s %-22s %-12s %-14s %s\n" "$@"; }
play_frantic() {
  click "$1" 409 127  # Play Now
  click "$1" 497 334  # the players panel's OK
  click "$1" 419 375  # Frantic, Easy
  if [[ $1 == windowed ]]; then xdotool mousemove --window "$window" 100 300; else xdotool mousemove 5 5; fi
}

# weston (scale 1) on the Xvfb of start_display, with XWayland, and neither panel nor wallpaper,
# so the first picture shows on the screen as on bare X.
start_compositor() {
  printf '[shell]\npanel-position=none\nbackground-color=0xff000000\n' >"$work/weston.ini"
  weston --backend=x11-backend.so --use-pixman --width="$screen_w" --height="$screen_h" --socket=wayland-bench \
    --config="$work/weston.ini" --debug --xwayland --log="$work/weston.log" >/dev/null 2>&1 &
  pids+=($!)
  local weston=$!
  for _ in $(seq 200); do grep -q "xserver listening on display" "$work/weston.log" 2>/dev/null && break; sleep 0.1; done
  sleep 1
  xwayland_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | tail -1)
  xserver="$xserver $weston"
}
# The game's window on the compositor, in its points: X Y. Through XWayland the compositor's
# view includes the frame it draws around the window; the X server knows the window's own place.
weston_view() {
  if [[ $system == xwayland ]]; then
    DISPLAY=$xwayland_display xwininfo -name Flumox | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {print x, $4}'
    return
  fi
  WAYLAND_DISPLAY=wayland-bench timeout 10 weston-debug scene-graph 2>/dev/null | awk '
    /^\tView / { mine = index($0, "Flumox") > 0 }
    mine && /position:/ { gsub(/[(),>-]/, " "); print $2, $3; exit }'
}

if [[ -n ${FLUMOX_BENCH_DISPLAYS:-} ]]; then
  report "" "cores" "display server cores" "baseline cores" "wakes/s" "fps" "load"
  screen_w=1024
  screen_h=768
  for system in $FLUMOX_BENCH_DISPLAYS; do
    home="$work/$system"
    if [[ $system == x11 ]]; then
      start_display 1024x768
      mode=windowed
    else
      start_display 1024x768 bare
      start_compositor
      mode=compositor
    fi
    start=$(date +%s%N)
    case $system in
      x11) pid=$(launch "$home" windowed) ;;
      xwayland) pid=$(DISPLAY=$xwayland_display launch "$home" windowed) ;;
      wayland) pid=$(SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=wayland-bench launch "$home" windowed) ;;
    esac
    pids+=("$pid")
    first=$("$probe" first-picture "$start" 30 || true)
    log="$home/DebugLog.txt"
    wait_for "$log" "Starting Main Loop"
    [[ $system != x11 ]] || window=$(xdotool search --pid "$pid" | tail -1)
    xserver="$xserver $(pgrep -x -P "$(cut -d' ' -f2 <<<"$xserver")" Xwayland || true)"
    sleep 3
    grab "menu-$system"
    read -r cores xcores base wakes fps load < <(measure "$pid" "$log")
    report "menu, $system" "$cores" "$xcores" "$base" "$wakes" "$fps" "$load"
    play_frantic "$mode"
    sleep 3
    grab "play-$system"
    read -r cores xcores base wakes fps load < <(measure "$pid" "$log")
    report "Frantic play, $system" "$cores" "$xcores" "$base" "$wakes" "$fps" "$load"
    echo "  first picture on screen ${first} s after start; peak memory $(peak_mb "$pid") MB"
    end_game "$pid"
    stop_display
  done
  exit 0
fi

report "" "cores" "X server cores" "baseline cores" "wakes/s" "fps" "load"
for size in ${FLUMOX_BENCH_SIZES:-1024x768 1920x1080}; do
  screen_w=${size%x*}
  screen_h=${size#*x}
  start_display "$size"
  for mode in windowed full; do
    home="$work/$size-$mode"
    start=$(date +%s%N)
    pid=$(launch "$home" "$mode")
    pids+=("$pid")
    first=$("$probe" first-picture "$start" 30 || true)
    log="$home/DebugLog.txt"
    wait_for "$log" "Starting Main Loop"
    window=$(xdotool search --pid "$pid" | tail -1)
    sleep 3  # the start-up panel has zoomed in
    grab "menu-$size-$mode"
    read -r cores xcores base wakes fps load < <(measure "$pid" "$log")
    grab "menu2-$size-$mode"
    # The menu is up when its main loop runs and the screen holds still around it.
    still=$(differs "$work/menu-$size-$mode.ppm" "$work/menu2-$size-$mode.ppm")
    if [[ $first != "?" ]] && python3 -c "import sys; sys.exit(0 if $still < 0.02 else 1)"; then
      report "menu, $mode, $size" "$cores" "$xcores" "$base" "$wakes" "$fps" "$load"
    else
      echo "menu, $mode, $size: NOT REACHED (first picture $first, screen changed $still)"
    fi
    play_frantic "$mode"
    sleep 2
    grab "play-$size-$mode"
    sleep 3
    grab "play2-$size-$mode"
    # Frantic play leaves the menu's picture (the panel is gone) and keeps changing on its own
    # (pieces come in, the clock runs); the menus on the way stand still once they are up.
    left=$(differs "$work/menu2-$size-$mode.ppm" "$work/play-$size-$mode.ppm")
    moving=$(differs "$work/play-$size-$mode.ppm" "$work/play2-$size-$mode.ppm")
    if python3 -c "import sys; sys.exit(0 if $left > 0.02 and $moving > 0.0005 else 1)"; then
      read -r cores xcores base wakes fps load < <(measure "$pid" "$log")
      report "Frantic play, $mode, $size" "$cores" "$xcores" "$base" "$wakes" "$fps" "$load"
    else
      echo "Frantic play, $mode, $size: NOT REACHED (screen changed $left from the menu, $moving in play)"
    fi
    echo "  first picture on screen ${first} s after start; peak memory $(peak_mb "$pid") MB"
    end_game "$pid"
  done
  stop_display
done

# Peak memory of a windowed game (640 x 480) with sound open, through the menu into Frantic play.
start_display 1024x768
screen_w=1024
screen_h=768
for driver in dummy disk; do
  home="$work/memory-$driver"
  pid=$(SDL_AUDIODRIVER=$driver SDL_DISKAUDIOFILE="$work/audio.raw" launch "$home" windowed)
  pids+=("$pid")
  wait_for "$home/DebugLog.txt" "Starting Main Loop"
  window=$(xdotool search --pid "$pid" | tail -1)
  sleep 3
  play_frantic windowed
  sleep 5
  peak=$(peak_mb "$pid")
  sound="sound open"
  grep -q "No sound device" "$home/DebugLog.txt" && sound="NO SOUND DEVICE"
  echo "peak memory at 640 x 480, $driver audio ($sound): ${peak} MB"
  end_game "$pid"
done
stop_display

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
if [[ ! -x $sim ]]; then
  echo "runner: no flumox-sim in $build"
  exit 0
fi
with=$(runner_cpu 5000)
without=$(runner_cpu 0)
printf "runner: 40000 Frantic frames in %.3f processor-seconds, %.0f frames a processor-second\n" \
  "$(echo "$with - $without" | bc -l)" "$(echo "40000 / ($with - $without)" | bc -l)"
