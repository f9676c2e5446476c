# Registration by example, sourced by run.sh: a user with an empty data file catches commands
# in notepad's own menu, trims and registers them, works the item commands, saves; then does
# the same with a second application. In the default and in the Japanese locale. Real X input
# throughout; window texts, list rows, selections and the data file are read from outside.
# A group of run.sh's in each locale ($locale).

reg_main="クリメル"
reg_dialog="メニュー項目登録"

centre() { awk '{ printf "%d %d", ($1 + $3) / 2, ($2 + $4) / 2 }'; }
# item_text main|dialog CAPTION ID: the control's text; for an edit "selected|whole".
item_text() { probe item "$@" | cut -d' ' -f6-; }
whole_text() { item_text "$@" | cut -d'|' -f2; }  # an edit's whole text
menu_state() { probe menu-states "$1" | awk -v id="$2" '$1 == id { print $2 }'; }  # WINDOW ID
row_count() { rows main "$reg_main" "$1" | wc -l; }  # row_count LIST
click_item() {
    local x y
    until_ok 5 probe item "$@" || return 1
    read -r x y <<<"$(probe item "$@" | centre)"
    xdotool mousemove "$x" "$y" click 1
}
# click_row main|dialog CAPTION LIST ROW
click_row() {
    local x y
    read -r x y <<<"$(probe row "$@")"
    xdotool mousemove "$x" "$y" click 1
}
# arrow ID left|right: one click on an arrow of the dialog's arrow bar ID.
arrow() {
    local l t r b
    until_ok 5 probe item dialog "$reg_dialog" "$1" || return 1
    read -r l t r b _ <<<"$(probe item dialog "$reg_dialog" "$1")"
    local x=$((r - 4))
    [ "$2" = left ] && x=$((l + 4))
    xdotool mousemove "$x" $(((t + b) / 2)) click 1
    sleep 0.2
}
source "$here/boxes.sh"
rows() { probe rows "$@"; }
window_gone() { ! probe window "$1" >/dev/null; }
# asks NAME TEXT: a box with TEXT opens; the check's name is NAME.
asks() {
    until_ok 5 box_open
    why="box: $(box_text)"
    check "$1" test "$(box_text)" = "$2"
}
# menu_command WINDOW ID: a click on the window's menu bar opens its first drop-down, the
# pointer moves along the bar until the drop-down holding the command is open, and the command
# is clicked, all with the mouse.
menu_command() {
    local x y ex ey
    read -r x y <<<"$(probe menubar "$1")"
    xdotool mousemove $((x + 8)) "$y" click 1
    until_ok 5 popup_open || return 1
    for step in $(seq 8 10 300); do
        probe popup | grep -q "^$2 " && break
        xdotool mousemove $((x + step)) "$y"
        sleep 0.15
    done
    read -r ex ey <<<"$(entry_centre "$2")"
    [ -n "$ey" ] || return 1
    xdotool mousemove "$ex" "$ey" click 1
    until_ok 5 popup_closed
}
# The dialog shows a caught command: its application edit holds this caption.
caught() { [ "$(item_text dialog "$reg_dialog" 10 | cut -d'|' -f2)" = "$1" ]; }
dump_matches_window() {  # dump_matches_window DATAFILE: names and rows as the window shows them
    local json names
    json=$("$datTool" dump "$1") || return 1
    names=$(jq -r '.apps[].name' <<<"$json")
    [ "$names" = "$(rows main "$reg_main" 10)" ] || { why="names: $names"; return 1; }
    local shown
    shown=$(item_text main "$reg_main" 10)
    local app_json
    app_json=$(jq -c --arg n "$shown" '.apps[] | select(.name == $n)' <<<"$json")
    [ "$(jq -r '.middle[] | .title // "-----------------------------"' <<<"$app_json")" = \
        "$(rows main "$reg_main" 11)" ] || { why="middle differs: $app_json"; return 1; }
    [ "$(jq -r '.right[] | .title // "-----------------------------"' <<<"$app_json")" = \
        "$(rows main "$reg_main" 12)" ] || { why="right differs: $app_json"; return 1; }
}

# reg_session LOCALE NOTEPAD_CAPTION TIME_TITLE WRAP_TITLE: the whole walk in one locale.
# reg_start LOCALE NOTEPAD_CAPTION: a prefix, notepad on the right and the program with an
# empty data file, hooked.
reg_start() {
    new_prefix "reg-$1"
    echo '{"apps":[]}' >"$work/reg-empty.json"
    "$datTool" build "$work/reg-empty.json" "$app/QUIKMN.DAT" || return 1
    loader=$wine64 start "reg-notepad-$1" notepad.exe
    until_ok 30 probe client "$2" || { notok "notepad starts ($1)" "no window"; return 1; }
    probe move "$2" 500 0 520 400
    start_quikmn
    hook_ready "$2"
}

reg_session() {
    local locale=$1 notepad=$2 time_title=$3 wrap_title=$4
    reg_start "$locale" "$notepad" || return
    local cx cy
    read -r cx cy <<<"$(edit_centre "$notepad")"

    click_item main "$reg_main" 13
    until_ok 5 probe window "$reg_dialog"
    check "[$locale] メニュー登録 opens the dialog $reg_dialog" until_ok 1 probe window "$reg_dialog"

    menu_command "$notepad" 279
    until_ok 5 caught "$notepad"
    why="notepad holds '$(probe edit-text "$notepad")'"
    check "[$locale] Time/Date chosen in notepad's menu is caught: notepad inserts nothing" \
        test -z "$(probe edit-text "$notepad")"
    local app_text title_text
    app_text=$(item_text dialog "$reg_dialog" 10)
    title_text=$(item_text dialog "$reg_dialog" 11)
    why="application edit '$app_text', title edit '$title_text'"
    check "[$locale] the dialog shows the caption and the menu title with the proposals selected" \
        test "$app_text|$title_text" = "$5|$notepad|$6|$time_title"
    why="focus: $(probe focus)"
    check "[$locale] the dialog is in front with the focus in the application edit" \
        test "$(probe focus)" = "10 $reg_dialog"
    shot "e2e-reg-caught-$locale"

    # The application name trimmed by whole characters with the arrow bar.
    local steps=$7 expected
    for expected in "${@:8}"; do
        arrow 14 "$steps"
        app_text=$(item_text dialog "$reg_dialog" 10 | cut -d'|' -f1)
        why="selected '$app_text'"
        check "[$locale] an arrow step selects '$expected'" test "$app_text" = "$expected"
    done
    local name=$expected
    click_item dialog "$reg_dialog" 12
    until_prints 5 "$name" item_text main "$reg_main" 10
    why="combobox '$(item_text main "$reg_main" 10)', middle rows '$(rows main "$reg_main" 11)'"
    check "[$locale] 中ボタン登録: the combobox shows $name, the middle list the new row" \
        test "$(item_text main "$reg_main" 10)|$(rows main "$reg_main" 11)" = "$name|$6"

    menu_command "$notepad" 281
    until_prints 5 "$wrap_title" whole_text dialog "$reg_dialog" 11
    app_text=$(item_text dialog "$reg_dialog" 10 | cut -d'|' -f1)
    why="application proposal '$app_text'"
    check "[$locale] a second catch proposes the registered name again" test "$app_text" = "$name"
    click_item dialog "$reg_dialog" 13
    until_changes 5 "" rows main "$reg_main" 12
    why="right rows '$(rows main "$reg_main" 12)'"
    check "[$locale] 右ボタン登録 puts Word wrap into the right list" \
        test "$(rows main "$reg_main" 12)" = "$(cut -d'(' -f1 <<<"$wrap_title")"

    # The same command again for the middle button: the replacement question; Cancel keeps it.
    menu_command "$notepad" 279
    until_prints 5 "$time_title" whole_text dialog "$reg_dialog" 11
    click_item dialog "$reg_dialog" 12
    asks "[$locale] the same command again asks to replace it" \
        "重複する登録情報が存在しています．置き換えてよろしいですか"
    box_answer 2
    check "[$locale] and Cancel keeps the list as it was" test "$(rows main "$reg_main" 11)" = "$6"

    click_item dialog "$reg_dialog" 1
    until_ok 5 window_gone "$reg_dialog"
    check "[$locale] 終了 closes the dialog" window_gone "$reg_dialog"

    local px=$((cx + 100)) py=$((cy + 60))
    xdotool mousemove "$px" "$py" click 2
    popup_shown
    why="popup: $(popup_entries)"
    check "[$locale] the next middle click shows the new entry" \
        test "$(popup_entries | head -1)" = "10 |$6"
    choose_entry 10
    until_ok 5 text_has_time "$notepad"
    check "[$locale] choosing it makes notepad insert the time" \
        grep -Eq '[0-9]+:[0-9]+' <<<"$(probe edit-text "$notepad")"

    local wrap_before
    wrap_before=$(probe menu-states "$notepad" | awk '$1 == 281 { print $2 }')
    xdotool mousemove "$px" "$py" click 3
    popup_shown
    choose_entry 10
    until_ok 5 popup_closed
    until_changes 5 "$wrap_before" menu_state "$notepad" 281
    check "[$locale] a right click offers the right list, and Word wrap toggles" \
        test "$(probe menu-states "$notepad" | awk '$1 == 281 { print $2 }')" != "$wrap_before"

    local text_before
    text_before=$(probe edit-text "$notepad")
    menu_command "$notepad" 279
    until_changes 5 "$text_before" probe edit-text "$notepad"
    check "[$locale] with the dialog closed notepad's own menu works again" \
        test "$(probe edit-text "$notepad")" != "$text_before"

    # The item commands.
    click_row main "$reg_main" 11 0
    click_item main "$reg_main" 16
    until_ok 5 probe window "メニュー項目編集"
    why="$(item_text dialog "メニュー項目編集" 10) / $(item_text dialog "メニュー項目編集" 11)"
    check "[$locale] 項目編集 opens メニュー項目編集 with the application and the title selected" \
        test "$(item_text dialog "メニュー項目編集" 10)/$(item_text dialog "メニュー項目編集" 11)" = \
        "$name|$name/$6|$6"
    click_item dialog "メニュー項目編集" 1
    until_ok 5 window_gone "メニュー項目編集"

    click_row main "$reg_main" 11 0
    click_item main "$reg_main" 18
    until_prints 5 2 row_count 11
    why="rows: $(rows main "$reg_main" 11)"
    check "[$locale] 分離バー inserts a separator before the selected row" \
        test "$(rows main "$reg_main" 11 | head -1)" = "-----------------------------"
    click_row main "$reg_main" 11 1
    click_item main "$reg_main" 14
    until_prints 5 1 row_count 11
    why="rows: $(rows main "$reg_main" 11)"
    check "[$locale] 項目削除 deletes the selected row" \
        test "$(rows main "$reg_main" 11)" = "-----------------------------"

    click_item main "$reg_main" 17
    until_ok 5 dump_matches_window "$app/QUIKMN.DAT"
    why="dump: $("$datTool" dump "$app/QUIKMN.DAT" 2>&1 | head -c 300)"
    check "[$locale] データ保管 saves what the main window shows" dump_matches_window "$app/QUIKMN.DAT"

    click_item main "$reg_main" 15
    asks "[$locale] 全削除 asks first" "アプリケーションの全登録データを削除してよろしいですか"
    box_answer 2
    check "[$locale] Cancel keeps the application" test "$(rows main "$reg_main" 10)" = "$name"
    click_item main "$reg_main" 15
    until_ok 5 box_open
    box_answer 1
    why="combobox '$(rows main "$reg_main" 10)', lists '$(rows main "$reg_main" 11)$(rows main "$reg_main" 12)'"
    check "[$locale] OK removes it from the combobox, both lists empty" \
        test -z "$(rows main "$reg_main" 10)$(rows main "$reg_main" 11)$(rows main "$reg_main" 12)"
    shot "e2e-reg-main-$locale"
}

# Catches that go wrong for a hasty user or an odd window, and a second application, with
# the program and notepad as reg_start leaves them.
reg_more_cases() {
    local notepad=$1 cx cy text wrap
    read -r cx cy <<<"$(edit_centre "$notepad")"
    text=$(probe edit-text "$notepad")
    wrap=$(probe menu-states "$notepad" | awk '$1 == 281 { print $2 }')
    click_item main "$reg_main" 13
    until_ok 5 probe window "$reg_dialog"
    # Two commands chosen from the keyboard one right after the other.
    xdotool mousemove "$cx" "$cy" click 1 sleep 0.3 key alt+e t alt+e w
    until_prints 5 "&Wrap long lines" whole_text dialog "$reg_dialog" 11
    why="title edit '$(item_text dialog "$reg_dialog" 11)', id of the second"
    check "[en] of two commands caught in quick succession the second one is shown" \
        test "$(item_text dialog "$reg_dialog" 11)" = "&Wrap long lines|&Wrap long lines"
    check "[en] and notepad carried out neither" test "$(probe edit-text "$notepad")|$(
        probe menu-states "$notepad" | awk '$1 == 281 { print $2 }')" = "$text|$wrap"

    # A caption longer than 63 bytes: the first 63 at most, never half a character.
    local name="ab$(printf 'あ%.0s' $(seq 31))"
    : >"$WINEPREFIX/drive_c/$name.txt"
    loader=$wine64 start reg-long notepad.exe "C:\\$name.txt"
    local long="$name.txt - Notepad"
    until_ok 20 probe client "$long"
    probe move "$long" 500 420 520 340
    hook_ready "$long"
    menu_command "$long" 279
    until_changes 5 "$notepad" whole_text dialog "$reg_dialog" 10
    why="application edit '$(item_text dialog "$reg_dialog" 10)'"
    check "[en] a caption of 70 bytes fills the application edit with 62, whole characters" \
        test "$(item_text dialog "$reg_dialog" 10 | cut -d'|' -f2)" = "ab$(printf 'あ%.0s' $(seq 30))"

    # Escape ends the dialog as 終了 does, capture mode included.
    click_item dialog "$reg_dialog" 10
    xdotool key Escape
    until_ok 5 window_gone "$reg_dialog"
    check "[en] Escape closes the dialog" window_gone "$reg_dialog"
    text=$(probe edit-text "$long")
    menu_command "$long" 279
    until_ok 5 text_differs "$long" "$text"
    check "[en] and capture mode ends with it" text_differs "$long" "$text"
    # A second application, registered the same way.
    local regedit="Registry Editor" before
    loader=$wine64 start reg-regedit regedit.exe
    until_ok 20 probe window "$regedit"
    probe move "$regedit" 40 330 440 420
    hook_ready "$regedit"
    click_item main "$reg_main" 13
    until_ok 5 probe window "$reg_dialog"
    menu_command "$regedit" 32774
    until_ok 5 caught "$regedit"
    local status_title
    status_title=$(item_text dialog "$reg_dialog" 11 | cut -d'|' -f1)
    why="application edit '$(item_text dialog "$reg_dialog" 10)', title '$status_title'"
    check "[en] regedit's caption is proposed whole and its Status Bar command's title caught" \
        test "$(item_text dialog "$reg_dialog" 10)|${status_title:+caught}" = "$regedit|$regedit|caught"
    click_item dialog "$reg_dialog" 12
    until_prints 5 "$regedit" item_text main "$reg_main" 10
    why="combobox '$(item_text main "$reg_main" 10)', middle rows '$(rows main "$reg_main" 11)'"
    check "[en] 中ボタン登録 registers $regedit" \
        test "$(item_text main "$reg_main" 10)|$(rows main "$reg_main" 11)" = "$regedit|$status_title"
    click_item dialog "$reg_dialog" 1
    until_ok 5 window_gone "$reg_dialog"
    before=$(probe menu-states "$regedit" | awk '$1 == 32774 { print $2 }')
    local rl rt rr rb
    read -r rl rt rr rb <<<"$(probe window "$regedit")"
    xdotool mousemove $((rl + 60)) $((rb - 80)) click 2
    popup_shown
    choose_entry 10
    until_changes 5 "$before" menu_state "$regedit" 32774
    why="Status Bar state $before -> $(probe menu-states "$regedit" | awk '$1 == 32774 { print $2 }')"
    check "[en] a middle click in regedit offers it, and the status bar toggles" \
        test "$(probe menu-states "$regedit" | awk '$1 == 32774 { print $2 }')" != "$before"
}

# registration_part: the walk (unless given), the more cases, or only the helpers above.
if [ "${registration_part:-walk}" = helpers ]; then
    :
elif [ "$locale" = en ] && [ "${registration_part:-walk}" = more ]; then
    use_default_locale
    reg_start en "Untitled - Notepad" && reg_more_cases "Untitled - Notepad"
elif [ "$locale" = en ]; then
    use_default_locale
    reg_session en "Untitled - Notepad" $'&Time/Date\tF5' "&Wrap long lines" \
        "Untitled " $'&Time/Date\tF5' left "Untitled"
elif ja_locale_ready; then
    use_japanese_locale
    reg_session ja "(無題) - メモ帳" $'日付と時刻(&T)\tF5' "長い行を折り返す(&W)" \
        "" "日付と時刻" right "(" "(無" "(無題" "(無題)"
fi
