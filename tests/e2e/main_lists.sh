# The main window as a user works it, in both locales: the combobox and the two lists, and
# reordering a list by dragging a row. A group of run.sh's in each locale ($locale).
# Everything is done with real X input on the program's window; the program's controls are
# read from outside with e2e-controls.exe, the pointer and the icon from the X server.

lists_caption="クリメル"
controls() { wine "$app/e2e-controls.exe" "$@" 2>/dev/null | tr -d '\r'; }
centre_of() {
    controls rect "$lists_caption" "$1" | awk '{ printf "%d %d", ($1 + $3) / 2, ($2 + $4) / 2 }'
}
rows_of() { controls list "$lists_caption" "$1" | tail -n +2 | sed 's/^[^|]*|//'; }
row_centre() {
    controls list "$lists_caption" "$1" | awk -v row="$2" 'NR > 1 && $1 == row { print $2, $3 }'
}
selection_of() { controls list "$lists_caption" "$1" | awk 'NR == 1 { print $2 }'; }
combo_entries() { controls combo "$lists_caption" 10 | tail -n +2 | sed 's/^[^|]*|//'; }
combo_dropped() { controls combo "$lists_caption" 10 | head -1 | grep -q ' dropped 1 '; }
combo_entry_centre() {
    controls combo "$lists_caption" 10 |
        awk -F'|' -v name="$1" 'NR > 1 && $2 == name { split($1, f, " "); print f[2], f[3] }'
}
# The middle list of registration NAME in the data file, a row per item as the list shows it.
dumped_middle() {
    "$datTool" dump "$app/QUIKMN.DAT" |
        grep -o "{\"name\":\"$1\",\"right\":\[[^]]*\],\"middle\":\[[^]]*\]" |
        grep -o '"middle":\[[^]]*\]' | grep -o '"title":"[^"]*"\|"separator":true' |
        sed 's/^"title":"\(.*\)"$/\1/; s/^"separator":true$/-----------------------------/'
}
popup_texts() { probe popup | tail -n +2 | sed 's/^[^|]*|//'; }
click_at() { xdotool mousemove "$1" "$2" sleep 0.1 click 1 sleep 0.6; }
# Without a window manager nothing raises the program's window when it starts after notepad.
raise_main() {
    for w in $(xdotool search --name "$lists_caption"); do xdotool windowraise "$w"; done
}
# What the X server shows: the no-drop cursor and the window's icon pixel for pixel as res/
# draws them; the north-south sizing cursor by its hot spot in the middle (the arrow's is at
# the top left).
no_drop_shown() {
    "$work/xpixels" cursor | tail -n +2 | diff -q - "$here/../../res/nodrop.txt" >/dev/null
}
no_drop_gone() { ! no_drop_shown; }
sizing_shown() { "$work/xpixels" cursor | head -1 | awk '{ exit !($3 >= 8 && $4 >= 8) }'; }
window_icon_shown() {
    local w
    for w in $(xdotool search --name "$lists_caption"); do
        "$work/xpixels" icon "$w" | diff -q - "$here/../../res/icon.txt" >/dev/null && return 0
    done
    return 1
}

cat >"$work/lists.json" <<'JSON'
{"apps":[
 {"name":"Untitled - Notepad",
  "middle":[{"id":278,"title":"Select all"},{"separator":true},{"id":279,"title":"Time/Date"},
            {"id":281,"title":"Word wrap"}],
  "right":[{"id":273,"title":"Cut"},{"id":274,"title":"Copy"}]},
 {"name":"(無題) - メモ帳",
  "middle":[{"id":279,"title":"日付と時刻"},{"separator":true},{"id":281,"title":"右端で折り返す"},
            {"id":278,"title":"すべて選択"}],
  "right":[{"id":273,"title":"切り取り"},{"id":274,"title":"コピー"}]},
 {"name":"abc","middle":[{"id":1,"title":"x"}]}]}
JSON
# Wine's own collation: punctuation first, letters without regard to case; not the store's
# byte order ("(" "U" "a").
lists_sorted="(無題) - メモ帳
abc
Untitled - Notepad"
separator_row="-----------------------------"

# lists_cases TAG NOTEPAD_CAPTION MIDDLE_ROWS RIGHT_ROWS MIDDLE_ROWS_AFTER_DRAGGING_0_TO_2
lists_cases() {
    local tag=$1 np=$2 x y
    if ! "$datTool" build "$work/lists.json" "$app/QUIKMN.DAT"; then
        notok "[$tag] data file" "build"
        return
    fi
    rm -f "$app/QUIKMN.BAK"
    cp "$bin/e2e-controls.exe" "$app/"
    start_quikmn
    hook_ready "$np"
    raise_main
    sleep 0.5

    check "[$tag] the window gives the taskbar and the task switcher icon 2" window_icon_shown
    why="entries: $(combo_entries)"
    check "[$tag] the combobox lists the three registrations in its own sorted order" \
        test "$(combo_entries)" = "$lists_sorted"
    check "[$tag] and nothing is chosen yet: both lists are empty" \
        test -z "$(rows_of 11)$(rows_of 12)"
    read -r x y <<<"$(centre_of 10)"
    click_at "$x" "$y"
    until_ok 5 combo_dropped
    shot "main-lists-dropdown-$tag"
    read -r x y <<<"$(combo_entry_centre "$np")"
    click_at "$x" "$y"
    until_changes 5 "" rows_of 11
    shot "main-lists-$tag"
    why="rows: $(rows_of 11 | tr '\n' '|')"
    check "[$tag] choosing '$np' fills the middle list in array order with the separator row" \
        test "$(rows_of 11)" = "$3"
    why="rows: $(rows_of 12 | tr '\n' '|')"
    check "[$tag] and the right list" test "$(rows_of 12)" = "$4"

    read -r x y <<<"$(row_centre 11 2)"; click_at "$x" "$y"
    read -r x y <<<"$(row_centre 12 0)"; click_at "$x" "$y"
    why="middle $(selection_of 11), right $(selection_of 12)"
    check "[$tag] selecting a right-list row clears the middle list's selection" \
        test "$(selection_of 11) $(selection_of 12)" = "-1 0"
    read -r x y <<<"$(row_centre 11 0)"; click_at "$x" "$y"
    why="middle $(selection_of 11), right $(selection_of 12)"
    check "[$tag] and a middle-list row the right list's" \
        test "$(selection_of 11) $(selection_of 12)" = "0 -1"

    # Press on row 0, move down through row 1 to row 2, release there.
    local r0 r1 r2
    r0=$(row_centre 11 0); r1=$(row_centre 11 1); r2=$(row_centre 11 2)
    xdotool mousemove $r0 mousedown 1 sleep 0.1 mousemove $r1 sleep 0.1 mousemove $r2 sleep 0.2
    until_ok 2 sizing_shown
    check "[$tag] while dragging inside the list the pointer is the sizing cursor" sizing_shown
    xdotool mouseup 1 sleep 0.5
    why="rows: $(rows_of 11 | tr '\n' '|')"
    check "[$tag] dragging row 0 onto row 2 with the mouse puts it after that row" \
        test "$(rows_of 11)" = "$5"

    # Out of the list (below it, above the buttons) and released there.
    local rect below
    rect=$(controls rect "$lists_caption" 11)
    below=$(awk '{ printf "%d %d", ($1 + $3) / 2, $4 + 5 }' <<<"$rect")
    r1=$(row_centre 11 1); r2=$(row_centre 11 2)
    xdotool mousemove $r1 mousedown 1 sleep 0.1 mousemove $r2 sleep 0.1 mousemove $below sleep 0.2
    until_ok 2 no_drop_shown
    shot "main-lists-no-drop-$tag"
    why="the pointer was $("$work/xpixels" cursor | head -1)"
    check "[$tag] dragged out of the list the pointer shows the no-drop cursor" no_drop_shown
    xdotool mouseup 1 sleep 0.5
    why="rows: $(rows_of 11 | tr '\n' '|')"
    check "[$tag] released out there nothing moves" test "$(rows_of 11)" = "$5"
    check "[$tag] and the no-drop cursor is gone" no_drop_gone

    read -r x y <<<"$(centre_of 17)"
    click_at "$x" "$y"
    until_ok 5 test -e "$app/QUIKMN.BAK"
    why="dump: $(dumped_middle "$np" | tr '\n' '|')"
    check "[$tag] データ保管 saves the new order (quikmn-dat dump)" test "$(dumped_middle "$np")" = "$5"

    local ex ey
    read -r ex ey <<<"$(probe client "$np" | awk '{ printf "%d %d", $3 - 100, $4 - 80 }')"
    xdotool mousemove "$ex" "$ey" click 2
    popup_shown
    why="popup: $(popup_texts | tr '\n' '|')"
    check "[$tag] the popup in notepad shows the new order" \
        test "$(popup_texts)" = "$(sed "s/^$separator_row\$//" <<<"$5")"
    xdotool key Escape
    until_ok 5 popup_closed

    probe close "$lists_caption" >/dev/null
    until_ok 10 bash -c "! kill -0 $quikmn 2>/dev/null"
}

if ! gcc -O1 -o "$work/xpixels" "$here/xpixels.c" -lX11 -lXfixes 2>"$work/xpixels.log"; then
    notok "the pointer's shape and the window's icon can be read" "$(cat "$work/xpixels.log")"
elif [ "$locale" = ja ]; then
    if ja_locale_ready; then
        use_japanese_locale
        new_prefix lists-ja
        loader=$wine64 start notepad-lists notepad.exe
        until_ok 30 probe client "(無題) - メモ帳"
        lists_cases ja "(無題) - メモ帳" \
            "日付と時刻
$separator_row
右端で折り返す
すべて選択" "切り取り
コピー" "$separator_row
右端で折り返す
日付と時刻
すべて選択"
    fi
else
    use_default_locale
    new_prefix lists-en
    loader=$wine64 start notepad-lists notepad.exe
    until_ok 20 probe client "Untitled - Notepad"
    lists_cases en "Untitled - Notepad" \
        "Select all
$separator_row
Time/Date
Word wrap" "Cut
Copy" "$separator_row
Time/Date
Select all
Word wrap"
fi
