#!/usr/bin/env bash
# tests/e2e/display.sh LOG: starts a virtual X display of its own and prints "DISPLAY PID"; the
# caller ends the server by that PID.
set -uo pipefail
source "$(dirname "$(realpath "$0")")/../../tools/virtual-display.sh"
start_virtual_display "$1" || exit 1
echo "$DISPLAY $virtual_display_pid"
