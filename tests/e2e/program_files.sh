# Notepad registered by its program file in the group's locale ($locale): its popup opens
# whatever the caption, in the 64-bit and the 32-bit notepad, and a caption registration still
# wins where both match. A group of run.sh's, from nothing.
if [ "$locale" = ja ] && ! ja_locale_ready; then
    notok "a Japanese locale for Wine" "localedef failed: $(cat "$E2E_JA_LOCALE.log")"
    return
fi
if [ "$locale" = ja ]; then
    use_japanese_locale
    suffix=" - メモ帳"
    program_titles=$'日付と時刻\n右端で折り返す'
    caption_titles="すべて選択"
else
    suffix=" - Notepad"
    program_titles=$'Time/Date\nWord wrap'
    caption_titles="Select all"
fi
new_prefix "programs-$locale"
printf '%s\n' "{\"apps\":[{\"name\":\"NotePad.EXE\",\"middle\":[" \
    "{\"id\":279,\"title\":\"${program_titles%%$'\n'*}\"}," \
    "{\"id\":281,\"title\":\"${program_titles##*$'\n'}\"}]}," \
    "{\"name\":\"b.txt$suffix\",\"middle\":[{\"id\":278,\"title\":\"$caption_titles\"}]}]}" \
    >"$work/programs.json"
"$datTool" build "$work/programs.json" "$app/QUIKMN.DAT" || exit 1

popup_titles() { popup_entries | sed 's/^[^|]*|//'; }
# open_notepad NAME LOADER PROGRAM FILE: notepad on C:\FILE, its caption in $caption and the
# point of its edit area to click at in $px $py.
open_notepad() {
    : >"$WINEPREFIX/drive_c/$4"
    loader=$2 start "$1" "$3" "C:\\$4"
    pids_of[$1]=$started
    caption="$4$suffix"
    until_ok 30 probe client "$caption" || notok "notepad shows $caption" "no such window"
    read -r px py <<<"$(edit_centre "$caption")"
    px=$((px + 100)); py=$((py + 60))
}
# popup_in LABEL TITLES [SCREENSHOT]: a middle click at $px $py opens the popup with those
# titles; Escape closes it.
popup_in() {
    hook_ready "$caption"
    xdotool mousemove "$px" "$py" click 2
    until_ok 5 popup_open
    [ -n "${3:-}" ] && shot "$3"
    local titles
    titles=$(popup_titles)
    why="entries were: $(popup_entries)"
    check "$1" test "$titles" = "$2"
    xdotool key Escape
    until_ok 5 popup_closed
}
declare -A pids_of=()

start_quikmn
open_notepad a "$wine64" notepad.exe a.txt
popup_in "notepad.exe (registered as NotePad.EXE) opens its popup in \"$caption\"" \
    "$program_titles" "e2e-program-$locale"
xdotool mousemove "$px" "$py" click 2
popup_shown
choose_entry 10
until_ok 5 popup_closed
until_ok 5 text_has_time "$caption"
check "choosing its first entry there makes notepad insert the time" text_has_time "$caption"

open_notepad b "$wine64" notepad.exe b.txt
popup_in "in \"$caption\" the caption registration wins over notepad.exe" "$caption_titles"

open_notepad c wine 'C:\windows\syswow64\notepad.exe' c.txt
why="its loader is $(readlink "/proc/${pids_of[c]}/exe")"
check "the notepad on c.txt runs as a 32-bit process" \
    test "$(readlink "/proc/${pids_of[c]}/exe")" = /usr/lib/wine/wine
popup_in "the 32-bit notepad's popup in \"$caption\" is notepad.exe's" "$program_titles"

# ---- Programs never hooked: notepad listed (in another case) in QUIKMN.INI before a start.
# The Wine process whose command line holds TEXT in this prefix: the notepad itself, not the
# shell job that started it (whose PID need not be the process's).
process_with() {
    local pid
    for pid in $(pgrep -u "$(id -u)" -f "$1"); do
        [ "$(readlink "/proc/$pid/exe")" = /usr/lib/wine/wine64 ] ||
            [ "$(readlink "/proc/$pid/exe")" = /usr/lib/wine/wine ] || continue
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
            echo "$pid" && return 0
    done
    return 1
}
hook_dlls() { grep -ioE 'QUIKMNHK\.DLL|QUIKHK32\.DLL' "/proc/$1/maps" | sort -u | tr '\n' ' '; }
maps_show() { [ "$(hook_dlls "$1")" = "$2" ]; }  # maps_show PID "DLL " (or "" for none)

pid=$(process_with "a.txt")
why="notepad on a.txt (PID ${pid:-none}) maps: $(hook_dlls "${pid:-0}")"
check "a hooked notepad's process maps the 64-bit DLL (so the maps show a hook DLL)" \
    maps_show "${pid:-0}" "QUIKMNHK.DLL "
pid=$(process_with "c.txt")
why="notepad on c.txt (PID ${pid:-none}) maps: $(hook_dlls "${pid:-0}")"
check "and a hooked 32-bit notepad's the 32-bit one" maps_show "${pid:-0}" "QUIKHK32.DLL "

# The probes' own message rates, hooked and (below) listed: a listed program's rate should be
# that of one without the program.
if [ "$measure" = "--measure" ]; then
    echo "# 64-bit, hooked: $(pump_rate e2e-probe.exe 20000 5)"
    echo "# 32-bit, hooked: $(pump_rate e2e-probe32.exe 20000 5)"
fi
probe close "クリメル" >/dev/null
until_ok 10 bash -c "! kill -0 $quikmn 2>/dev/null"
printf '[Option]\r\nExcludePrograms=game.exe; NOTEPAD.EXE;e2e-probe.exe;E2E-PROBE32.EXE\r\n' \
    >"$app/QUIKMN.INI"
start_quikmn
if [ "$measure" = "--measure" ]; then
    echo "# 64-bit, listed: $(pump_rate e2e-probe.exe 20000 5)"
    echo "# 32-bit, listed: $(pump_rate e2e-probe32.exe 20000 5)"
fi
loader=$wine64 start minimal e2e-minimal-window.exe
until_ok 20 probe window minimal
open_notepad x64 "$wine64" notepad.exe x64.txt
x64_caption=$caption x64_px=$px x64_py=$py
open_notepad x32 wine 'C:\windows\syswow64\notepad.exe' x32.txt
x32_caption=$caption x32_px=$px x32_py=$py
# Long enough for a new window's thread to have been hooked (within a second when it is).
sleep 2
pid=$(process_with "e2e-minimal-window")
why="the minimal window's process (PID ${pid:-none}) maps: $(hook_dlls "${pid:-0}")"
check "a program not listed is hooked as it starts" maps_show "${pid:-0}" "QUIKMNHK.DLL "
for width in 64 32; do
    pid=$(process_with "x$width.txt")
    why="its process (PID ${pid:-none}) maps: $(hook_dlls "${pid:-0}")"
    check "listed as NOTEPAD.EXE, a $width-bit notepad started since has neither hook DLL" \
        maps_show "${pid:-0}" ""
done

# Its middle click pastes, as without the program (notepad.exe is registered all the same).
# Without a window manager the newest window lies on top: the 32-bit notepad first, then
# ended, which uncovers the 64-bit one.
for width in 32 64; do
    caption_var=x${width}_caption px_var=x${width}_px py_var=x${width}_py
    caption=${!caption_var} px=${!px_var} py=${!py_var}
    read -r cx cy <<<"$(edit_centre "$caption")"
    xdotool mousemove "$cx" "$cy" click 1 type "PASTED"
    xdotool key ctrl+a ctrl+c Delete
    until_ok 5 text_is "$caption" ""
    xdotool mousemove "$px" "$py" click 2
    until_ok 5 text_is "$caption" PASTED
    why="it holds '$(probe edit-text "$caption")'"
    check "a middle click in the listed $width-bit notepad pastes" text_is "$caption" PASTED
    check "and opens no popup" popup_closed
    pid=$(process_with "x$width.txt") && kill "$pid"
    until_ok 10 bash -c "! wine '$app/e2e-probe.exe' window '$caption' >/dev/null 2>&1"
done
