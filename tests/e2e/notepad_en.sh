# The start of the default locale's groups: a Wine prefix, notepad ($notepad, PID $notepad_pid)
# with "PASTED" on the clipboard and an empty edit, the program ($quikmn) with middle items
# for it, hooked, and $px $py a point in notepad's edit area well away from the program's window.
# With en_dpi=N the prefix's display has N DPI (its LogPixels) before anything starts.
new_prefix en
if [ -n "${en_dpi:-}" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$en_dpi" /f \
        >/dev/null 2>&1
fi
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
