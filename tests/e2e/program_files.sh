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
