# End-to-end cases against Wine's 32-bit notepad (the prefix's syswow64), which the program's
# 32-bit companion hooks. Sourced by run.sh in the default locale after faults.sh, with the
# program ($quikmn) and the 64-bit notepad ($notepad_pid, caption $notepad) running, no popup
# open; uses the helpers of run.sh and faults.sh.

loader_of() { readlink "/proc/$1/exe"; }
companion=$(winepath -w "$app/QUIKMN32.EXE" 2>/dev/null)
# Its command line starts with its path (the looking process's own holds the path further on).
companions() { ps -eo args= | C=${1:-$companion} awk 'index($0, ENVIRON["C"]) == 1'; }
companion_runs() { [ -n "$(companions)" ]; }
companion_gone() { [ -z "$(companions)" ]; }
companion_pid() {
    ps -eo pid=,args= | C=${1:-$companion} awk '{ pid = $1; sub(/^ *[0-9]+ /, "") }
        index($0, ENVIRON["C"]) == 1 { print pid }'
}
companion_other_than() { local now; now=$(companion_pid); [ -n "$now" ] && [ "$now" != "$1" ]; }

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

xdotool mousemove "$px" "$py" click 2
until_ok 5 popup_open
shot e2e-popup-32
at=$(probe popup | head -1)
why="popup $at, not at the pointer $px $py"
check "32-bit: a middle click opens the popup at the pointer" test "$at" != "${at#at $px $py }"
entries=$(popup_entries)
why="entries were: $entries"
check "32-bit: the popup holds the registered items with notepad's states" \
    test "$entries" = "$(sed 's/^10 |/10 grayed |/' <<<"$expected_popup")"
check "32-bit: the middle press never reached notepad" text_is "$notepad" ""
xdotool key Escape
until_ok 5 popup_closed
check "32-bit: Escape closes the popup" popup_closed

xdotool mousemove "$px" "$py" click 2
popup_shown
read -r ex ey <<<"$(entry_centre 12)"
xdotool mousemove "$ex" "$ey" click 1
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

# The companion killed while the program runs (by its PID; the program started it): the
# program starts it again, and the 32-bit notepad gets its popup back.
killed=$(companion_pid)
kill -9 "$killed"
killed_at=$(now_ms)
check "a killed companion is started again within two seconds" \
    within_ms 2000 companion_other_than "$killed"
echo "# companion started again $(($(now_ms) - killed_at)) ms after it was killed"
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
# The files after this one find the 64-bit notepad and the program running again.
kill "$notepad_pid"
wait "$notepad_pid" 2>/dev/null
until_ok 10 bash -c "! wine '$app/e2e-probe.exe' window '$notepad' >/dev/null 2>&1"
loader=$wine64 start notepad notepad.exe
notepad_pid=$started
until_ok 20 probe client "$notepad"
read -r cx cy <<<"$(edit_centre "$notepad")"
px=$((cx + 150)); py=$((cy + 80))

# Copies of the program whose 32-bit side cannot run: one box says so once the window is up,
# the program goes on, and the 64-bit notepad gets its popup.
narrow_text="32ビット用のQUIKMN32.EXEまたはQUIKHK32.DLLが動作しません．"
narrow_text+="32ビットのアプリケーションではポップアップメニューは使えません"
source "$here/boxes.sh"
# narrow_broken NAME WHAT COMMAND: the copy in a folder NAME, COMMAND run there first.
narrow_broken() {
    local dir="$work/$1"
    mkdir -p "$dir"
    cp "$app"/QUIKMN.EXE "$app"/QUIKMNHK.DLL "$app"/QUIKMN32.EXE "$app"/QUIKHK32.DLL \
        "$app"/QUIKMN.DAT "$dir/"
    (cd "$dir" && eval "$3")
    local mine
    mine=$(winepath -w "$dir/QUIKMN32.EXE" 2>/dev/null)
    (cd "$dir" && exec "$wine64" QUIKMN.EXE >"$work/$1.log" 2>&1) &
    quikmn=$!
    pids+=("$quikmn")
    # The companions seen while it starts, a look every 50 ms.
    local seen=()
    for _ in $(seq 80); do
        seen+=($(companion_pid "$mine"))
        sleep 0.05
    done
    echo "# $2: $(printf '%s\n' "${seen[@]}" | sort -u | grep -c .) companion processes seen"
    until_ok 15 probe window "クリメル"
    until_ok 10 box_open
    why="box: '$(box_text)'"
    check "$2: a box says the 32-bit side cannot run" test "$(box_text)" = "$narrow_text"
    shot "e2e-$1"
    check "$2: its OK button closes it" box_answer 1
    sleep 1
    no_companion_nor_box() { [ -z "$(companions "$mine")" ] && box_closed; }
    why="running: $(companions "$mine"), box: '$(box_text)'"
    check "$2: no companion is left running, and the box comes once" no_companion_nor_box
    hook_ready "$notepad"
    local pastes
    pastes=$(paste_count)
    xdotool mousemove "$px" "$py" click 2
    until_ok 5 popup_open
    why="pastes went from $pastes to $(paste_count)"
    check "$2: the 64-bit notepad still gets its popup" popup_open
    shot "e2e-$1-popup"
    xdotool key Escape
    until_ok 5 popup_closed
    probe close "クリメル" >/dev/null
    until_ok 10 bash -c "! kill -0 $quikmn 2>/dev/null"
}
narrow_broken no-companion "without QUIKMN32.EXE" "rm QUIKMN32.EXE"
narrow_broken no-hook32 "without QUIKHK32.DLL" "rm QUIKHK32.DLL"
# The companion then ends as soon as it starts: it is started again a few times, no more.
narrow_broken bad-hook32 "with a QUIKHK32.DLL that does not load" ": >QUIKHK32.DLL"

start_quikmn
hook_ready "$notepad"
