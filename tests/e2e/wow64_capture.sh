# Registration by example against Wine's 32-bit notepad, in a prefix of its own: the command
# chosen in its menu (from the keyboard) is caught by the 32-bit hook, shown in the dialog and
# registered, and the next middle click offers it and carries it out. Before that, in the same
# fresh prefix, a section of another size squatting the shared name. A group of run.sh's, after
# registration.sh's helpers.

use_default_locale
new_prefix wow64-capture
echo '{"apps":[]}' >"$work/wow64-capture.json"
"$datTool" build "$work/wow64-capture.json" "$app/QUIKMN.DAT" || return 1
notepad32="Untitled - Notepad"
start capture-notepad32 'C:\windows\syswow64\notepad.exe'
capture_notepad_pid=$started
until_ok 30 probe client "$notepad32" || { notok "the 32-bit notepad starts" "no window"; return; }
why="its loader is $(readlink "/proc/$capture_notepad_pid/exe")"
check "[32-bit] the capture's notepad is a 32-bit process" \
    test "$(readlink "/proc/$capture_notepad_pid/exe")" = /usr/lib/wine/wine
probe move "$notepad32" 500 0 520 400

# Before the program has ever run in this prefix: a section of another layout under the shared
# section's name is refused, which leaves every application unhooked; a box says why once, and
# the program goes on, and hooks them once the other program has ended.
start squatter "$app/e2e-probe.exe" hold-section 60
squatter=$started
section_held() { grep -q held "$work/squatter.log"; }
until_ok 10 section_held
start_quikmn
until_ok 10 box_open
whole_text="フック用の共有メモリの名前を別のプログラムが使っているため、ポップアップメニューは使えません．そのプログラムが終わると使えるようになります"
why="box: '$(box_text)'"
check "a foreign section under the shared name: a box says why no application gets the popup" \
    test "$(box_text)" = "$whole_text"
box_answer 1
# Wine keeps the box's window, hidden, for up to a second, and it holds the program's caption.
until_ok 5 probe visible "クリメル"
sleep 1
runs_on_quietly() { probe visible "クリメル" >/dev/null && box_closed; }
check "and after its OK the program runs on without another box" runs_on_quietly
kill "$squatter"
wait "$squatter" 2>/dev/null
check "once the other program has ended, the program running hooks the applications" \
    hook_ready "$notepad32"
probe close "クリメル" >/dev/null
until_ok 10 bash -c "! kill -0 $quikmn 2>/dev/null"

start_quikmn
hook_ready "$notepad32"

click_item main "$reg_main" 13
until_ok 5 probe window "$reg_dialog"
# From the keyboard (Alt+E, W: Wrap long lines): the probe reads the entries of a 64-bit
# process's drop-down only, which the mouse walk along the menu bar needs.
wrap32() { probe menu-states "$notepad32" | awk '$1 == 281 { print $2 }'; }
wrap_before=$(wrap32)
read -r capture_x capture_y <<<"$(edit_centre "$notepad32")"
xdotool mousemove "$capture_x" "$capture_y" click 1 sleep 0.3 key alt+e sleep 0.3 key w
until_ok 5 caught "$notepad32"
why="Word wrap state $wrap_before, now $(wrap32)"
check "[32-bit] Wrap long lines chosen in notepad's menu is caught: notepad keeps its state" \
    test "$(wrap32)" = "$wrap_before"
capture_app=$(item_text dialog "$reg_dialog" 10)
capture_title=$(item_text dialog "$reg_dialog" 11)
why="application edit '$capture_app', title edit '$capture_title'"
check "[32-bit] the dialog shows notepad's caption and the menu title" \
    test "$capture_app|$capture_title" = "Untitled |Untitled - Notepad|&Wrap long lines|&Wrap long lines"
shot e2e-reg-caught-32

middle_rows_filled() { [ -n "$(rows main "$reg_main" 11)" ]; }
click_item dialog "$reg_dialog" 12
until_ok 5 middle_rows_filled
why="combobox '$(item_text main "$reg_main" 10)', middle rows '$(rows main "$reg_main" 11)'"
check "[32-bit] 中ボタン登録 registers it for the middle button" \
    test "$(item_text main "$reg_main" 10)|$(rows main "$reg_main" 11)" = \
    "Untitled |&Wrap long lines"
click_item dialog "$reg_dialog" 1
until_ok 5 window_gone "$reg_dialog"

xdotool mousemove $((capture_x + 100)) $((capture_y + 60)) click 2
popup_shown
why="popup: $(popup_entries)"
check "[32-bit] the next middle click offers the new entry" \
    test "$(popup_entries)" = "10 checked |&Wrap long lines"
choose_entry 10
wrap_differs32() { [ "$(wrap32)" != "$wrap_before" ]; }
check "[32-bit] choosing it makes notepad toggle Wrap long lines" until_ok 5 wrap_differs32
WINEPREFIX="$work/prefix-wow64-capture" wineserver -k 2>/dev/null
