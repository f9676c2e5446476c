#!/usr/bin/env bash
# End-to-end tests of the Win32 program under Wine, against Wine's own notepad, on a virtual
# X display of their own. Usage: tests/e2e/run.sh BIN_DIR QUIKMN_DAT_TOOL OUT_DIR [--measure]
#   BIN_DIR  QUIKMN.EXE, QUIKMNHK.DLL, QUIKMN32.EXE, QUIKHK32.DLL and e2e-probe.exe (the win32
#            preset's build/win32/bin)
#   OUT_DIR  where the screenshots go
# Everything it starts it ends by PID; wineserver -k only for its own prefix.
set -uo pipefail

bin=$(realpath "$1")
datTool=$(realpath "$2")
out=$(realpath -m "$3")
measure=${4:-}
here=$(dirname "$(realpath "$0")")
mkdir -p "$out"

work=$(mktemp -d /tmp/quikmn-e2e.XXXXXX)
pids=()
virtual_display_pid=""
passed=0
failed=0

export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for prefix in "$work"/prefix-*; do
        [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
    done
    [ -n "$virtual_display_pid" ] && kill "$virtual_display_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

ok() { passed=$((passed + 1)); echo "ok - $1"; }
notok() { failed=$((failed + 1)); echo "not ok - $1: $2"; }
check() {  # check NAME COMMAND...: passes when the command succeeds
    local name=$1; shift
    if "$@"; then ok "$name"; else notok "$name" "${why:-failed}"; fi
    why=""
}

# A display of our own.
source "$here/../../tools/virtual-display.sh"
start_virtual_display "$work/xvfb.log" || { echo "no virtual display could be started"; exit 1; }

probe() { wine "$app/e2e-probe.exe" "$@" 2>/dev/null | tr -d '\r'; }
shot() { import -display "$DISPLAY" -window root "$out/$1.png" 2>/dev/null; }
# until_ok SECONDS COMMAND...: retries the command until it succeeds. What it checks must be
# read inside the command (one of the helpers below), not passed in as "$(probe ...)": that is
# read once, and every retry would check the same stale value.
until_ok() {
    local deadline=$((SECONDS + $1)); shift
    until "$@" >/dev/null 2>&1; do [ $SECONDS -ge $deadline ] && return 1; sleep 0.2; done
}
popup_open() { probe popup | grep -q '^at '; }
# Waits for the popup, then as long as a person would before going on.
popup_shown() { until_ok 5 popup_open && sleep 0.3; }
popup_closed() { ! popup_open; }
text_is() { [ "$(probe edit-text "$1")" = "$2" ]; }         # text_is NOTEPAD TEXT
text_differs() { [ "$(probe edit-text "$1")" != "$2" ]; }   # text_differs NOTEPAD TEXT
text_has_time() { grep -Eq '[0-9]+:[0-9]+' <<<"$(probe edit-text "$1")"; }
start() {  # start NAME COMMAND...: runs a Wine program in the background, PID in started
    (cd "$app" && exec "${loader:-wine}" "${@:2}" >"$work/$1.log" 2>&1) &
    started=$!
    pids+=("$started")
}
source "$here/../../tools/wine64.sh"
edit_centre() {  # the screen centre of a notepad's edit area
    probe client "$1" | awk '{ printf "%d %d", ($1 + $3) / 2, ($2 + $4) / 2 }'
}

# new_prefix NAME: a fresh Wine prefix and a copy of the program with DATA as its data file.
new_prefix() {
    export WINEPREFIX="$work/prefix-$1"
    wine wineboot -i >"$work/wineboot-$1.log" 2>&1
    wine regedit /S "$(winepath -w "$here/fonts.reg")" >/dev/null 2>&1
    app="$work/app-$1"
    mkdir -p "$app"
    cp "$bin"/QUIKMN.EXE "$bin"/QUIKMNHK.DLL "$bin"/QUIKMN32.EXE "$bin"/QUIKHK32.DLL \
        "$bin"/e2e-probe.exe "$bin"/e2e-probe-hook.dll "$app/"
}

start_quikmn() {  # through the 64-bit loader, so that $quikmn is the program's own PID
    loader=$wine64 start quikmn QUIKMN.EXE
    quikmn=$started
    until_ok 15 probe window "クリメル"
}
# The hook loads into notepad lazily: a menu read answers only once it runs there.
hook_ready() { until_ok 10 probe menu-states "$1"; }

# ---------------------------------------------------------------- default locale
new_prefix en
cat >"$work/en.json" <<'JSON'
{"apps":[{"name":"Untitled - Notepad","middle":[
  {"id":278,"title":"Select all"},{"separator":true},{"id":279,"title":"Time/Date"},
  {"id":281,"title":"Word wrap"},{"id":273,"title":"Cut"},{"id":274,"title":"Copy"}]}]}
JSON
"$datTool" build "$work/en.json" "$app/QUIKMN.DAT" || exit 1
notepad="Untitled - Notepad"

loader=$wine64 start notepad notepad.exe
notepad_pid=$started
until_ok 20 probe client "$notepad" || { echo "notepad did not start"; exit 1; }
read -r cx cy <<<"$(edit_centre "$notepad")"
# Something on the clipboard: a middle click that reaches notepad pastes it.
xdotool mousemove "$cx" "$cy" click 1 type "PASTED"
xdotool key ctrl+a ctrl+c Delete
until_ok 5 text_is "$notepad" ""

start_quikmn
hook_ready "$notepad"
# The program's window is at the top left; click well away from it.
px=$((cx + 150)); py=$((cy + 80))

expected_popup="10 |Select all
0 separator |
12 |Time/Date
13 checked |Word wrap
14 grayed |Cut
15 grayed |Copy"
popup_entries() { probe popup | tail -n +2 | sed -E 's/^([0-9]+) [0-9-]+ [0-9-]+ /\1 /; s/separator grayed/separator/'; }
entry_centre() { probe popup | awk -v id="$1" '$1 == id { print $2, $3 }'; }

xdotool mousemove "$px" "$py" click 2
until_ok 5 popup_open
shot e2e-popup
at=$(probe popup | head -1)
why="popup $at, not at the pointer $px $py"
check "a middle click opens the popup at the pointer" test "$at" != "${at#at $px $py }"
entries=$(popup_entries)
why="entries were: $entries"
check "the popup holds the registered items with notepad's states" \
    test "$entries" = "$(sed 's/^10 |/10 grayed |/' <<<"$expected_popup")"
check "the middle press never reached notepad" test -z "$(probe edit-text "$notepad")"

xdotool key Escape
until_ok 5 popup_closed
check "Escape closes the popup" popup_closed
check "and notepad carried out nothing" test -z "$(probe edit-text "$notepad")"

xdotool mousemove "$px" "$py" mousedown 2
popup_shown
read -r ex ey <<<"$(entry_centre 12)"
xdotool mousemove $((px + 5)) $((py + 5)) sleep 0.1 mousemove "$ex" "$ey" sleep 0.1 mouseup 2
until_ok 5 popup_closed
until_ok 5 text_has_time "$notepad"
text=$(probe edit-text "$notepad")
why="notepad holds '$text'"
check "press, drag and release on Time/Date makes notepad insert the time" \
    grep -Eq '^[0-9]+:[0-9]+' <<<"$text"

xdotool mousemove "$px" "$py" click 2
popup_shown
xdotool mousemove $((px - 100)) $((py + 100)) click 1
until_ok 5 popup_closed
check "a click outside closes the popup without a command" \
    test "$(probe edit-text "$notepad")" = "$text"

wrap() { probe menu-states "$notepad" | awk '$1 == 281 { print $2 }'; }
wrap_differs() { [ "$(wrap)" != "$1" ]; }
before=$(wrap)
xdotool mousemove "$px" "$py" click 2
popup_shown
read -r ex ey <<<"$(entry_centre 13)"
xdotool mousemove "$ex" "$ey" click 3
until_ok 5 popup_closed
until_ok 5 wrap_differs "$before"
why="Word wrap state went from $before to $(wrap)"
check "click, then a right click on Word wrap toggles notepad's Word wrap" wrap_differs "$before"

# A notepad with another caption is no registered application.
: >"$WINEPREFIX/drive_c/other.txt"
loader=$wine64 start other notepad.exe 'C:\other.txt'
other=$started
until_ok 20 probe client "other.txt - Notepad"
hook_ready "other.txt - Notepad"
read -r ox oy <<<"$(edit_centre "other.txt - Notepad")"
xdotool mousemove $((ox + 100)) $((oy + 60)) click 2
until_ok 5 text_is "other.txt - Notepad" PASTED
check "a notepad whose caption does not match gets the middle click" \
    text_is "other.txt - Notepad" PASTED
check "and no popup opened" popup_closed
# Ended by its PID: closing it would ask whether to save the paste, over the other notepad.
kill "$other"
wait "$other" 2>/dev/null
until_ok 10 bash -c "! wine '$app/e2e-probe.exe' window 'other.txt - Notepad' >/dev/null 2>&1"

# Performance, only when asked: it clicks 20 more times.
if [ "$measure" = "--measure" ]; then
    echo "# with the hook: $(probe pump-rate 200000)"
    echo "# $(probe measure "$notepad" "$px" "$py" 2 25)"
fi

probe close "クリメル" >/dev/null
until_ok 10 bash -c "! kill -0 $quikmn 2>/dev/null"
check "the program closes on its close command" bash -c "! kill -0 $quikmn 2>/dev/null"
[ "$measure" = "--measure" ] && echo "# without the hook: $(probe pump-rate 200000)"
before=$(probe edit-text "$notepad")
xdotool mousemove "$px" "$py" click 2
until_ok 5 text_differs "$notepad" "$before"
pasted() { [ "$(probe edit-text "$notepad" | grep -o PASTED | wc -l)" -gt "$1" ]; }
check "after the program has closed a middle click reaches notepad again" pasted 0

start_quikmn
hook_ready "$notepad"
kill -9 "$quikmn"
wait "$quikmn" 2>/dev/null
before=$(probe edit-text "$notepad")
xdotool mousemove "$px" "$py" click 2
until_ok 5 text_differs "$notepad" "$before"
check "with the program killed while hooked, notepad still answers and gets the click" pasted 1
start_quikmn
hook_ready "$notepad"
xdotool mousemove "$px" "$py" click 2
popup_shown
check "and the program started again opens the popup" popup_open
xdotool key Escape
until_ok 5 popup_closed
source "$here/faults.sh"
source "$here/wow64.sh"
source "$here/settings.sh"
WINEPREFIX="$work/prefix-en" wineserver -k 2>/dev/null

# ---------------------------------------------------------------- Japanese locale
mkdir -p "$work/locale"
if localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" 2>"$work/localedef.log"; then
    export LOCPATH="$work/locale" LANG=ja_JP.UTF-8
    new_prefix ja
    notepad="(無題) - メモ帳"
    cat >"$work/ja.json" <<'JSON'
{"apps":[{"name":"(無題) - メモ帳","middle":[
  {"id":279,"title":"日付と時刻"},{"separator":true},{"id":281,"title":"右端で折り返す"}]}]}
JSON
    "$datTool" build "$work/ja.json" "$app/QUIKMN.DAT" || exit 1
    loader=$wine64 start notepad-ja notepad.exe
    until_ok 30 probe client "$notepad"
    check "notepad's Japanese caption is (無題) - メモ帳" until_ok 1 probe client "$notepad"
    start_quikmn
    hook_ready "$notepad"
    read -r cx cy <<<"$(edit_centre "$notepad")"
    px=$((cx + 150)); py=$((cy + 80))
    xdotool mousemove "$px" "$py" click 2
    popup_shown
    shot e2e-popup-ja
    entries=$(popup_entries)
    why="entries were: $entries"
    check "the CP932 registration matches the Japanese caption and shows its titles" \
        test "$entries" = "10 |日付と時刻
0 separator |
12 checked |右端で折り返す"
    read -r ex ey <<<"$(entry_centre 10)"
    xdotool mousemove "$ex" "$ey" click 1
    until_ok 5 text_has_time "$notepad"
    check "choosing 日付と時刻 makes the Japanese notepad insert the time" text_has_time "$notepad"
    shot e2e-main-ja
    settings_cases="placement emulation" source "$here/settings.sh"
else
    notok "a Japanese locale for Wine" "localedef failed: $(cat "$work/localedef.log")"
fi

. "$here/main_lists.sh"
. "$here/store_files.sh"
. "$here/registration.sh"
. "$here/wow64_capture.sh"
. "$here/options_help.sh"

echo "screenshots: $out"
echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
