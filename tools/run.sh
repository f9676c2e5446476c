#!/usr/bin/env bash
# Builds the Win32 program and starts it under Wine on your display. With no display it starts
# a virtual one with notepad beside the program, opens the popup once and saves a screenshot.
# The Wine prefix is the program's own (build/win32/wineprefix) unless WINEPREFIX names one.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "run.sh: $*" >&2; exit 1; }

tools/ensure-packages.sh make cmake g++ nlohmann-json3-dev libgtest-dev libgmock-dev \
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64 wine32:i386 xvfb xdotool imagemagick \
    fonts-ipafont-gothic || fail "the packages above could not be installed"
tools/check-tools.sh mingw64 mingw32 wine64 wine32 wineserver xvfb xdotool imagemagick font ||
    exit 1
cmake --preset dev >/dev/null || fail "configuring the dev build failed"
cmake --build --preset dev --target quikmn-dat || fail "building the data-file tool failed"
cmake --preset win32 >/dev/null || fail "configuring the Win32 build failed"
cmake --build --preset win32 || fail "building the Win32 program failed"

bin=$PWD/build/win32/bin
# A first data file that registers notepad, so that there is something to click; an existing
# one is never replaced.
if [ ! -e "$bin/QUIKMN.DAT" ]; then
    build/dev/tools/quikmn-dat/quikmn-dat build tools/sample-registrations.json "$bin/QUIKMN.DAT" ||
        fail "making the first data file $bin/QUIKMN.DAT failed"
fi
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
# Everything here is 64-bit, the prefix too.
source tools/wine64.sh
own=own
if [ -n "${WINEPREFIX:-}" ]; then own=theirs; else export WINEPREFIX=$PWD/build/win32/wineprefix; fi

if [ -n "${DISPLAY:-}" ]; then
    ensure_wine_prefix "$WINEPREFIX" build/win32/wineprefix.log "$own" || exit 1
    echo "Starting the program in the Wine prefix $WINEPREFIX; programs started there with"
    echo "  WINEPREFIX=$WINEPREFIX $wine64 PROGRAM.exe  get its popup."
    cd "$bin" && exec "$wine64" QUIKMN.EXE
fi

# No display: a virtual one beside notepad, both ended when done.
pids=()
virtual_display_pid=""
# Wine's programs first, the display they draw on last; a server only of our own prefix.
cleanup() {
    [ "$own" != own ] || wineserver -k 2>/dev/null || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -z "$virtual_display_pid" ] || kill "$virtual_display_pid" 2>/dev/null || true
}
trap cleanup EXIT
# wait_for_window SECONDS NAME: until an X window of that name is there.
wait_for_window() {
    local until=$((SECONDS + $1))
    while [ "$SECONDS" -lt "$until" ]; do
        xdotool search --name "$2" >/dev/null 2>&1 && return 0
        sleep 0.2
    done
    return 1
}
source tools/virtual-display.sh
start_virtual_display build/win32/xvfb.log ||
    fail "no virtual display could be started; see build/win32/xvfb.log"
# After the display: the first program of a Wine server fixes the display its windows go to.
ensure_wine_prefix "$WINEPREFIX" build/win32/wineprefix.log "$own" || exit 1
logs=$PWD/build/win32
(cd "$bin" && exec "$wine64" notepad.exe >"$logs/notepad.log" 2>&1) &
pids+=($!)
wait_for_window 30 'Notepad$|メモ帳$' || fail "notepad did not open within 30 s"
(cd "$bin" && exec "$wine64" QUIKMN.EXE >"$logs/quikmn.log" 2>&1) &
pids+=($!)
wait_for_window 30 '^クリメル$' || fail "the program's window did not open within 30 s"
# The hook reaches notepad once notepad retrieves a message after it was set.
xdotool mousemove 560 400 && sleep 1
# A middle click in notepad, well away from the program's window, opens the popup.
xdotool mousemove 560 400 click 2 || fail "xdotool could not click on the virtual display"
sleep 1
import -display "$DISPLAY" -window root build/win32/screenshot.png ||
    fail "the screenshot could not be taken"
echo "The program ran on a virtual display ($DISPLAY) beside notepad; screenshot of both:"
echo "  $PWD/build/win32/screenshot.png"
