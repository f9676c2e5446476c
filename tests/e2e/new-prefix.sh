#!/usr/bin/env bash
# tests/e2e/new-prefix.sh BASE PREFIX: a Wine prefix of a group's own, a copy of BASE with its
# Wine programs linked, not copied (nothing writes them).
set -euo pipefail
base=$1
prefix=$2
cp -al "$base" "$prefix"
(cd "$base" && find . -type f ! \( -iname '*.dll' -o -iname '*.exe' \
    -o -iname '*.drv' -o -iname '*.sys' -o -iname '*.ocx' -o -iname '*.cpl' \
    -o -iname '*.acm' -o -iname '*.ax' -o -iname '*.tlb' -o -iname '*.ds' \) -print0 |
    xargs -0 cp -p --parents --remove-destination -t "$prefix")
