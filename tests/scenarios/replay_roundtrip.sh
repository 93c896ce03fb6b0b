#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Games recorded in the real game flow play back in the runner to the same end: for each
# mode a game is played by a script, its replay file is played by `--replay` on a fresh home,
# and the final score and board must be those the script saw. Then damaged replays and one
# from another build are refused with a reason.
set -euo pipefail
sim="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

field() { python3 -c 'import json,sys; d=json.loads(sys.stdin.read()); print(d[sys.argv[1]])' "$1"; }

for mode in puzzle frantic arcade; do
  home="$work/$mode"
  mkdir -p "$home"
  (cd "$home" && "$sim" --home "$home" --seed 3 "$here/replay_$mode.play" >"$home/dump")
  score="$(field score <"$home/dump")"
  board="$(field board <"$home/dump")"
  name="$(tr '[:lower:]' '[:upper:]' <<<"${mode:0:1}")${mode:1}"
  file="$home/Replays/Tester-$name-last.replay"
  [[ -f "$file" ]] || { echo "$mode: no replay written at $file" >&2; exit 1; }
  [[ -f "$home/Replays/Tester-$name-best.replay" ]] || { echo "$mode: no best replay" >&2; exit 1; }
  mkdir -p "$work/play-$mode"
  out="$("$sim" --home "$work/play-$mode" --replay "$file")" || { echo "$mode: $out" >&2; exit 1; }
  grep -qx "final score: $score, recorded $score (the same)" <<<"$out" || { echo "$mode: score $score: $out" >&2; exit 1; }
  grep -qx "final board: the same" <<<"$out" || { echo "$mode: $out" >&2; exit 1; }
  [[ -n "$board" ]] || [[ "$mode" != puzzle ]] || { echo "$mode: the board was empty" >&2; exit 1; }
  # Nothing of the replay was filed, saved or counted on the home it played on.
  if [[ -e "$work/play-$mode/Records.dat" ]] && python3 - "$work/play-$mode/Records.dat" <<'PY'
import sys
sys.exit(0 if b"Started" in open(sys.argv[1], "rb").read() else 1)
PY
  then echo "$mode: the replay was counted" >&2; exit 1; fi
  [[ ! -e "$work/play-$mode/Replays" ]] || { echo "$mode: the replay was recorded again" >&2; exit 1; }
  echo "$mode: score $score, replay matched"
done

# Refusals: each exits 2 with the reason on standard error.
good="$work/puzzle/Replays/Tester-Puzzle-last.replay"
refused() {
  local file="$1" reason="$2" err
  if err="$("$sim" --home "$work/refused" --replay "$file" 2>&1 >/dev/null)"; then
    echo "played a replay that should be refused ($reason)" >&2; exit 1
  fi
  grep -q "cannot be played: $reason" <<<"$err" || { echo "wrong reason: $err (wanted $reason)" >&2; exit 1; }
}
mkdir -p "$work/refused"
head -c 40 "$good" >"$work/cut.replay"
refused "$work/cut.replay" "the file is cut short"
printf 'not a replay at all' >"$work/text.replay"
refused "$work/text.replay" "it is not a replay file"
python3 - "$good" "$work/older.replay" "$work/format.replay" "$work/steps.replay" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
# The build's name follows the magic and the format number.
n = struct.unpack_from("<H", data, 12)[0]
open(sys.argv[2], "wb").write(data[:14] + b"x" * n + data[14 + n:])
open(sys.argv[3], "wb").write(data[:8] + struct.pack("<I", 0) + data[12:])
# A count of steps far beyond what the file holds.
open(sys.argv[4], "wb").write(data[:-1])
PY
refused "$work/older.replay" "it was made by another build of the game"
refused "$work/format.replay" "it was made by another version of the game"
refused "$work/steps.replay" "the file is"
refused "$work/missing.replay" "there is no such file"
echo "refusals: all refused"
