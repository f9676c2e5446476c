# The popup in Wine's notepad in the default locale, after notepad_en.sh; faults.sh and
# wow64.sh go on from where it leaves notepad and the program.
expected_popup="10 |Select all
0 separator |
12 |Time/Date
13 checked |Word wrap
14 grayed |Cut
15 grayed |Copy"

# first_popup_checks LABEL SCREENSHOT: the first middle click in an empty notepad at $px $py
# opens the popup there with the registered items in notepad's states (Select all greyed),
# keeps the press from notepad, and Escape closes it. LABEL goes before each case's name.
first_popup_checks() {
    local at entries
    xdotool mousemove "$px" "$py" click 2
    until_ok 5 popup_open
    shot "$2"
    at=$(probe popup | head -1)
    why="popup $at, not at the pointer $px $py"
    check "${1}a middle click opens the popup at the pointer" test "$at" != "${at#at $px $py }"
    entries=$(popup_entries)
    why="entries were: $entries"
    check "${1}the popup holds the registered items with notepad's states" \
        test "$entries" = "$(sed 's/^10 |/10 grayed |/' <<<"$expected_popup")"
    check "${1}the middle press never reached notepad" text_is "$notepad" ""
    xdotool key Escape
    until_ok 5 popup_closed
    check "${1}Escape closes the popup" popup_closed
}

first_popup_checks "" e2e-popup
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
choose_entry 13 3
until_ok 5 popup_closed
until_ok 5 wrap_differs "$before"
why="Word wrap state went from $before to $(wrap)"
check "click, then a right click on Word wrap toggles notepad's Word wrap" wrap_differs "$before"

# A notepad with another caption is no registered application.
: >"$WINEPREFIX/drive_c/other.txt"
loader=$wine64 start other notepad.exe 'C:\other.txt'
other=$started
until_ok 20 probe client "other.txt - Notepad"
check "a notepad started while the program runs is hooked within three seconds" \
    until_ok 3 probe menu-states "other.txt - Notepad"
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

# Performance, only when asked: it clicks 45 more times; posted messages stand in for input
# in the message rates and in "measure".
if [ "$measure" = "--measure" ]; then
    echo "# 64-bit, with the hook: $(pump_rate e2e-probe.exe 20000 5)"
    echo "# 64-bit, xdotool: $(press_to_popup "$px" "$py" 20)"
    echo "# posted: $(probe measure "$notepad" "$px" "$py" 2 25)"
    echo "# 64-bit, a new window: $(new_window_hooked 64)"
fi

probe close "クリメル" >/dev/null
until_ok 10 bash -c "! kill -0 $quikmn 2>/dev/null"
check "the program closes on its close command" bash -c "! kill -0 $quikmn 2>/dev/null"
if [ "$measure" = "--measure" ]; then
    echo "# 64-bit, without the hook: $(pump_rate e2e-probe.exe 20000 5)"
    # Here, before any copy of the program is killed: wow64.sh tells why.
    echo "# 32-bit, without the hook: $(pump_rate e2e-probe32.exe 20000 5)"
fi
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
