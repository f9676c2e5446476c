#!/usr/bin/env bash
# Builds the Win32 program and starts it under Wine on your display. With no display it starts
# a virtual one with notepad beside the program, opens the popup once and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/ensure-packages.sh make cmake g++ nlohmann-json3-dev libgtest-dev libgmock-dev \
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine32:i386 xvfb xdotool imagemagick \
    fonts-ipafont-gothic
cmake --preset dev >/dev/null
cmake --build --preset dev --target quikmn-dat
cmake --preset win32 >/dev/null
cmake --build --preset win32

bin=$PWD/build/win32/bin
# A first data file that registers notepad, so that there is something to click; an existing
# one is never replaced.
if [ ! -e "$bin/QUIKMN.DAT" ]; then
    build/dev/tools/quikmn-dat/quikmn-dat build tools/sample-registrations.json "$bin/QUIKMN.DAT"
fi
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Everything here is 64-bit, the prefix too.
source tools/wine64.sh

if [ -n "${DISPLAY:-}" ]; then
    cd "$bin" && exec "$wine64" QUIKMN.EXE
fi

# No display: a virtual one and a Wine prefix of our own, both ended when done.
export WINEPREFIX=$PWD/build/win32/wineprefix WINEARCH=win64
pids=()
virtual_display_pid=""
# Wine's programs first, the display they draw on last.
cleanup() {
    wineserver -k 2>/dev/null || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -z "$virtual_display_pid" ] || kill "$virtual_display_pid" 2>/dev/null || true
}
trap cleanup EXIT
source tools/virtual-display.sh
start_virtual_display /dev/null || { echo "no virtual display could be started"; exit 1; }
[ -d "$WINEPREFIX" ] || "$wine64" wineboot -i >/dev/null 2>&1
"$wine64" regedit /S "$("$wine64" winepath -w tests/e2e/fonts.reg)" >/dev/null 2>&1
(cd "$bin" && exec "$wine64" notepad.exe >/dev/null 2>&1) &
pids+=($!)
sleep 3
(cd "$bin" && exec "$wine64" QUIKMN.EXE >/dev/null 2>&1) &
pids+=($!)
sleep 4
# A middle click in notepad, well away from the program's window, opens the popup.
xdotool mousemove 560 400 click 2
sleep 1
import -display "$DISPLAY" -window root build/win32/screenshot.png
echo "The program ran on a virtual display ($DISPLAY) beside notepad; screenshot of both:"
echo "  $PWD/build/win32/screenshot.png"
