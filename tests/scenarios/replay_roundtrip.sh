#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Games recorded in the real game flow play back in the runner to the same end: for each
# mode a game is played by a script, its replay file is played by `--replay` on a fresh home,
# and the final score and board must be those the script saw; so is one played in a window
# with a controller. Then damaged replays and one from another build are refused with a reason.
set -euo pipefail
sim="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
work="${KEEP:-$(mktemp -d)}"
trap '[[ -n "${KEEP:-}" ]] || rm -rf "$work"' EXIT

field() { python3 -c 'import json,sys; d=json.loads(sys.stdin.read()); print(d[sys.argv[1]])' "$1"; }

# "resumed" is a Puzzle game taken up from its save and played on; "resumed_arcade" an Arcade
# game saved on its level-complete card and taken up at the next level.
for mode in puzzle frantic arcade resumed resumed_arcade; do
  home="$work/$mode"
  mkdir -p "$home"
  (cd "$home" && "$sim" --home "$home" --seed 3 "$here/replay_$mode.play" >"$home/dump")
  score="$(field score <"$home/dump")"
  board="$(field board <"$home/dump")"
  name="$(tr '[:lower:]' '[:upper:]' <<<"${mode:0:1}")${mode:1}"
  [[ "$mode" != resumed ]] || name=Puzzle
  [[ "$mode" != resumed_arcade ]] || name=Arcade
  file="$home/Replays/Tester-$name-last.replay"
  [[ -f "$file" ]] || { echo "$mode: no replay written at $file" >&2; exit 1; }
  [[ -f "$home/Replays/Tester-$name-best.replay" ]] || { echo "$mode: no best replay" >&2; exit 1; }
  mkdir -p "$work/play-$mode"
  out="$("$sim" --home "$work/play-$mode" --replay "$file")" || { echo "$mode: $out" >&2; exit 1; }
  grep -qx "final score: $score, recorded $score (the same)" <<<"$out" || { echo "$mode: score $score: $out" >&2; exit 1; }
  grep -qx "final board: the same" <<<"$out" || { echo "$mode: $out" >&2; exit 1; }
  [[ -n "$board" ]] || [[ "$mode" == frantic ]] || { echo "$mode: the board was empty" >&2; exit 1; }
  # The runner compares a replay with its own recorded end: that end must be the game the
  # script played (not an earlier game of the mode left in the file).
  recorded="$(python3 - "$file" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
def text(pos):
    n, = struct.unpack_from("<H", data, pos)
    return pos + 2 + n, data[pos + 2:pos + 2 + n].decode()
pos, _ = text(12)           # after the magic and the format: the build
pos, _ = text(pos)          # the player
pos += 3 * 2 + 2 * 4        # mode, difficulty, tile set; the pointer
score, = struct.unpack_from("<i", data, pos)
print(score, text(pos + 4)[1])
PY
)"
  [[ "$recorded" == "$score $board" ]] || { echo "$mode: the replay recorded $recorded, the game ended $score $board" >&2; exit 1; }
  # Nothing of the replay was filed, saved or counted on the home it played on.
  if [[ -e "$work/play-$mode/Records.dat" ]] && python3 - "$work/play-$mode/Records.dat" <<'PY'
import sys
sys.exit(0 if b"Started" in open(sys.argv[1], "rb").read() else 1)
PY
  then echo "$mode: the replay was counted" >&2; exit 1; fi
  [[ ! -e "$work/play-$mode/Replays" ]] || { echo "$mode: the replay was recorded again" >&2; exit 1; }
  echo "$mode: score $score, replay matched"

  # The page: Tester made and chosen on the players panel, the high-score page, Records, then
  # the mode's Watch last (blocks: Arcade, Puzzle, Frantic) and frames enough to play it out.
  # F11 during it switches the window and the replay goes on; after its end, back in full
  # screen, a key or a click (both, by turns) returns to the page.
  case "$mode" in arcade | resumed_arcade) block=0 ;; puzzle | resumed) block=1 ;; frantic) block=2 ;; esac
  case "$mode" in puzzle | arcade | resumed_arcade) leave="click 300 300" ;; *) leave="key 27" ;; esac
  steps="$(sed -n 's/^replay: \([0-9]*\) steps.*/\1/p' <<<"$out")"
  cat >"$home/watch.sim" <<SIM
until-idle
click 409 127
frames 20
click 334 334
frames 5
type Tester
click 408 267
frames 20
click 424 334
frames 20
click 409 284
frames 10
click 240 40
frames 40
click 456 $((96 + block * 103))
frames 10
key 122
frames $((steps + 20))
dump -
shot watched_end.png
key 122
frames 5
$leave
frames 40
dump -
SIM
  (cd "$home" && "$sim" --home "$home" --seed 3 "$home/watch.sim" >"$home/watched")
  python3 - "$home/dump" "$home/watched" "$mode" <<'PY'
import json, sys
def objects(path):
    text, dec, i, out = open(path).read(), json.JSONDecoder(), 0, []
    while True:
        while i < len(text) and text[i].isspace(): i += 1
        if i >= len(text): return out
        o, i = dec.raw_decode(text, i); out.append(o)
recorded = objects(sys.argv[1])[-1]
end, back = objects(sys.argv[2])[-2:]
mode = sys.argv[3]
problems = []
if not end.get("watchingReplay"): problems.append("the page was not playing the replay at its end")
if not end.get("windowed"): problems.append("F11 did not switch to the window while it played")
for key in ("score", "board", "gameMode", "difficulty"):
    if end[key] != recorded[key]: problems.append(f"{key}: {end[key]!r} against {recorded[key]!r}")
if back["interface"] != 22 or "watchingReplay" in back: problems.append("leaving did not return to the records page")
if back.get("windowed"): problems.append("F11 did not switch back to full screen")
if problems: sys.exit(mode + ": the page's playback: " + "; ".join(problems))
PY
  # The board's picture: the cells of the grid, byte for byte in the two shots' pixels. The
  # Frantic game ends thrown off the board, which its script shoots long after, so only the
  # games left through Menu stand still to be compared.
  [[ "$mode" == frantic ]] || python3 - "$home/replay_end.png" "$home/watched_end.png" "$mode" <<'PY'
import struct, sys, zlib
def pixels(path):
    data = open(path, "rb").read()
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR": w, h, depth, colour = struct.unpack(">IIBB", body[:10])
        if kind == b"IDAT": idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    bpp = {2: 3, 6: 4}[colour]
    stride, rows, prev = w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], prev[x - bpp] if x >= bpp else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line)); prev = line
    return rows, bpp
(a, bpp), (b, _) = pixels(sys.argv[1]), pixels(sys.argv[2])
# The grid: 9 x 9 cells of 32 pixels from (267, 85); the pointer and the menu bar lie outside.
diff = sum(1 for y in range(85, 85 + 288) for x in range(267, 267 + 288)
           if a[y][x * bpp:x * bpp + 3] != b[y][x * bpp:x * bpp + 3])
if diff: sys.exit(f"{sys.argv[3]}: the watched board's picture differs in {diff} pixels")
PY
  echo "$mode: the page played it to the same end"
done

# A game played in a window and with a game controller: the window's own mouse events and the
# controller's presses are what the recording holds, and played back (full screen, on a fresh
# home) they end the same.
home="$work/windowed"
mkdir -p "$home" "$work/play-windowed"
(cd "$home" && "$sim" --home "$home" --seed 3 "$here/replay_windowed.play" >"$home/dump")
[[ "$(field windowed <"$home/dump")" == True ]] || { echo "windowed: the game was not played in a window" >&2; exit 1; }
score="$(field score <"$home/dump")"
board="$(field board <"$home/dump")"
out="$("$sim" --home "$work/play-windowed" --replay "$home/Replays/Tester-Frantic-last.replay")" ||
  { echo "windowed: $out" >&2; exit 1; }
grep -qx "final score: $score, recorded $score (the same)" <<<"$out" && grep -qx "final board: the same" <<<"$out" ||
  { echo "windowed: $out" >&2; exit 1; }
echo "windowed, with a controller: replay matched"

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
