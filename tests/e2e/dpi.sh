# At 144 DPI (notepad_en.sh with en_dpi=144): the program, DPI-aware by its manifest, opens the
# popup at the pointer in notepad, and each of its dialogs shows every text whole.
dpi_controls() { wine "$app/e2e-controls.exe" "$@" 2>/dev/null | tr -d '\r'; }
cp "$bin/e2e-controls.exe" "$bin/QUIKMN.HLP" "$app/"

# The program's window, larger at 144 DPI, covers notepad's edit where the other groups click:
# the click goes below it, in what shows of the edit.
read -r _ _ _ main_bottom <<<"$(probe window "クリメル")"
read -r left _ right bottom <<<"$(probe client "$notepad")"
px=$(((left + right) / 2)); py=$(((main_bottom + bottom) / 2))
xdotool mousemove "$px" "$py" click 2
until_ok 5 popup_open
shot e2e-dpi-popup
at=$(probe popup | head -1)
why="popup $at, not at the pointer $px $py"
check "at 144 DPI a middle click opens the popup at the pointer" test "$at" != "${at#at $px $py }"
xdotool key Escape
until_ok 5 popup_closed

# dpi_fits NAME CAPTION: every label and button of the window shows its text whole, in the
# dialogs' font (res/quikmn.rc) at the display's DPI: Wine gives no other process a control's font.
dpi_fits() {
    local rows
    rows=$(dpi_controls fits "$2" "MS UI Gothic" 9)
    shot "e2e-dpi-$1"
    why="$(grep -v ' fits|' <<<"$rows" | tr '\n' '/') (of $(wc -l <<<"$rows") texts)"
    check "at 144 DPI the $1 shows every text whole" \
        test -n "$rows" -a -z "$(grep -v ' fits|' <<<"$rows")"
}
dpi_fits "main window" "クリメル"

# dpi_click CAPTION ID: a real click on the window's control.
dpi_click() {
    local x y
    read -r x y <<<"$(probe dialog "$1" | awk -v id="$2" '$1 == id { print $3, $4; exit }')"
    [ -n "$x" ] && xdotool mousemove "$x" "$y" sleep 0.1 click 1
}
# dpi_open CAPTION ID DIALOG: the button opens the dialog. Wine without a window manager takes
# a first click on a window that is not active for its activation only; a person clicks again.
dpi_open() {
    for _ in 1 2; do
        dpi_click "$1" "$2"
        until_ok 3 probe visible "$3" >/dev/null && return 0
    done
    return 1
}
dpi_closed() { ! probe visible "$1" >/dev/null; }

dpi_open "クリメル" 19 "オプション設定"
dpi_fits "options dialog" "オプション設定"
dpi_click "オプション設定" 2
until_ok 5 dpi_closed "オプション設定"
dpi_open "クリメル" 20 "クリメルについて"
dpi_fits "About box" "クリメルについて"
dpi_open "クリメルについて" 11 "クリメル ヘルプ"
dpi_fits "help viewer" "クリメル ヘルプ"
dpi_click "クリメル ヘルプ" 2
until_ok 5 dpi_closed "クリメル ヘルプ"
dpi_open "クリメル" 13 "メニュー項目登録"
dpi_fits "registration dialog" "メニュー項目登録"
dpi_click "メニュー項目登録" 1
until_ok 5 dpi_closed "メニュー項目登録"
check "at 144 DPI each dialog closes again" dpi_closed "メニュー項目登録"
