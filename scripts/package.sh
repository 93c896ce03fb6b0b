#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages from this tree into build-deb/ (flumox, the program, and flumox-data,
# the media every architecture shares), checks them with lintian, then (as root) installs both
# with apt-get, starts the game under Xvfb by its menu entry's command, removes them and checks
# that nothing is left. --no-install stops after lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
top="$PWD"
install_test=1
[[ "${1:-}" == "--no-install" ]] && install_test=0

say() { echo "== $*"; }
fail() { echo "package.sh: $*" >&2; exit 1; }

# What building and checking a package needs, on top of what the game needs.
bash scripts/deps.sh dpkg-dev debhelper devscripts lintian fakeroot mandoc xvfb x11-utils

version="$(sed -n 's/^project(flumox VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)"
changelog="$(dpkg-parsechangelog -S Version)"
[[ "$version" == "$changelog" ]] || fail "CMake says $version, debian/changelog says $changelog"

# A clean copy of the tree, so the package never sees a developer's build directories.
out="$top/build-deb"
rm -rf "$out"
src="$out/flumox-$version"
mkdir -p "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - 2>/dev/null | tar -xf - -C "$src"
else
  tar --exclude='./build*' --exclude='./.git' -cf - . | tar -xf - -C "$src"
fi

say "dpkg-buildpackage -us -uc -b (version $version)"
jobs="$(nproc)"
# A rebuild of the same tree compiles only what changed, where ccache is installed (the package
# build moves HOME, so the cache is named outright).
if command -v ccache >/dev/null; then
  export CCACHE_DIR="${CCACHE_DIR:-$(ccache -k cache_dir)}" CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
(cd "$src" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" nice dpkg-buildpackage -us -uc -b) \
  >"$out/build.log" 2>&1 || { tail -n 60 "$out/build.log" >&2; fail "the package build failed; see $out/build.log"; }
deb="$(ls "$out"/flumox_"$version"_*.deb)"
data="$out/flumox-data_${version}_all.deb"
[[ -f "$data" ]] || fail "no $(basename "$data") was built"
debs=("$deb" "$data")
for d in "${debs[@]}"; do say "built $(basename "$d") ($(du -h "$d" | cut -f1))"; done
# The split holds only if the media went to the shared package and the program stayed out of it.
[[ "$(dpkg-deb -f "$deb" Architecture)" != all ]] || fail "$(basename "$deb") is not architecture-dependent"
program_files="$(dpkg-deb -c "$deb")"; data_files="$(dpkg-deb -c "$data")"
grep -q '/usr/share/flumox/' <<<"$program_files" && fail "$(basename "$deb") carries media"
grep -q '/usr/share/flumox/Images/' <<<"$data_files" || fail "$(basename "$data") has no pictures"
grep -q '/usr/games/' <<<"$data_files" && fail "$(basename "$data") carries the program"

say "lintian"
if ! lintian --fail-on error,warning --display-info "${debs[@]}" "$out"/flumox_"$version"_*.changes | tee "$out/lintian.log" ||
  grep -qE '^[EW]: ' "$out/lintian.log"; then
  fail "lintian has errors or warnings"
fi
say "lintian: no error, no warning"

((install_test)) || exit 0
[[ "$(id -u)" -eq 0 ]] || fail "installing the package needs root (or run with --no-install)"

say "apt-get install ${debs[*]}"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${debs[@]}" >"$out/install.log" 2>&1 ||
  { cat "$out/install.log" >&2; fail "apt-get install failed"; }
dpkg -L flumox flumox-data | sort -u >"$out/files.txt"
exec_line="$(sed -n 's/^Exec=//p' /usr/share/applications/*.desktop 2>/dev/null | grep -m1 flumox || true)"
command_name="${exec_line%% *}"
[[ -n "$command_name" ]] || fail "no installed desktop entry runs the game"
say "installed $(wc -l <"$out/files.txt") paths; the menu entry runs \"$exec_line\""

say "starting \"$command_name\" under Xvfb"
work="$(mktemp -d)"
xvfb=""; game=""
cleanup() {
  [[ -n "$game" ]] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 -u "$fd" number || fail "Xvfb did not start"
mkdir -m 700 "$work/runtime" "$work/home"
# The menu's environment: a login PATH (with /usr/games), a fresh home, no sound device.
env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games DISPLAY=":$number" HOME="$work/home" \
  XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy $exec_line >"$work/game.out" 2>&1 &
game=$!
started=0
for _ in $(seq 1 60); do
  sleep 0.5
  kill -0 "$game" 2>/dev/null || fail "the game ended: $(cat "$work/game.out")"
  if xprop -display ":$number" -name Flumox WM_CLASS >/dev/null 2>&1 && [[ -f "$work/home/.local/share/flumox/Game.dat" ]]; then
    started=1
    break
  fi
done
((started)) || fail "no Flumox window after 30 s: $(cat "$work/game.out")"
sleep 2
kill -0 "$game" 2>/dev/null || fail "the game ended after its window showed: $(cat "$work/game.out")"
say "the game's window is up: $(xprop -display ":$number" -name Flumox WM_CLASS WM_NAME | tr '\n' ' ')"
kill "$game"; wait "$game" 2>/dev/null || true; game=""

say "apt-get remove flumox flumox-data"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq flumox flumox-data >>"$out/install.log" 2>&1 ||
  fail "apt-get remove failed"
for package in flumox flumox-data; do
  status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || echo not-installed)"
  [[ "$status" == "not-installed" ]] || fail "after removal $package is \"$status\""
done
left=()
while read -r path; do
  [[ -f "$path" || -L "$path" ]] && left+=("$path")
  # A directory of the package's own that outlived it.
  [[ -d "$path" && "$path" == */flumox* ]] && left+=("$path")
done <"$out/files.txt"
((${#left[@]} == 0)) || fail "left behind: ${left[*]}"
say "removed; nothing of its $(wc -l <"$out/files.txt") paths is left"
