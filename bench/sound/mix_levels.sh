#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The mix a player hears at the options' volumes, rebuilt with sox as SDL_mixer makes it (each
# channel scaled by its volume, then summed): each music loop with a busy run of effects over it.
# Prints the peak and RMS of the mix, the music alone, and the effects' peak over the music's RMS.
# Usage: bash bench/sound/mix_levels.sh SOUNDS_DIR [MUSIC_ATTENUATION EFFECTS_ATTENUATION]
# (hundredths of a decibel, as stored in Game.dat; the game's defaults when left out).
set -euo pipefail
sounds="$(realpath "$1")"
music_att="${2:-$(sed -n 's/.*kDefaultMusicVolume = \(-\?[0-9]*\);.*/\1/p' "$(dirname "$0")/../../src/ui/options.h")}"
effects_att="${3:-$(sed -n 's/.*kDefaultEffectsVolume = \(-\?[0-9]*\);.*/\1/p' "$(dirname "$0")/../../src/ui/options.h")}"
command -v sox >/dev/null || { echo "needs sox (apt-get install sox)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The game's own volume rule: round(128 x 10^(a / 2000)) of SDL_mixer's 128.
gain() { awk -v a="$1" 'BEGIN { v = int(128 * 10 ^ (a / 2000) + 0.5); printf "%.6f", v / 128 }'; }
gm="$(gain "$music_att")"
ge="$(gain "$effects_att")"
# Everything at the mixer's output format, in floating point so that nothing clips on the way.
fmt=(-e floating-point -b 32 -r 48000 -c 2)
level() { sox "$1" -n stats 2>&1 | awk -v what="$2" '$0 ~ what { print $NF }' | head -n 1; }

# Twelve seconds of play: a launch, pops, a bomb with its praise, pieces added, a level up.
effects=("flumox.wav 0.5" "Remove.wav 1.2" "flumox.wav 2.0" "explode.wav 2.6" "Remove.wav 2.7" "Combo.wav 2.8"
  "fantastic.wav 3.0" "Addtiles.wav 5.0" "flumox.wav 6.0" "Remove.wav 6.6" "goodjob.wav 6.8" "franticup.wav 8.0"
  "Beep.wav 9.5" "SlideIN.wav 10.0" "Ready.wav 10.6")
parts=()
for i in "${!effects[@]}"; do
  read -r file at <<<"${effects[$i]}"
  sox -v "$ge" "$sounds/$file" "${fmt[@]}" "$work/e$i.wav" pad "$at" 2>/dev/null
  parts+=(-v 1 "$work/e$i.wav")
done
sox -m "${parts[@]}" "${fmt[@]}" "$work/effects.wav" pad 0 12 trim 0 12 2>/dev/null

printf '%-18s %9s %9s %9s %9s %13s\n' "music" "mix peak" "mix RMS" "music pk" "music RMS" "effects/music"
for music in music_menu music_puzzle music_frantic music_arcade music_end; do
  file="$(ls "$sounds/$music".* | head -n 1)"
  sox -v "$gm" "$file" "${fmt[@]}" "$work/m.wav" repeat 6 trim 0 12 2>/dev/null
  sox -m -v 1 "$work/m.wav" -v 1 "$work/effects.wav" "${fmt[@]}" "$work/mix.wav" 2>/dev/null
  mp="$(level "$work/mix.wav" 'Pk lev dB')"
  mr="$(level "$work/mix.wav" 'RMS lev dB')"
  pp="$(level "$work/m.wav" 'Pk lev dB')"
  pr="$(level "$work/m.wav" 'RMS lev dB')"
  ep="$(level "$work/effects.wav" 'Pk lev dB')"
  printf '%-18s %9s %9s %9s %9s %13s\n' "$music" "$mp" "$mr" "$pp" "$pr" "$(awk -v e="$ep" -v m="$pr" 'BEGIN { printf "%+.1f dB", e - m }')"
done
echo "music volume $music_att, effects volume $effects_att (gains $gm, $ge); effects alone peak $(level "$work/effects.wav" 'Pk lev dB') dBFS"
