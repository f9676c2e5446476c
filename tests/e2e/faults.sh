# End-to-end cases of the program under faults, sourced by run.sh in the default locale, with
# notepad ($notepad) and the program ($quikmn) running, no popup open, and $px $py a point in
# notepad's edit area away from the program's window.

paste_count() { probe edit-text "$notepad" | grep -o PASTED | wc -l; }
now_ms() { date +%s%3N; }
# within_ms MS COMMAND...: the command succeeds within MS milliseconds (polled).
within_ms() {
    local deadline=$(($(now_ms) + $1)); shift
    until "$@" >/dev/null 2>&1; do [ "$(now_ms)" -ge "$deadline" ] && return 1; sleep 0.05; done
}
text_has() { grep -q -- "$1" <<<"$(probe edit-text "$notepad")"; }
pastes_above() { [ "$(paste_count)" -gt "$1" ]; }

# The keyboard goes back to notepad after every popup: what is typed next reaches it.
xdotool mousemove "$px" "$py" click 2
popup_shown
choose_entry 12
until_ok 5 popup_closed
sleep 0.3
xdotool type "kbchosen"
check "a key typed after a chosen command reaches notepad" within_ms 3000 text_has kbchosen
xdotool mousemove "$px" "$py" click 2
popup_shown
xdotool key Escape
until_ok 5 popup_closed
sleep 0.3
xdotool type "kbescape"
check "a key typed after Escape reaches notepad" within_ms 3000 text_has kbescape

# Opens the popup with the button held in notepad and released in place.
open_popup_held() {
    xdotool mousemove "$px" "$py" mousedown 2
    popup_shown
    xdotool mouseup 2
    sleep 0.3
}
# Two middle clicks in notepad while the program cannot take them: each must paste (nothing is
# lost), the first within a second.
clicks_reach_notepad() {
    local before first
    before=$(paste_count)
    xdotool mousemove $((px + 20)) $((py + 10)) click 2
    within_ms 1000 pastes_above "$before"
    first=$?
    sleep 0.6
    xdotool mousemove $((px + 40)) $((py + 10)) click 2
    within_ms 2000 pastes_above $((before + 1)) && [ "$first" -eq 0 ] && return 0
    why="pastes went from $before to $(paste_count), the first within a second: $((first == 0))"
    return 1
}

open_popup_held
kill -9 "$quikmn"
wait "$quikmn" 2>/dev/null
check "with the program killed while its popup is open, notepad's clicks reach it at once" \
    clicks_reach_notepad
start_quikmn
hook_ready "$notepad"
xdotool mousemove "$px" "$py" click 2
check "and the program started again opens its popup" until_ok 5 popup_open
xdotool key Escape
until_ok 5 popup_closed

# Frozen with its popup open, the program keeps the mouse and the keyboard (the windowing
# system routes all input to the thread that tracks a menu), so notepad cannot be given them
# meanwhile; once it runs again, nothing of the freeze is left: the popup closes on Escape and
# the next click opens a new one within a second. No probe may ask the frozen program.
xdotool mousemove "$px" "$py" click 2
popup_shown
kill -STOP "$quikmn"
sleep 1.5
kill -CONT "$quikmn"
xdotool key Escape
until_ok 5 popup_closed
sleep 0.6
xdotool mousemove "$px" "$py" click 2
check "with the program frozen and running again, the next click opens its popup within a second" \
    within_ms 1000 popup_open
xdotool key Escape
until_ok 5 popup_closed

# Only when measuring: real middle clicks on a machine whose every core is kept busy (by loops
# started here and ended by their PIDs), counted by what became of them.
if [ "$measure" = "--measure" ]; then
    busy=()
    for _ in $(seq "${QUIKMN_BUSY_LOOPS:-$(nproc)}"); do
        timeout 900 bash -c 'while :; do :; done' &
        busy+=($!)
    done
    sleep 1
    echo "# under load: $(probe send-latency "クリメル" 100)"
    clicks=${QUIKMN_BUSY_CLICKS:-60}
    popups=0 through=0 neither=0
    for i in $(seq "$clicks"); do
        before=$(paste_count)
        xdotool mousemove $((px + i % 7 * 12)) $((py + i % 5 * 12)) click 2
        outcome=neither
        for _ in $(seq 60); do
            if popup_open; then outcome=popup; break; fi
            [ "$(paste_count)" -gt "$before" ] && { outcome=through; break; }
            sleep 0.05
        done
        case $outcome in
            popup) popups=$((popups + 1)); xdotool key Escape; until_ok 10 popup_closed ;;
            through) through=$((through + 1)) ;;
            *) neither=$((neither + 1)) ;;
        esac
        sleep 0.6
    done
    for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null; done
    echo "# ${#busy[@]} busy loops, $clicks middle clicks: $popups popups, $through went through to notepad, $neither neither"
fi

# A program folder whose name has a character outside CP932: the data file beside the program
# is found (its registrations open the popup).
probe close "クリメル" >/dev/null
until_ok 10 bash -c "! kill -0 $quikmn 2>/dev/null"
wide="$work/José"
mkdir -p "$wide"
cp "$app"/QUIKMN.EXE "$app"/QUIKMNHK.DLL "$app"/QUIKMN32.EXE "$app"/QUIKHK32.DLL "$app"/QUIKMN.DAT \
    "$app"/e2e-probe*.* "$wide/"
(cd "$wide" && exec wine QUIKMN.EXE >"$work/quikmn-wide.log" 2>&1) &
quikmn=$!
pids+=("$quikmn")
until_ok 15 probe window "クリメル"
# Its hook runs in notepad once a menu read through its own DLL is answered there.
until_ok 10 wine "$wide/e2e-probe.exe" menu-states "$notepad"
xdotool mousemove "$px" "$py" click 2
check "started from a folder named José, the program reads its data file there" \
    until_ok 5 popup_open
xdotool key Escape
until_ok 5 popup_closed
# The program from its own folder again, for what follows.
probe close "クリメル" >/dev/null
until_ok 10 bash -c "! kill -0 $quikmn 2>/dev/null"
start_quikmn
hook_ready "$notepad"
