# The settings file QUIKMN.INI beside the program: the placement across runs, the emulation
# mode, bad settings files and a shutdown of the session. Sourced in a group of run.sh's with
# notepad and the program running and $notepad registered with middle items only.
# settings_cases names the parts to run, comma-separated (all four unless given); the shutdown
# ends the session of the prefix, every program in it.
settings_cases=${settings_cases:-placement,emulation,bad,shutdown}
ini="$app/QUIKMN.INI"
title="クリメル"
where=${LANG:-default locale}

quit_quikmn() {  # the close command, then the end of the run
    probe close "$title" >/dev/null
    until_ok 10 bash -c "! kill -0 $quikmn 2>/dev/null"
}
shown() { [ "$(probe count "$title")" -ge 1 ]; }
start_shown() {  # started, and its window shown: its start-up is over
    start_quikmn
    until_ok 10 shown
}
ini_text() { tr -d '\r' <"$ini" | tr '\n' ' '; }
set_ini() { printf '%s\r\n' "$@" >"$ini"; }
our_popup() { probe popup | sed -n 2p | grep -q '^10 '; }
# A popup that is not the program's: notepad's own context menu.
their_popup() { popup_open && ! our_popup; }
# A popup opens down and to the right of the click at (x, y); a click up and to the left of it
# closes it without a choice. (Escape goes to the foreground window, which need not be the
# popup's: the program makes itself the foreground for its own popup.)
close_popup() {
    xdotool mousemove $(($1 - 30)) $(($2 - 30)) click 1
    until_ok 5 popup_closed
}
# A point in notepad's edit area that the program's window does not cover, with a margin.
free_point() {
    local el et er eb wl wt wr wb x y
    read -r el et er eb <<<"$(probe client "$notepad")"
    read -r wl wt wr wb <<<"$(probe window "$title")"
    for x in $(((el + er) / 2 + 100)) $((el + 40)) $((er - 40)); do
        for y in $(((et + eb) / 2 + 60)) $((et + 40)) $((eb - 40)); do
            if [ "$x" -lt $((wl - 40)) ] || [ "$x" -ge $((wr + 40)) ] ||
                [ "$y" -lt $((wt - 40)) ] || [ "$y" -ge $((wb + 40)) ]; then
                echo "$x $y"
                return
            fi
        done
    done
}
# The window's top edge lies on the 1024 x 768 screen, at least 24 pixels of it.
on_screen() {
    local l t r b
    read -r l t r b <<<"$(probe window "$title")"
    [ "$t" -ge 0 ] && [ "$t" -le $((768 - 24)) ] && [ $(( (r < 1024 ? r : 1024) - (l > 0 ? l : 0) )) -ge 24 ]
}
said_nothing() { [ "$(probe count "$title")" = 1 ]; }
middle_click_works() {
    local x y
    read -r x y <<<"$(free_point)"
    xdotool mousemove "$x" "$y" click 2
    if ! until_ok 5 our_popup; then
        why="clicked at $x $y; popup: $(probe popup | head -2 | tr '\n' ' ')"
        return 1
    fi
    sleep 0.3
    close_popup "$x" "$y"
}
runs() { [[ ",$settings_cases," == *",$1,"* ]]; }
# The placement is that of the running program; the other parts start it themselves.
if ! runs placement && kill -0 "$quikmn" 2>/dev/null; then quit_quikmn; fi

if runs placement; then
# ---- placement: the user moves the window (as a window manager does: the X window is moved),
# closes the program and starts it again.
xwindow=$(xdotool search --name "^$title\$" | head -1)
before=$(probe window "$title")
xdotool windowmove "$xwindow" 240 180
moved_away() { [ "$(probe window "$title")" != "$before" ]; }
until_ok 5 moved_away
moved=$(probe window "$title")
quit_quikmn
why="the settings file holds: $(ini_text)"
check "$where: the close writes the placement beside the program" \
    grep -q "MainWndX=${moved%% *}.*MainWndIconic=NO.*MButEmulation=0" <<<"$(ini_text)"
start_shown
why="moved to $moved, started again at $(probe window "$title")"
check "$where: moved, closed and started again, the window is where it was" \
    test "$(probe window "$title")" = "$moved"

quit_quikmn
sed -i 's/MainWndIconic=NO/MainWndIconic=YES/' "$ini"
start_shown
iconic() { grep -q '^iconic' <<<"$(probe state "$title")"; }
until_ok 5 iconic
why="state $(probe state "$title")"
check "$where: MainWndIconic=YES and a normal start: it starts minimised" iconic
shot "e2e-iconic-${LANG:-default}"
quit_quikmn
why="the settings file holds: $(ini_text)"
check "$where: closed minimised, the position of the last restored close is kept" \
    grep -q "MainWndX=${moved%% *} .*MainWndIconic=YES" <<<"$(ini_text)"

fi

if runs emulation; then
# ---- the emulation mode: Shift or Ctrl with a real right click.
for mode in 1 2; do
    key=$([ $mode = 1 ] && echo shift || echo ctrl)
    set_ini "[Option]" "MButEmulation=$mode"
    start_shown
    hook_ready "$notepad"
    read -r x y <<<"$(free_point)"
    # The plain click first: under Wine notepad's mouse messages carry the modifier keys only
    # once it is the active window again, which its own context menu makes it.
    xdotool mousemove "$x" "$y" click 3
    popup_shown
    why="popup: $(probe popup | head -2 | tr '\n' ' ')"
    check "$where: MButEmulation=$mode, a plain right click goes through to notepad" their_popup
    close_popup "$x" "$y"
    xdotool mousemove "$x" "$y"
    key_click "$key" 3
    popup_shown
    why="popup: $(probe popup | head -2 | tr '\n' ' ')"
    check "$where: MButEmulation=$mode, $key + right click opens the middle popup" our_popup
    close_popup "$x" "$y"
    quit_quikmn
    check "$where: the mode is written back at the end of the run" \
        grep -q "MButEmulation=$mode" <<<"$(ini_text)"
done
fi

if runs bad; then
# ---- bad settings files: the program starts, works and says nothing; nothing else is lost.
cp "$app/QUIKMN.DAT" "$work/data-before"
bad_settings() {  # bad_settings NAME: with the settings file as it is now
    start_shown
    hook_ready "$notepad"
    why="window at $(probe window "$title")"
    check "$where: $1: the window comes up on the screen" on_screen
    check "$where: $1: a middle click opens the popup" middle_click_works
    check "$where: $1: nothing is said" said_nothing
    quit_quikmn
}
set_ini "[Window]" "MainWndX=abc" "MainWndY=#%&" "MainWndIconic=maybe" $'\x81\xff\x01' \
    "[Option]" "MButEmulation=xyz"
bad_settings "garbage values"
set_ini "[Window]" "MainWndX=99999999999999" "MainWndY=-99999999999" "[Option]" \
    "MButEmulation=4294967297"
bad_settings "huge numbers"
set_ini "[Window]" "MainWndX=-5000" "MainWndY=-3000"
bad_settings "negative coordinates"
set_ini "[Window]" "MainWndX=3000" "MainWndY=2000"
bad_settings "coordinates off the screen"

set_ini "[Window]" "MainWndX=100" "MainWndY=120" "MainWndIconic=NO"
cp "$ini" "$work/ini-before"
# Read-only as Windows has it, for root as well: Wine lets root write a file without write bits.
chmod a-w "$ini"
[ "$(id -u)" = 0 ] && chattr +i "$ini"
bad_settings "a read-only settings file"
[ "$(id -u)" = 0 ] && chattr -i "$ini"
chmod u+w "$ini"
check "$where: a read-only settings file is left as it was" cmp -s "$ini" "$work/ini-before"
rm -f "$ini"
mkdir "$ini"
bad_settings "a directory named QUIKMN.INI"
check "$where: the directory is left as it was" test -d "$ini"
rmdir "$ini"
check "$where: the data file is untouched by all of it" cmp -s "$app/QUIKMN.DAT" "$work/data-before"

fi

# ---- measured only when asked: start-up to the main window shown, with an empty store and
# with the largest store there can be (1,400 registrations of 20 items).
if [ "${measure:-}" = "--measure" ] && runs bad; then
    exe=$(winepath -w "$app/QUIKMN.EXE")
    mv "$app/QUIKMN.DAT" "$work/data-kept"
    echo "# a minimal Win32 program: $(probe startup "$(winepath -w "$app/e2e-minimal-window.exe")" 15 minimal)"
    echo "# empty store: $(probe startup "$exe" 15)"
    awk 'BEGIN {
        printf "{\"apps\":["
        for (a = 0; a < 1400; a++) {
            printf "%s{\"name\":\"Application %04d\",\"middle\":[", a ? "," : "", a
            for (i = 0; i < 10; i++) printf "%s{\"id\":%d,\"title\":\"Command %d\"}", i ? "," : "", 100 + i, i
            printf "],\"right\":["
            for (i = 0; i < 10; i++) printf "%s{\"id\":%d,\"title\":\"Right %d\"}", i ? "," : "", 200 + i, i
            printf "]}"
        }
        print "]}"
    }' >"$work/largest.json"
    "$datTool" build "$work/largest.json" "$app/QUIKMN.DAT"
    echo "# 1,400 registrations x 20 items: $(probe startup "$exe" 15)"
    mv "$work/data-kept" "$app/QUIKMN.DAT"
fi

if runs shutdown; then
# ---- the session ends while the program runs: nothing is asked and nothing is written. The
# other programs go first: a notepad holding changed text would hold the end of the session up.
wineserver -k
set_ini "[Option]" "MButEmulation=1"
cp "$ini" "$work/ini-before"
start_shown
wine wineboot --end-session --force --shutdown >/dev/null 2>&1
until_ok 10 bash -c "! kill -0 $quikmn 2>/dev/null"
check "$where: the program ends with the session" bash -c "! kill -0 $quikmn 2>/dev/null"
why="the settings file holds: $(ini_text)"
check "$where: and writes nothing at a shutdown" cmp -s "$ini" "$work/ini-before"
rm -f "$ini"
fi
