#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks it as a desktop would: the files in their
# places, the desktop entry and metainfo validated, the runner finding its media with its
# data in the per-user directory, and (where Xvfb and xprop are) the game's window carrying
# its icon and class. Skipped (77) where the validators are missing.
set -uo pipefail
build="$1"
id="$2"
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
work="$(mktemp -d)"
xvfb=""
gamepid=""
cleanup() {
  [[ -n "$gamepid" ]] && kill "$gamepid" 2>/dev/null && wait "$gamepid" 2>/dev/null
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"

for file in bin/flumox bin/flumox-sim share/flumox/Images/Tiles_YG.png share/flumox/Images/SplashScreen.jpg \
  share/flumox/Sounds share/applications/"$id".desktop share/metainfo/"$id".metainfo.xml; do
  [[ -e "$prefix/$file" ]] || fail "$file is not installed"
done
for size in 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/flumox.png"
  [[ -f "$icon" ]] || fail "no ${size} px icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  dims="$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')"
  [[ "$dims" == "${size}x${size}" ]] || fail "the ${size} px icon is $dims"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "metainfo"
grep -q "^Icon=flumox$" "$prefix/share/applications/$id.desktop" || fail "the entry names another icon"

# The installed runner, with no --media, --home or FLUMOX_HOME: media from the prefix, data
# files in the per-user directory and none among the programs.
home="$work/home"
mkdir -p "$home"
printf 'frames 5\nshot %s\n' "$work/title.png" >"$work/script.sim"
out="$(env -u FLUMOX_HOME -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$work" \
  "$prefix/bin/flumox-sim" --seed 1 "$work/script.sim" 2>&1)" || fail "the installed runner: $out"
# The title screen drawn from the media is a picture of some 200 KB; without them the frame is
# black and its file about 1 KB.
[[ $(stat -c %s "$work/title.png" 2>/dev/null || echo 0) -gt 50000 ]] || fail "the installed runner drew no media"
[[ -f "$home/.local/share/flumox/Game.dat" ]] || fail "no Game.dat in the per-user directory"
[[ -z "$(find "$prefix/bin" -name '*.dat' -o -name 'DebugLog.txt')" ]] || fail "data files among the programs"
echo "installed, validated, and the runner runs from the prefix"

command -v Xvfb >/dev/null && command -v xprop >/dev/null || { echo "no Xvfb or xprop: window not checked"; exit 0; }
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 -u "$fd" number || fail "Xvfb did not start"
export DISPLAY=":$number"
runtime="$work/runtime"
mkdir -m 700 "$runtime"
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u FLUMOX_HOME SDL_AUDIODRIVER=dummy HOME="$home" \
  XDG_RUNTIME_DIR="$runtime" "$prefix/bin/flumox" >"$work/game.out" 2>&1 &
gamepid=$!
for _ in $(seq 1 120); do
  sleep 0.5
  kill -0 "$gamepid" 2>/dev/null || fail "the installed game ended: $(cat "$work/game.out")"
  props="$(xprop -name Flumox WM_CLASS _NET_WM_ICON 2>/dev/null | head -n 3)"
  if grep -q 'Icon (128 x 128)' <<<"$props"; then
    grep -q 'WM_CLASS(STRING) = "flumox", "flumox"' <<<"$props" || fail "window class: $props"
    echo "the installed game's window has its icon and class: $(head -n 2 <<<"$props" | tr -s '\t\n ' ' ')"
    exit 0
  fi
done
fail "the window has no icon: ${props:-no window}"
