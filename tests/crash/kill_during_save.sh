#!/usr/bin/env bash
# Kills the headless player with SIGKILL at random moments while it plays, files scores and
# saves games, then checks that Game.dat and HighScores.dat still read back whole. All runs
# share one home, so the files grow and every start tidies what the last kill left.
#   kill_during_save.sh FLUMOX_SOAK [RUNS] [SEED]
set -euo pipefail
soak="$(realpath "$1")"
runs="${2:-20}"
RANDOM="${3:-1}"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

mid_save=0
for ((run = 1; run <= runs; run++)); do
  "$soak" --home "$home" --games 1000 --seed "$run" --max-shots 40 >/dev/null 2>&1 &
  pid=$!
  # 50 to 2500 ms: early kills land in start-up and its first saves, later ones in play.
  sleep "$(printf '%d.%03d' $(((50 + RANDOM % 2451) / 1000)) $(((50 + RANDOM % 2451) % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if compgen -G "$home/*.tmp-*" >/dev/null; then mid_save=$((mid_save + 1)); fi
  if ! "$soak" --check-home "$home"; then
    echo "run $run: a data file was left unreadable" >&2
    ls -la "$home" >&2
    exit 1
  fi
done
echo "kill runs $runs, killed mid-save $mid_save, data files whole after every one"
