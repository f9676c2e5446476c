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
read -r ex ey <<<"$(entry_centre 12)"
xdotool mousemove "$ex" "$ey" click 1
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
