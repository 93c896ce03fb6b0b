#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# flumox-soak's options as the game's own: --help prints the usage and plays nothing; an
# unknown option, or one without its value, is refused with status 2 before any game.
#   options.sh FLUMOX-SOAK
set -euo pipefail
soak="$1"
out="$("$soak" --help)" || { echo "--help failed" >&2; exit 1; }
grep -q "^usage: flumox-soak" <<<"$out" || { echo "--help printed: $out" >&2; exit 1; }
! grep -q "^games" <<<"$out" || { echo "--help played games: $out" >&2; exit 1; }
for args in "--games" "--games 1 --seed" "--bogus 1" "--games 1 --bogus" "--games x" "--die-at rename:1:x"; do
  status=0
  err="$("$soak" $args 2>&1 >/dev/null)" || status=$?
  ((status == 2)) || { echo "flumox-soak $args: status $status, not 2" >&2; exit 1; }
  grep -q "^usage: flumox-soak" <<<"$err" || { echo "flumox-soak $args: no usage: $err" >&2; exit 1; }
done
echo "options: --help and every bad option as the game's"
