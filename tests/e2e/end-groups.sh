#!/usr/bin/env bash
# tests/e2e/end-groups.sh WORK: after the groups, ends what a group that was ended early left
# running (the processes it noted that still carry its work folder in their environment) and
# the Wine servers of its prefixes, and removes the prefixes and the program's copies; the
# groups' logs stay until the next run.
set -uo pipefail
work=$1
for pids in "$work"/*/pids; do
    [ -e "$pids" ] || continue
    while read -r pid; do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "E2E_WORK=$work" &&
            kill "$pid" 2>/dev/null
    done <"$pids"
done
for prefix in "$work"/*/prefix-*; do
    [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
done
rm -rf "$work"/*/prefix-* "$work"/*/app-* "$work"/*/José "$work"/*/no-* "$work"/*/bad-*
exit 0
