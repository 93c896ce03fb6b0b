#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The options as a player types them: --version and --help answer and exit 0 without a window,
# or exit 1 with a line on standard error when their text cannot be written; a wrong option (or
# both window modes) says so, exits 2, and neither opens a window nor writes a file. The runner
# answers --version the same. Then the manual must lint clean.
set -uo pipefail
game="$(realpath "$1")"
sim="$(realpath "$2")"
version="$3"
manual="$4"
home="$(mktemp -d)"
runtime="$(mktemp -d)"
trap 'rm -rf "$home" "$runtime"' EXIT
chmod 700 "$runtime"
fail() { echo "FAIL: $*" >&2; exit 1; }

# No display at all: an option that started the game would fail on the display instead.
run() {
  (cd "$home" && timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    FLUMOX_HOME="$home" XDG_RUNTIME_DIR="$runtime" "$@" </dev/null)
}

out="$(run "$game" --version 2>&1)"; status=$?
[[ $status -eq 0 && "$out" == "Flumox $version" ]] || fail "--version: status $status, said \"$out\""
out="$(run "$sim" --version 2>&1)"; status=$?
[[ $status -eq 0 && "$out" == "Flumox $version" ]] || fail "flumox-sim --version: status $status, said \"$out\""

out="$(run "$game" --help 2>/dev/null)"; status=$?
[[ $status -eq 0 ]] || fail "--help: status $status"
for option in --help --version --windowed --fullscreen --language; do
  grep -q -- "^  $option " <<<"$out" || fail "--help does not list $option: $out"
done

for option in --help --version; do
  err="$(run "$game" $option 2>&1 >/dev/full)"; status=$?
  [[ $status -eq 1 ]] || fail "flumox $option >/dev/full: status $status"
  grep -q "^flumox: .*could not be written" <<<"$err" || fail "flumox $option >/dev/full: said \"$err\""
done

for args in "--bogus" "--windowed --no-such" "stray" "--fullscreen=1" "--windowed --language" "--windowed --fullscreen"; do
  # shellcheck disable=SC2086
  err="$(run "$game" $args 2>&1 >/dev/null)"; status=$?
  [[ $status -eq 2 ]] || fail "flumox $args: status $status (\"$err\")"
  grep -q "^flumox: " <<<"$err" || fail "flumox $args: said \"$err\""
  grep -q "No display" <<<"$err" && fail "flumox $args: went on to open a window"
done
[[ -z "$(ls -A "$home")" ]] || fail "a wrong option left files: $(ls -A "$home")"
echo "options answered; a wrong one exits 2 and writes nothing"

if command -v mandoc >/dev/null; then
  lint="$(mandoc -T lint -W style "$manual" 2>&1)"
elif command -v groff >/dev/null; then
  lint="$(groff -ww -z -mdoc "$manual" 2>&1)"
else
  echo "no mandoc or groff: manual not linted"; exit 0
fi
[[ -z "$lint" ]] || fail "the manual's lint: $lint"
echo "the manual lints clean"
