#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The soak's games, as the game recorded them, play back in the runner to the same end: every
# game of a short soak (the resume tour's, the new and the resumed) kept with --replays, each
# played by `flumox-sim --replay` on a fresh home, its final score and board the recorded ones.
# At least one game of each mode, and a resumed one, must be among them. Then one replay with
# a single input changed must be told apart.
#   soak_replays.sh FLUMOX-SOAK FLUMOX-SIM
set -euo pipefail
soak="$(realpath "$1")"
sim="$(realpath "$2")"
work="${KEEP:-$(mktemp -d)}"
trap '[[ -n "${KEEP:-}" ]] || rm -rf "$work"' EXIT

# Seed 2 resumes a game of its own besides the tour's (checked below, so a change of play
# that loses it is noticed rather than silently testing less).
"$soak" --games 9 --seed 2 --max-shots 60 --home "$work/home" --replays "$work/replays" >"$work/soak.out" ||
  { cat "$work/soak.out" >&2; exit 1; }

here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/play_back.sh" "$work/replays" "$sim" >"$work/played" || { cat "$work/played" >&2; exit 1; }
declare -A matched=()
while read -r name; do
  [[ "$name" =~ ^[0-9]+- ]] || continue
  mode="${name#*-}" && mode="${mode%%-*}"
  matched[$mode]=1
  [[ "$name" != *-resumed ]] || matched[resumed]=1
done <"$work/played"
for need in Puzzle Frantic Arcade resumed; do
  [[ -n "${matched[$need]:-}" ]] || { echo "no $need game was recorded by the soak" >&2; exit 1; }
done
echo "$(ls "$work"/replays | wc -l) soak games played back to the same end"

# A changed input: the middle left press of a game that scored, made a right press. The
# file stays whole (only the button's number changes), so only the playback can tell.
pick="$(ls -S "$work"/replays/*-Puzzle-[123].replay | head -n 1)"
python3 - "$pick" "$work/altered.replay" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
pos = 8
fmt, = struct.unpack_from("<I", data, pos); pos += 4
def text(pos):
    n, = struct.unpack_from("<H", data, pos)
    return pos + 2 + n
pos = text(text(pos))          # build, player
pos += 3 * 2 + 3 * 4           # mode, difficulty, tile set; pointer x, y; score
pos = text(pos)                # board
if fmt >= 2:
    keys, = struct.unpack_from("<H", data, pos); pos += 2
    for _ in range(keys): pos = text(text(pos))
    pos = text(text(pos))      # the random numbers before and after loading
seeds, = struct.unpack_from("<I", data, pos); pos += 4 + 4 * seeds
steps, = struct.unpack_from("<I", data, pos); pos += 4
presses = []
for _ in range(steps):
    item = data[pos]; pos += 1
    if item == 1: pos += 4                      # a frame's time scale
    if item in (2, 3, 4, 5, 6, 7):
        if item == 3 and struct.unpack_from("<i", data, pos)[0] == 1: presses.append(pos)
        pos += 4
    if item in (2, 5): pos += 4
assert pos == len(data) and presses, "no left press found"
struct.pack_into("<i", data, presses[len(presses) // 2], 2)
open(sys.argv[2], "wb").write(data)
PY
rm -rf "$work/play" && mkdir -p "$work/play"
if out="$("$sim" --home "$work/play" --replay "$work/altered.replay" 2>&1)"; then
  echo "a replay with a changed input still matched: $out" >&2
  exit 1
fi
grep -q "the replay did NOT match" <<<"$out" || { echo "the altered replay was not played: $out" >&2; exit 1; }
echo "the replay with a changed input was told apart"
