#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The runner's refusals: each bad invocation or script line exits 2 with a clear message on
# standard error, and a control character from the input is shown escaped, never raw.
set -uo pipefail
sim="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work"
failures=0

# expect NAME PATTERN ARGS...: flumox-sim ARGS must exit 2 with PATTERN (a fixed string) on stderr.
expect() {
  local name="$1" pattern="$2"
  shift 2
  local status=0
  "$sim" --home "$work" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
  if [[ $status -ne 2 ]]; then
    echo "FAIL $name: exit status $status, expected 2" >&2
    failures=$((failures + 1))
  elif ! grep -qF -- "$pattern" "$work/err"; then
    echo "FAIL $name: standard error lacks '$pattern':" >&2
    cat "$work/err" >&2
    failures=$((failures + 1))
  elif LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$work/err"; then
    echo "FAIL $name: a raw control character reached standard error" >&2
    failures=$((failures + 1))
  fi
}

printf 'frames 1\n' >"$work/ok.sim"
mkdir "$work/scripts.sim"
expect "a directory as the script" "cannot read script $work/scripts.sim: it is a directory" "$work/scripts.sim"
expect "no such script" "cannot read script $work/none.sim: No such file" "$work/none.sim"
expect "an empty seed" '--seed takes a whole number from 0 to 4294967295, not ""' --seed "" "$work/ok.sim"
expect "a seed past 32 bits" 'not "4294967296"' --seed 4294967296 "$work/ok.sim"
expect "a negative seed" 'not "-1"' --seed -1 "$work/ok.sim"
expect "a seed with a blank" 'not " 7"' --seed " 7" "$work/ok.sim"
expect "a control character in a seed" 'not "7\x1B[2J"' --seed $'7\e[2J' "$work/ok.sim"
printf 'frames 1\nclear\033[2J\n' >"$work/escape.sim"
expect "a control character in a command" 'line 2: unknown command: clear\x1B[2J' "$work/escape.sim"

# lay and fire never revive a game: before one starts, and after one has ended (a full board
# with no group ends a Frantic game at once).
printf 'until-idle\nlay 1 2 11\n' >"$work/lay_first.sim"
expect "lay with no game" "line 2: no game is running" "$work/lay_first.sim"
printf 'until-idle\nfire 3\n' >"$work/fire_first.sim"
expect "fire with no game" "line 2: no game is running" "$work/fire_first.sim"
printf 'new-game 1 1\nframes 5\nlay 1 2 11|32|23|14|35|26|17|38|29|210|111|312|213|114|315|216|117|318|319|220|121|322|223|124|325|226|127|128|329|230|131|332|233|134|335|236|237|138|339|240|141|342|243|144|345|346|247|148|349|250|151|352|253|154|155|356|257|158|359|260|161|362|263|264|165|366|267|168|369|270|171|372|373|274|175|376|277|178|379|280|181\nuntil-idle\nframes 30\nclick 462 266\nframes 20\nfire 3\n' >"$work/fire_after.sim"
expect "fire after the game ended" "line 8: no game is running" "$work/fire_after.sim"
printf 'frames 1\nfire x\bX\n' >"$work/backspace.sim"
expect "a backspace in an argument" 'not a number: x\x08X' "$work/backspace.sim"

# The controller, modifier and window commands take only their own words.
printf 'frames 1\npad start\n' >"$work/pad.sim"
expect "an unknown controller button" "line 2: not a controller button: start" "$work/pad.sim"
printf 'frames 1\nkey 13 meta\n' >"$work/mod.sim"
expect "an unknown modifier" "line 2: not a modifier: meta" "$work/mod.sim"
printf 'frames 1\nfocus-out now\n' >"$work/focus.sim"
expect "focus-out with an argument" "line 2: wrong number of arguments to focus-out" "$work/focus.sim"

# The largest seed is a seed like any other.
"$sim" --home "$work" --seed 4294967295 "$work/ok.sim" >/dev/null 2>&1 || {
  echo "FAIL the largest seed was refused" >&2
  failures=$((failures + 1))
}
exit $((failures > 0))
