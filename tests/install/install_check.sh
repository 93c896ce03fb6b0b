#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix and checks it as a desktop and a packager would: only
# what a player needs is installed (no runner), the icons at every size, the desktop entry and
# metainfo validated pedantically, and (where Xvfb and xprop are) the installed game starting
# with its media, its data in the per-user directory, and its window carrying its icon and
# class. Skipped (77) where the validators are missing.
set -uo pipefail
build="$1"
id="$2"
# Where the build puts the game: bin/, or games/ in the Debian package.
bindir="${3:-bin}"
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

# Everything outside the media folder, exactly: a new file here is a packaging decision.
expected="$work/expected"
{
  echo "$bindir/flumox"
  echo "share/applications/$id.desktop"
  echo "share/man/man6/flumox.6"
  echo "share/metainfo/$id.metainfo.xml"
  for size in 16 22 24 32 48 64 128 256 512; do echo "share/icons/hicolor/${size}x${size}/apps/flumox.png"; done
  echo "share/icons/hicolor/scalable/apps/flumox.svg"
  # Each catalog the build compiles.
  grep -v '^#' "$(dirname "$0")/../../po/LINGUAS" | while read -r lang; do
    [[ -n "$lang" ]] && echo "share/locale/$lang/LC_MESSAGES/flumox.mo"
  done
} | sort >"$expected"
(cd "$prefix" && find . -type f -not -path './share/flumox/*' | sed 's|^\./||' | sort) >"$work/installed"
diff -u "$expected" "$work/installed" >&2 || fail "the installed files differ from the list above"
for file in share/flumox/Images/Tiles_YG.png share/flumox/Images/SplashScreen.jpg share/flumox/Sounds/music_menu.wav \
  share/flumox/Images/de/MainOverlay.png share/flumox/Images/de/2x/MainOverlay.png; do
  [[ -f "$prefix/$file" ]] || fail "$file is not installed"
done
[[ -z "$(find "$prefix/share/flumox" -type f -not -path '*/Images/*' -not -path '*/Sounds/*')" ]] ||
  fail "stray files among the media"
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/flumox.png"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  dims="$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')"
  [[ "$dims" == "${size}x${size}" ]] || fail "the ${size} px icon is $dims"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/flumox.svg" || fail "the scalable icon is no SVG"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
said="$(appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$id.metainfo.xml" 2>&1)" ||
  fail "metainfo: $said"
grep -qE '^[IWE]: |^[[:space:]]*[IWE]: ' <<<"$said" && fail "metainfo remarks: $said"
grep -q "^Icon=flumox$" "$prefix/share/applications/$id.desktop" || fail "the entry names another icon"
grep -q '<release version="[0-9]' "$prefix/share/metainfo/$id.metainfo.xml" || fail "no release in the metainfo"
echo "installed only what a player needs; entry and metainfo validated"

# The menu entry's command, natively on Wayland (weston of its own; not checked without it):
# the game reaches its main loop with its media and names its window by the entry's name.
command="$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")"
cat >"$work/wayland.sh" <<'EOF'
data="$HOME/.local/share/flumox"
mkdir -p "$data"
printf '[Options]\nLogging=True\n' >"$data/debug.dat"
SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy "$@" --windowed >"$HOME/game.out" 2>&1 &
game=$!
for _ in $(seq 1 120); do
  sleep 0.5
  kill -0 "$game" 2>/dev/null || { echo "FAIL: the installed game ended on Wayland: $(cat "$HOME/game.out")" >&2; exit 1; }
  grep -q "Starting Main Loop" "$data/DebugLog.txt" 2>/dev/null || continue
  sleep 1
  window="$(timeout 10 weston-debug scene-graph 2>/dev/null | grep "top-level window 'Flumox'")"
  kill "$game"
  grep -q "Error" "$data/DebugLog.txt" && { echo "FAIL: errors on Wayland: $(grep Error "$data/DebugLog.txt")" >&2; exit 1; }
  # weston names a window "of APP-ID"; desktops find the menu entry (and its icon) by it.
  grep -q "of flumox," <<<"$window" || { echo "FAIL: the window's app id: ${window:-no window}" >&2; exit 1; }
  echo "on Wayland the entry's command \"$*\" shows the game's window as flumox"
  exit 0
done
echo "FAIL: the installed game did not reach its main loop on Wayland" >&2
exit 1
EOF
mkdir -p "$work/wayland-home"
env -u FLUMOX_HOME -u XDG_DATA_HOME HOME="$work/wayland-home" PATH="$prefix/$bindir:$PATH" \
  bash "$(dirname "$0")/../platform_sdl/wayland_display.sh" bash "$work/wayland.sh" $command
case $? in
  0) ;;
  77) echo "no weston: the entry not started on Wayland" ;;
  *) fail "the menu entry's command on Wayland" ;;
esac

command -v Xvfb >/dev/null && command -v xprop >/dev/null || { echo "no Xvfb or xprop: window not checked"; exit 0; }
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 -u "$fd" number || fail "Xvfb did not start"
export DISPLAY=":$number"
runtime="$work/runtime"
mkdir -m 700 "$runtime"
# With logging on, a picture or sound the installed game cannot find is a line in its log.
home="$work/home"
data="$home/.local/share/flumox"
mkdir -p "$data"
printf '[Options]\nLogging=True\n' >"$data/debug.dat"
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u FLUMOX_HOME -u XDG_DATA_HOME SDL_AUDIODRIVER=dummy HOME="$home" \
  XDG_RUNTIME_DIR="$runtime" "$prefix/$bindir/flumox" --windowed >"$work/game.out" 2>&1 &
gamepid=$!
for _ in $(seq 1 120); do
  sleep 0.5
  kill -0 "$gamepid" 2>/dev/null || fail "the installed game ended: $(cat "$work/game.out")"
  grep -q "Starting Main Loop" "$data/DebugLog.txt" 2>/dev/null || continue
  props="$(xprop -name Flumox WM_CLASS _NET_WM_ICON 2>/dev/null | head -n 3)"
  if grep -q 'Icon (128 x 128)' <<<"$props"; then
    grep -q 'WM_CLASS(STRING) = "flumox", "flumox"' <<<"$props" || fail "window class: $props"
    grep -q "Error" "$data/DebugLog.txt" && fail "the installed game logged errors: $(grep Error "$data/DebugLog.txt")"
    [[ -f "$data/Game.dat" ]] || fail "no Game.dat in the per-user directory"
    [[ -z "$(find "$prefix" -name '*.dat' -o -name 'DebugLog.txt')" ]] || fail "data files in the prefix"
    echo "the installed game's window has its icon and class: $(head -n 2 <<<"$props" | tr -s '\t\n ' ' ')"
    exit 0
  fi
done
fail "the window has no icon or the game did not reach its main loop: ${props:-no window}"
