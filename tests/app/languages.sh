#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every catalog passes msgfmt --check, the runner in each language (chosen by --language or by
# the environment) shows that language's words on a menu, in a box and on a card, and the
# desktop entry and the metainfo (when given) carry each language's words.
set -euo pipefail
sim="$(realpath "$1")"
po="$(realpath "$2")"
desktop="${3:-}"
metainfo="${4:-}"
locale="$(dirname "$sim")/locale"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset LANGUAGE LC_ALL LC_MESSAGES LANG
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# The catalog's own words for an English text, read by gettext's tool, not by the game.
words() { LC_ALL=C.UTF-8 LANGUAGE="$1" TEXTDOMAINDIR="$locale" gettext -d flumox -- "$2"; }

# Start-up menu, the launcher hint box, "End this game?", then Arcade's level-1 card.
cat >"$work/script.sim" <<'SIM'
until-idle
words menu.json
new-game 0 1
frames 70
click 400 200
frames 5
words hint.json
click 410 266
frames 3
fire 1
until-idle
click 100 392
frames 5
dump box.json
click 362 266
frames 3
click 462 266
frames 20
new-game 2 1
words card.json
SIM

# run NAME [ENV=VALUE...] -- [SIM OPTIONS]: runs the script in its own home.
run() {
  local name="$1"; shift
  local envs=()
  while [[ "$1" != -- ]]; do envs+=("$1"); shift; done
  shift
  mkdir -p "$work/$name"
  (cd "$work/$name" && env "${envs[@]}" "$sim" --home "$work/$name" --seed 1 "$@" "$work/script.sim" \
    >"$work/$name/out" 2>"$work/$name/err") || fail "$name: the runner failed: $(cat "$work/$name/err")"
}

# expect NAME FILE TEXT: the file of that run holds TEXT as a JSON string.
expect() {
  local text="${3//\"/\\\"}"
  grep -qF "\"$text\"" "$work/$1/$2" || fail "$1: $2 lacks \"$3\""
}

check_language() {
  local name="$1" lang="$2"
  expect "$name" menu.json "$lang"  # the language and its folder of pictures with words
  grep -q "\"wordImages\": \"$lang\"" "$work/$name/menu.json" || fail "$name: the menu's pictures are not $lang's"
  expect "$name" hint.json \
    "$(words "$lang" "Click the launchers around the outside of the board to launch pieces into the board.")"
  expect "$name" box.json "$(words "$lang" "End this game?")"
  expect "$name" card.json "$(words "$lang" "Level {1}" | sed 's/{1}/1/')"
  expect "$name" card.json "$(words "$lang" "Click to Start")"
  [[ -s "$work/$name/err" ]] && fail "$name: the runner wrote: $(cat "$work/$name/err")"
  return 0
}

for file in "$po"/*.po; do
  msgfmt --check -o /dev/null "$file" || fail "msgfmt --check $file"
done

while read -r lang; do
  [[ -z "$lang" || "$lang" == \#* ]] && continue
  [[ "$(words "$lang" "End this game?")" != "End this game?" ]] || fail "$lang: no catalog in $locale"
  if [[ -n "$desktop" ]]; then
    grep -qxF "Comment[$lang]=$(words "$lang" "Fire pieces into the board and pop groups of four or more")" "$desktop" ||
      fail "$lang: the desktop entry lacks its comment"
    grep -qF "<summary xml:lang=\"$lang\">$(words "$lang" "Fire pieces into the board and pop groups of four")<" \
      "$metainfo" || fail "$lang: the metainfo lacks its summary"
  fi
  run "option-$lang" -- --language "$lang"
  check_language "option-$lang" "$lang"
  locale_name="${lang}_XX"  # a territory the catalogs do not have; pt_BR names its own
  [[ "$lang" == *_* ]] && locale_name="$lang"
  run "lang-$lang" LANG="$locale_name.UTF-8" --
  check_language "lang-$lang" "$lang"
done <"$po/LINGUAS"

# LANGUAGE leads LANG and is a list; LC_ALL leads LC_MESSAGES and LANG.
run language-list LANGUAGE=xx:fr LANG=de_DE.UTF-8 --
check_language language-list fr
run lc-all LC_ALL=es_ES.UTF-8 LC_MESSAGES=de_DE.UTF-8 --
check_language lc-all es
# A language with no catalog is English, without a word said about it.
run unknown -- --language xx
expect unknown box.json "End this game?"
grep -q '"wordImages": ""' "$work/unknown/menu.json" || fail "unknown: pictures of another language"
[[ -s "$work/unknown/err" ]] && fail "unknown: the runner wrote: $(cat "$work/unknown/err")"
exit "$failed"
