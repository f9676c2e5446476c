# The clicks right after one of the program's dialogs closes, after notepad_en.sh: a middle
# click into notepad a moment after the options dialog, the About dialog or the registration
# dialog closes opens the popup, as it does at any other time.

dc_main="クリメル"
dc_centre() {  # dc_centre CAPTION ID: the screen centre of the dialog's control
    probe dialog "$1" | awk -v id="$2" '$1 == id { print $3, $4; exit }'
}
dc_shown() { probe visible "$1" >/dev/null 2>&1; }
dc_gone() { ! dc_shown "$1"; }
# dc_open ID CAPTION: the main window's button ID opens the dialog. The first click on the
# program's window after notepad's can be taken for its activation only; then a second one.
dc_open() {
    local x y
    for _ in 1 2; do
        read -r x y <<<"$(dc_centre "$dc_main" "$1")"
        xdotool mousemove "$x" "$y" sleep 0.1 click 1
        until_ok 3 dc_shown "$2" && return 0
    done
    return 1
}

# dc_case NAME BUTTON CAPTION: opens the dialog, closes it with its 終了 and 0.3 s after that
# click presses the middle button in notepad, all in one xdotool run.
dc_case() {
    local x y
    xdotool mousemove "$px" "$py"
    if ! dc_open "$2" "$3"; then
        notok "a middle click 0.3 s after the $1 closes opens the popup" "the $1 did not open"
        return
    fi
    read -r x y <<<"$(dc_centre "$3" 1)"
    xdotool mousemove "$x" "$y" sleep 0.1 click 1 sleep 0.3 mousemove "$px" "$py" click 2
    until_ok 5 popup_open
    why="the $1 is $(dc_shown "$3" && echo "still open" || echo gone), no popup, notepad holds"
    why+=" '$(probe edit-text "$notepad")'"
    check "a middle click 0.3 s after the $1 closes opens the popup" popup_open
    xdotool key Escape
    until_ok 5 popup_closed
    shot "e2e-after-dialog-$2"
    check "and the $1 is gone" dc_gone "$3"
}

dc_case "options dialog" 19 "オプション設定"
dc_case "About dialog" 20 "クリメルについて"
dc_case "registration dialog" 13 "メニュー項目登録"
