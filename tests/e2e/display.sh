#!/usr/bin/env bash
# tests/e2e/display.sh LOG [XVFB_ARG...]: starts a virtual X display of its own (1024 x 768
# unless the arguments say otherwise) and prints "DISPLAY PID"; the caller ends the server by
# that PID.
set -uo pipefail
source "$(dirname "$(realpath "$0")")/../../tools/virtual-display.sh"
start_virtual_display "$@" || exit 1
echo "$DISPLAY $virtual_display_pid"
