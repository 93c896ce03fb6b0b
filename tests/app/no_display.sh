#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real game where there is no display: it must not settle for one of SDL's
# drivers that draw nowhere, but say that no display could be opened, exit with a failure
# status and leave the stored options as they were, on this start and the next.
set -uo pipefail
game="$(realpath "$1")"
home="$(mktemp -d)"
runtime="$(mktemp -d)"
trap 'rm -rf "$home" "$runtime"' EXIT
chmod 700 "$runtime"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

before=""
# No driver named: SDL picks its own fall-back. Then the two stand-ins named outright.
for driver in "" offscreen dummy; do
  settings=(-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
  [[ -n "$driver" ]] && settings+=("SDL_VIDEODRIVER=$driver")
  said="$(cd "$home" && timeout 60 env "${settings[@]}" SDL_AUDIODRIVER=dummy FLUMOX_HOME="$home" \
    XDG_RUNTIME_DIR="$runtime" "$game" 2>&1 </dev/null)"
  status=$?
  what="video driver ${driver:-not named}"
  [[ $status -eq 124 ]] && fail "$what: still running after 60 s"
  [[ $status -ne 0 ]] || fail "$what: exit status 0"
  grep -q "No display could be opened" <<<"$said" || fail "$what: said \"$said\""
  if [[ -f "$home/Game.dat" ]]; then
    grep -q "Windowed" "$home/Game.dat" && fail "$what: stored the Windowed option"
    now="$(od -An -tx1 "$home/Game.dat")"
    [[ -z "$before" || "$now" == "$before" ]] || fail "$what: changed Game.dat"
    before="$now"
  fi
done
echo "refused: $said"
