#!/usr/bin/env bash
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
printf 'frames 1\nfire x\bX\n' >"$work/backspace.sim"
expect "a backspace in an argument" 'not a number: x\x08X' "$work/backspace.sim"

# The largest seed is a seed like any other.
"$sim" --home "$work" --seed 4294967295 "$work/ok.sim" >/dev/null 2>&1 || {
  echo "FAIL the largest seed was refused" >&2
  failures=$((failures + 1))
}
exit $((failures > 0))
