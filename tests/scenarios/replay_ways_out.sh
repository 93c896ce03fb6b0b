#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every way out of a game, in each mode that has it, with a box or panel opened during play:
# the game is played in the runner, its replay (Replays/Tester-<Mode>-last.replay) is played
# back by `--replay` on a fresh home and must end as the game did where it was left, and the
# player's records count the game as the records page says they do: one game started, finished
# only when played to its end, and its time, shots and best score whatever the way out.
set -euo pipefail
sim="$(realpath "$1")"
work="${KEEP:-$(mktemp -d)}"
trap '[[ -n "${KEEP:-}" ]] || rm -rf "$work"' EXIT

# mode, way out, what is opened during play. "first" is Menu before any move; "lost" is the
# game thrown off the board (Frantic filled up, Arcade's clock run out). Panels: Options by Esc
# or by its button (then Continue), the pause (timed modes; its box answered by Enter), "End this
# game?" answered No.
rows='
puzzle  menu-yes-no   options-esc
puzzle  menu-yes-yes  options-button
puzzle  first         options-esc
puzzle  exit          end-no
puzzle  close         options-button
frantic menu-yes-no   options-esc
frantic menu-yes-yes  options-button
frantic first         options-esc
frantic exit          options-button
frantic exit          end-no
frantic exit          pause
frantic close         end-no
arcade  menu-yes-yes  end-no
arcade  first         options-button
arcade  exit          options-esc
arcade  close         options-button
arcade  menu-yes-no   pause
frantic lost          options-esc
arcade  lost          end-no
'

field() { python3 -c 'import json,sys; d=json.loads(sys.stdin.read()); print(d[sys.argv[1]])' "$1"; }

# Each panel is opened and closed as a player does; what comes after it still needs the game.
panel() {
  case "$1" in
    options-esc) printf 'key 27\nframes 20\nclick 412 332\nframes 5\n' ;;
    options-button) printf 'click 100 423\nframes 20\nclick 412 332\nframes 5\n' ;;
    pause) printf 'click 235 45\nframes 90\nkey 13\nframes 5\n' ;;
    end-no) printf 'click 100 392\nframes 3\nclick 462 266\nframes 5\n' ;;
  esac
}

# The input that leaves, after the dump of the game as it stands (the replay's end).
way_out() {
  case "$1" in
    menu-yes-no) printf 'dump -\nclick 100 392\nframes 3\nclick 362 266\nframes 3\nclick 462 266\nframes 30\n' ;;
    menu-yes-yes) printf 'dump -\nclick 100 392\nframes 3\nclick 362 266\nframes 3\nclick 362 266\nframes 30\n' ;;
    first) printf 'dump -\nclick 100 392\nframes 30\n' ;;
    exit) printf 'dump -\nclick 100 455\nframes 3\nclick 462 266\nframes 5\n' ;;
    close) printf 'dump -\nclose\nframes 3\nclick 462 266\nframes 5\n' ;;
    # Left alone until the board is thrown off; the game-over question is answered No.
    lost) printf 'frames 30000\ndump -\nclick 462 266\nframes 30\n' ;;
  esac
}

# Shots and time in play around the panel: timed modes run long enough for the clock's ticks
# and Frantic's pieces coming in while and after the panel is up.
play() {
  local mode="$1" way="$2" panel="$3" wait=30
  [[ "$mode" == puzzle ]] || wait=700
  printf 'frames 70\n'
  if [[ "$way" != first ]]; then printf 'fire 3\nuntil-idle\nframes %d\nfire 12\nuntil-idle\n' "$wait"; fi
  # Before a move, "End this game?" is not asked: Menu leaves at once.
  [[ "$way" == first && "$panel" == end-no ]] || panel "$panel"
  printf 'frames %d\n' "$wait"
  if [[ "$way" != first ]]; then printf 'fire 21\nframes 2\n'; fi
}

# The records page of Tester: made and chosen on the players panel, the high scores, Records.
records_page() {
  printf 'until-idle\nclick 409 127\nframes 20\nclick 334 334\nframes 5\ntype Tester\nclick 408 267\nframes 20\n'
  printf 'click 424 334\nframes 20\nclick 409 284\nframes 10\nclick 240 40\nframes 40\ndump -\n'
}

failed=0
while read -r mode way panel; do
  [[ -n "$mode" ]] || continue
  [[ -z "${ROWS:-}" ]] || grep -q "$mode-$way-$panel" <<<"$ROWS" || continue
  name="$mode-$way-$panel"
  home="$work/$name"
  mkdir -p "$home" "$home-play"
  case "$mode" in puzzle) m=0 block=1 ;; frantic) m=1 block=2 ;; arcade) m=2 block=0 ;; esac
  { printf 'new-game %d 1\n' "$m"; play "$mode" "$way" "$panel"; way_out "$way"; } >"$home/game.sim"
  records_page >"$home/records.sim"
  (cd "$home" && "$sim" --home "$home" --seed 5 game.sim >"$home/dump" && "$sim" --home "$home" --seed 5 records.sim >"$home/records")
  file="$home/Replays/Tester-${mode^}-last.replay"
  if [[ ! -f "$file" ]]; then
    echo "$name: no replay written" >&2
    failed=1
    continue
  fi
  score="$(field score <"$home/dump")"
  board="$(field board <"$home/dump")"
  out="$("$sim" --home "$home-play" --replay "$file")" || true
  if ! grep -qx "final score: $score, recorded $score (the same)" <<<"$out" || ! grep -qx "final board: the same" <<<"$out" ||
    ! grep -qx "the replay matched" <<<"$out"; then
    echo "$name: the game ended with score $score, board $board; its replay: $out" >&2
    failed=1
    continue
  fi
  # The game as it stood where it was left is the replay's recorded end.
  recorded="$(python3 - "$file" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
def text(pos):
    n, = struct.unpack_from("<H", data, pos)
    return pos + 2 + n, data[pos + 2:pos + 2 + n].decode()
pos, _ = text(12)
pos, _ = text(pos)
pos += 3 * 2 + 2 * 4
score, = struct.unpack_from("<i", data, pos)
print(score, text(pos + 4)[1])
PY
)"
  if [[ "$recorded" != "$score $board" ]]; then
    echo "$name: the replay recorded $recorded, the game stood at $score $board" >&2
    failed=1
    continue
  fi
  # started, finished, won, level, longest, best, combo, pops, shots, power-ups, seconds
  python3 - "$home/records" "$block" "$way" "$mode" "$score" "$name" <<'PY' || failed=1
import json, sys
path, block, way, mode, score, name = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], int(sys.argv[5]), sys.argv[6]
page = json.loads(open(path).read())["records"]
started, finished, won, level, longest, best, combo, pops, shots, powerups, seconds = page["modes"][block]
problems = []
if started != 1: problems.append(f"{started} games started")
if finished != (1 if way == "lost" else 0): problems.append(f"{finished} finished")
if seconds < 1: problems.append(f"{seconds} s played")
if best != score: problems.append(f"best score {best}, the game scored {score}")
if way != "first" and shots < 2: problems.append(f"{shots} shots")
if mode == "frantic" and longest != seconds: problems.append(f"longest game {longest} s of a game of {seconds} s")
if mode == "arcade" and level != 1: problems.append(f"highest level {level}")
if problems: sys.exit(f"{name}: the records: " + "; ".join(problems))
PY
  echo "$name: score $score, replay matched, counted"
done <<<"$rows"
exit "$failed"
