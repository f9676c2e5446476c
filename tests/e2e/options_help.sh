# The options dialog, the About dialog and the help viewer under Wine, with real clicks and
# keys, in both locales, each in a prefix of its own; a group of run.sh's in each locale
# ($locale), with lib.sh's helpers; the rows of lists and comboboxes are read with
# e2e-controls.exe.

oh_controls() { wine "$app/e2e-controls.exe" "$@" 2>/dev/null | tr -d '\r'; }

oh_centre() {  # oh_centre CAPTION ID: the screen centre of the dialog's control
    probe dialog "$1" | awk -v id="$2" '$1 == id { print $3, $4; exit }'
}
oh_click() {  # oh_click CAPTION ID: a real click on the control
    local x y
    read -r x y <<<"$(oh_centre "$1" "$2")"
    [ -n "$x" ] && xdotool mousemove "$x" "$y" sleep 0.1 click 1
}
# Shown, not only made: a dialog exists hidden while it is being initialised.
oh_shown() { probe visible "$1" >/dev/null 2>&1; }
# oh_open CAPTION ID DIALOG: clicks the button and waits for the dialog. When notepad was the
# active window, Wine without a window manager takes the first click on the program's window
# for its activation only; like a person, the test then clicks once more.
oh_open() {
    oh_click "$1" "$2"
    until_ok 2 oh_shown "$3" && return 0
    oh_click "$1" "$2"
    until_ok 5 oh_shown "$3"
}
oh_gone() { ! oh_shown "$1"; }
oh_text() {  # oh_text CAPTION ID: the first line of the control's text
    probe dialog "$1" | awk -v id="$2" '$1 == id { sub(/^[^|]*\|/, ""); print; exit }'
}
oh_texts() {  # every control's first text line, one a line
    probe dialog "$1" | sed -E 's/^[^|]*\|//'
}
# The options dialog's combobox: its rows, the selected one (-1 for none), its list dropped.
oh_rows() { oh_controls combo "オプション設定" 11 | tail -n +2 | sed 's/^[^|]*|//'; }
oh_selected() { oh_controls combo "オプション設定" 11 | awk 'NR == 1 { print $2 }'; }
oh_dropped() { oh_controls combo "オプション設定" 11 | head -1 | grep -q ' dropped 1 '; }
oh_choose() {  # oh_choose ROW: drops the combobox down and clicks the row
    local x y
    oh_click "オプション設定" 11 && until_ok 5 oh_dropped || return 1
    read -r x y <<<"$(oh_controls combo "オプション設定" 11 | awk -v r="$1" 'NR > 1 && $1 == r { print $2, $3 }')"
    xdotool mousemove "$x" "$y" sleep 0.1 click 1
    until_ok 5 eval '! oh_dropped'
}
oh_links() { oh_controls list "クリメル ヘルプ" 12 | tail -n +2 | sed 's/^[^|]*|//'; }
oh_link_centre() {  # oh_link_centre ROW
    oh_controls list "クリメル ヘルプ" 12 | awk -v r="$1" 'NR > 1 && $1 == r { print $2, $3 }'
}
oh_has_texts() {  # oh_has_texts CAPTION TEXT...: the dialog shows each text
    local texts t
    texts=$(oh_texts "$1")
    shift
    for t in "$@"; do
        grep -qxF -- "$t" <<<"$texts" || { why="'$t' is not among: $(tr '\n' '/' <<<"$texts")"; return 1; }
    done
}
# oh_snap NAME CAPTION: the screen, and the window's inside cut out of it; something is drawn
# there.
oh_snap() {
    local r
    shot "$1"
    read -r -a r <<<"$(probe inside "$2")"
    [ "${#r[@]}" -eq 4 ] || { why="no window $2"; return 1; }
    convert "$out/$1.png" -crop "$((r[2] - r[0]))x$((r[3] - r[1]))+${r[0]}+${r[1]}" +repage \
        "$out/$1-window.png" 2>/dev/null
    [ "$(identify -format %k "$out/$1-window.png" 2>/dev/null || echo 0)" -ge 4 ] ||
        { why="nothing drawn in $out/$1-window.png"; return 1; }
}
# A real right click at the test point with KEY held (none, shift or ctrl); the key goes down a
# moment before the click, as a person's does.
oh_right_press() {
    xdotool mousemove "$px" "$py" sleep 0.2
    if [ "$1" = none ]; then
        xdotool click 3
    else
        key_click "$1" 3
    fi
    until_ok 2 popup_open
    sleep 0.3
}
# The user goes back to notepad after a dialog of the program: a plain right click there opens
# its own context menu (no right-button items are registered), which a click on the bare screen
# closes. (Under Wine, notepad's mouse messages carry the Shift and Ctrl held only once it is
# the active window again; without a window manager a left click on it does not make it that,
# its menu does.)
oh_back_to_notepad() {
    xdotool mousemove "$px" "$py" click 3
    until_ok 3 popup_open
    oh_close_popup
}
oh_ours() { probe popup | grep -qF "|$title"; }
# A click on the bare screen closes a popup; an Escape could reach a dialog opened next.
oh_close_popup() {
    xdotool mousemove 1010 750 click 1
    until_ok 5 popup_closed
}
oh_exit() {  # the main window's exit button; the program ends
    oh_click "クリメル" 1
    until_ok 10 bash -c "! kill -0 $quikmn 2>/dev/null"
}

# oh_start LOCALE NOTEPAD_CAPTION ITEM_TITLE: a prefix, notepad beside the program's window
# and the program with the item registered for it, hooked; $px $py a point in notepad.
oh_start() {
    new_prefix "oh-$1"
    cp "$bin/QUIKMN.HLP" "$bin/e2e-controls.exe" "$app/"
    # Notepad beside the program's window, not over it: both are clicked in turn.
    wine regedit /S "$(winepath -w "$here/notepad-aside.reg")" >/dev/null 2>&1
    notepad=$2
    printf '{"apps":[{"name":"%s","middle":[{"id":279,"title":"%s"}]}]}' "$notepad" "$3" \
        >"$work/oh-$1.json"
    "$datTool" build "$work/oh-$1.json" "$app/QUIKMN.DAT" || return 1
    loader=$wine64 start "oh-notepad-$1" notepad.exe
    until_ok 30 probe client "$notepad"
    start_quikmn
    hook_ready "$notepad"
    read -r cx cy <<<"$(edit_centre "$notepad")"
    px=$((cx + 150)); py=$((cy + 80))
}

# oh_run LOCALE NOTEPAD_CAPTION ITEM_TITLE
oh_run() {
    local loc=$1 title=$3
    oh_start "$@" || return 1
    local options="オプション設定" about="クリメルについて" viewer="クリメル ヘルプ"
    local modes="代用機能なし
Shift + 右ボタン
Ctrl + 右ボタン"

    # Mode 0 at the first start: Shift + right is the right button, and notepad opens its own
    # context menu.
    oh_back_to_notepad
    oh_right_press shift
    check "$loc: with no mode chosen, Shift + right press reaches notepad" eval '! oh_ours'
    popup_open && oh_close_popup

    # ---- the options dialog
    oh_open "クリメル" 19 "$options"
    check "$loc: オプション opens the options dialog with its texts" \
        oh_has_texts "$options" "中ボタン代用機能" "終了" "ｷｬﾝｾﾙ"
    why="rows: $(oh_rows | tr '\n' /), selected $(oh_selected)"
    check "$loc: the three modes in order, the first chosen at the first start" \
        test "$(oh_rows)" = "$modes" -a "$(oh_selected)" = 0
    check "$loc: screenshot of the options dialog" oh_snap "options-$loc" "$options"
    oh_choose 1
    oh_click "$options" 1
    until_ok 5 oh_gone "$options"
    check "$loc: 終了 closes the options dialog" oh_gone "$options"
    oh_back_to_notepad
    oh_right_press shift
    why="popup: $(probe popup | tr '\n' /)"
    check "$loc: with Shift + 右ボタン chosen, Shift + right press opens the middle popup at once" \
        oh_ours
    oh_close_popup

    oh_open "クリメル" 19 "$options"
    check "$loc: the dialog opens on the mode in force" test "$(oh_selected)" = 1
    oh_choose 2
    oh_click "$options" 2
    until_ok 5 oh_gone "$options"
    oh_back_to_notepad
    oh_right_press ctrl
    check "$loc: ｷｬﾝｾﾙ after choosing Ctrl: Ctrl + right press is no middle click" \
        eval '! oh_ours'
    popup_open && oh_close_popup  # notepad's own context menu
    oh_right_press shift
    check "$loc: and Shift + right press still is" oh_ours
    oh_close_popup

    # ---- the About dialog and the help viewer
    oh_open "クリメル" 20 "$about"
    check "$loc: ヘルプ opens the About dialog with its texts" oh_has_texts "$about" \
        "ヘルプ" "終了" "(icon)" "クリメル" "Version 1.00" "本ソフトウェアは無保証です" \
        "連絡先: quikmn@example.com"
    check "$loc: screenshot of the About dialog" oh_snap "about-$loc" "$about"
    xdotool key Escape
    until_ok 5 oh_gone "$about"
    check "$loc: Escape closes the About dialog without help" \
        bash -c "! wine '$app/e2e-probe.exe' window '$viewer' >/dev/null 2>&1"
    oh_open "クリメル" 20 "$about"
    oh_click "$about" 11
    until_ok 5 oh_shown "$viewer"
    until_ok 5 oh_gone "$about"
    check "$loc: its ヘルプ closes the About dialog and opens the viewer" oh_gone "$about"
    why="title: $(oh_text "$viewer" 10)"
    check "$loc: the viewer shows the index of QUIKMN.HLP" \
        test "$(oh_text "$viewer" 10)" = "クリメル ヘルプ目次"
    check "$loc: screenshot of the help viewer" oh_snap "help-$loc" "$viewer"
    local row x y
    row=$(oh_links | grep -nxF "中ボタン代用機能 (オプション)" | cut -d: -f1)
    read -r x y <<<"$(oh_link_centre $((row - 1)))"
    xdotool mousemove "$x" "$y" click --repeat 2 --delay 100 1
    until_prints 5 "中ボタン代用機能 (オプション)" oh_text "$viewer" 10
    why="title: $(oh_text "$viewer" 10)"
    check "$loc: a double click on a link in the index opens its topic" \
        test "$(oh_text "$viewer" 10)" = "中ボタン代用機能 (オプション)"
    check "$loc: the topic names the modes as the dialog does" \
        bash -c "wine '$app/e2e-probe.exe' dialog '$viewer' 2>/dev/null | grep -qF 'Ctrl + 右ボタン'"
    oh_click "$viewer" 14
    until_prints 5 "クリメル ヘルプ目次" oh_text "$viewer" 10
    check "$loc: 戻る goes back to the index" test "$(oh_text "$viewer" 10)" = "クリメル ヘルプ目次"

    oh_exit
    check "$loc: closing the program closes the viewer" oh_gone "$viewer"

    # ---- the mode in the settings file
    start_quikmn
    oh_open "クリメル" 19 "$options"
    check "$loc: started again, the program keeps the mode" test "$(oh_selected)" = 1
    oh_click "$options" 2
    until_ok 5 oh_gone "$options"
    hook_ready "$notepad"
    oh_back_to_notepad
    oh_right_press shift
    until_ok 5 popup_open
    why="popup: $(probe popup | head -2 | tr '\n' ' '), active: $(probe focus)"
    check "$loc: and Shift + right press opens the middle popup" oh_ours
    oh_close_popup
    oh_exit
    sed -i 's/^MButEmulation=.*/MButEmulation=7/' "$app/QUIKMN.INI"
    start_quikmn
    hook_ready "$notepad"
    oh_open "クリメル" 19 "$options"
    check "$loc: mode 7 in the settings file: the options dialog shows no choice" \
        test "$(oh_selected)" = -1
    oh_click "$options" 1
    until_ok 5 oh_gone "$options"
    oh_back_to_notepad
    for key in none shift; do
        oh_right_press $key
        check "$loc: mode 7 kept by 終了: the right button ($key) stays the right button" \
            eval '! oh_ours'
        popup_open && oh_close_popup
    done
    oh_exit
    check "$loc: and the settings file still holds 7" grep -q '^MButEmulation=7' "$app/QUIKMN.INI"
}

oh_help_index() {  # opens the index through the About dialog; the viewer's title
    oh_open "クリメル" 20 "クリメルについて"
    oh_click "クリメルについて" 11
    until_ok 5 oh_gone "クリメルについて"
    until_ok 5 oh_shown "クリメル ヘルプ"
}

# Help files the viewer cannot show whole.
oh_bad_help_files() {
    local viewer="クリメル ヘルプ" hlp="$app/QUIKMN.HLP" t0 ms
    cp "$hlp" "$work/QUIKMN.HLP.good"
    rm "$hlp"
    oh_help_index
    until_changes 5 "" oh_text "$viewer" 10
    why="title: $(oh_text "$viewer" 10)"
    check "no help file: the viewer says so" test "$(oh_text "$viewer" 10)" = "ヘルプファイルが見つかりません"
    : >"$hlp"
    oh_help_index
    until_prints 5 "ヘルプファイルにトピックがありません" oh_text "$viewer" 10
    check "an empty help file: the viewer says so" \
        test "$(oh_text "$viewer" 10)" = "ヘルプファイルにトピックがありません"
    # Cut inside the last character of the index title: what comes before it is shown.
    printf '@index \x83\x4e\x83\x8a\x83' >"$hlp"
    oh_help_index
    until_prints 5 "クリ" oh_text "$viewer" 10
    why="title: $(oh_text "$viewer" 10)"
    check "a help file cut inside a double-byte character shows what it holds" \
        test "$(oh_text "$viewer" 10)" = "クリ"
    # 10 MB: the beginning is shown with a note, at once.
    { cat "$work/QUIKMN.HLP.good"; head -c 10000000 /dev/zero | tr '\0' 'x' | fold -w 100; } >"$hlp"
    t0=$(date +%s%N)
    oh_help_index
    until_prints 10 "クリメル ヘルプ目次" oh_text "$viewer" 10
    ms=$((($(date +%s%N) - t0) / 1000000))
    echo "# a 10 MB help file: About, ヘルプ and the index shown in $ms ms (clicks and probes included)"
    check "a 10 MB help file: the viewer shows its index and says it shows only the beginning" \
        bash -c "wine '$app/e2e-probe.exe' dialog '$viewer' 2>/dev/null | grep -qF 'ヘルプファイルが大きすぎるため'"
    cp "$work/QUIKMN.HLP.good" "$hlp"
}

# options_help_part: the dialogs and the viewer (unless given), or help-files.
if [ "$locale" = en ] && [ "${options_help_part:-dialogs}" = help-files ]; then
    use_default_locale
    oh_start en "Untitled - Notepad" "Time/Date" && oh_bad_help_files
    oh_exit
elif [ "$locale" = en ]; then
    use_default_locale
    oh_run en "Untitled - Notepad" "Time/Date"
elif ja_locale_ready; then
    use_japanese_locale
    oh_run ja "(無題) - メモ帳" "日付と時刻"
else
    notok "ja: options and help" "no Japanese locale for Wine"
fi
