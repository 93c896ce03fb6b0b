#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence tag at the top of every source file that lacks it; with --check, only lists
# them and fails. A script keeps its #! line first and takes the tag under it.
set -euo pipefail
cd "$(dirname "$0")/.."
tag="SPDX-License-Identifier: GPL-3.0-or-later"
check=0
[[ "${1:-}" == "--check" ]] && check=1

list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard
  else
    # A source tree without git (a package build): skip the build trees and the package's own.
    find . -type d \( -name '.git' -o -name 'build*' -o -name 'obj-*' -o -path './debian/flumox' \
      -o -path './debian/.debhelper' -o -path './debian/tmp' \) -prune -o -type f -print | sed 's|^\./||'
  fi
}

# The comment that opens a line in each kind of source file; nothing for files that are not source.
comment_for() {
  case "$1" in
    *.cpp | *.h | *.c | *.hpp) echo "//" ;;
    *.sh | *.cmake | */CMakeLists.txt | CMakeLists.txt | .ci/run | debian/rules) echo "#" ;;
    *) echo "" ;;
  esac
}

missing=()
while IFS= read -r file; do
  [[ -f "$file" ]] || continue
  lead="$(comment_for "$file")"
  [[ -n "$lead" ]] || continue
  first="$(head -n 1 "$file")"
  if [[ "$first" == "#!"* ]]; then
    second="$(sed -n 2p "$file")"
    [[ "$second" == "$lead $tag" ]] && continue
    missing+=("$file")
    ((check)) || sed -i "1a $lead $tag" "$file"
  else
    [[ "$first" == "$lead $tag" ]] && continue
    missing+=("$file")
    ((check)) || sed -i "1i $lead $tag" "$file"
  fi
done < <(list_files | sort)

if ((check)); then
  if ((${#missing[@]})); then
    printf 'no licence tag at the top: %s\n' "${missing[@]}" >&2
    echo "run bash scripts/spdx.sh to add it" >&2
    exit 1
  fi
  echo "every source file carries the licence tag"
elif ((${#missing[@]})); then
  printf 'tagged %s\n' "${missing[@]}"
fi
