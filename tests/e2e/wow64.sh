# End-to-end cases against Wine's 32-bit notepad (the prefix's syswow64), which the program's
# 32-bit companion hooks. Sourced by run.sh in the default locale after faults.sh, with the
# program ($quikmn) and the 64-bit notepad ($notepad_pid, caption $notepad) running, no popup
# open; uses the helpers of lib.sh, popup.sh and faults.sh.

loader_of() { readlink "/proc/$1/exe"; }
source "$here/companions.sh"

why="its loader is $(loader_of "$notepad_pid")"
check "the notepad cases above ran against the 64-bit notepad" \
    test "$(loader_of "$notepad_pid")" = /usr/lib/wine/wine64
check "the program runs its 32-bit companion" companion_runs

# The 32-bit notepad takes the 64-bit one's place under the registered caption.
kill "$notepad_pid"
wait "$notepad_pid" 2>/dev/null
until_ok 10 bash -c "! wine '$app/e2e-probe.exe' window '$notepad' >/dev/null 2>&1"
start notepad32 'C:\windows\syswow64\notepad.exe'
notepad_pid=$started
until_ok 20 probe client "$notepad" || notok "the 32-bit notepad starts" "no window"
why="its loader is $(loader_of "$notepad_pid")"
check "the 32-bit notepad runs as a 32-bit process" \
    test "$(loader_of "$notepad_pid")" = /usr/lib/wine/wine
read -r cx cy <<<"$(edit_centre "$notepad")"
px=$((cx + 150)); py=$((cy + 80))
xdotool mousemove "$cx" "$cy" click 1 type "PASTED"
xdotool key ctrl+a ctrl+c Delete
until_ok 5 text_is "$notepad" ""
check "the 32-bit hook reads the 32-bit notepad's menu" hook_ready "$notepad"

first_popup_checks "32-bit: " e2e-popup-32

xdotool mousemove "$px" "$py" click 2
popup_shown
choose_entry 12
until_ok 5 popup_closed
until_ok 5 text_has_time "$notepad"
why="notepad holds '$(probe edit-text "$notepad")'"
check "32-bit: choosing Time/Date makes notepad insert the time" text_has_time "$notepad"

# With text in it, notepad enables Select all, and so does the popup.
xdotool mousemove "$px" "$py" click 2
popup_shown
entries=$(popup_entries)
why="entries were: $entries"
check "32-bit: the popup follows notepad's changed states" test "$entries" = "$expected_popup"
xdotool key Escape
until_ok 5 popup_closed

if [ "$measure" = "--measure" ]; then
    echo "# 32-bit, with the hook: $(pump_rate e2e-probe32.exe 5000 5)"
    echo "# 32-bit, xdotool: $(press_to_popup "$px" "$py" 20)"
    echo "# 32-bit, a new window: $(new_window_hooked 32)"
fi

# The companion killed while the program runs (by its PID; the program started it): the
# program starts it again, and the 32-bit notepad gets its popup back.
killed=$(companion_pid)
kill -9 "$killed"
killed_at=$(now_ms)
if within_ms 2000 companion_other_than "$killed"; then
    ok "a killed companion is started again within two seconds"
    echo "# companion started again $(($(now_ms) - killed_at)) ms after it was killed"
else
    notok "a killed companion is started again within two seconds" "none after 2 s"
fi
xdotool mousemove "$px" "$py" click 2
check "32-bit: after that a middle click opens the popup within three seconds" \
    within_ms 3000 popup_open
xdotool key Escape
until_ok 5 popup_closed

# The program killed while the 32-bit notepad is hooked: the click goes through within a
# second, and the companion, which has no one to work for, ends.
kill -9 "$quikmn"
wait "$quikmn" 2>/dev/null
pastes=$(paste_count)
xdotool mousemove "$px" "$py" click 2
why="notepad holds '$(probe edit-text "$notepad")'"
check "32-bit: with the program killed, the next middle click reaches notepad within a second" \
    within_ms 1000 pastes_above "$pastes"
check "and the companion ends with the program" until_ok 5 companion_gone
start_quikmn
check "the program started again starts its companion again" until_ok 5 companion_runs
hook_ready "$notepad"
xdotool mousemove "$px" "$py" click 2
popup_shown
check "32-bit: and the program started again opens the popup" popup_open
xdotool key Escape
until_ok 5 popup_closed

probe close "クリメル" >/dev/null
until_ok 10 bash -c "! kill -0 $quikmn 2>/dev/null"
check "closing the program ends its companion" until_ok 5 companion_gone
# Whether the applications still pay for the killed copies' hooks after the program has closed
# (under Wine a global hook would stay in every chain): the rates now, beside those that
# popup.sh measured before the first kill.
if [ "$measure" = "--measure" ]; then
    echo "# 64-bit, closed after killed copies: $(pump_rate e2e-probe.exe 20000 5)"
    echo "# 32-bit, closed after killed copies: $(pump_rate e2e-probe32.exe 20000 5)"
fi
# The files after this one find the 64-bit notepad and the program running again.
kill "$notepad_pid"
wait "$notepad_pid" 2>/dev/null
until_ok 10 bash -c "! wine '$app/e2e-probe.exe' window '$notepad' >/dev/null 2>&1"
loader=$wine64 start notepad notepad.exe
notepad_pid=$started
until_ok 20 probe client "$notepad"
read -r cx cy <<<"$(edit_centre "$notepad")"
px=$((cx + 150)); py=$((cy + 80))
start_quikmn
hook_ready "$notepad"
