# The options dialog's "ログオン時に起動する" with real clicks, after notepad_en.sh: it writes
# the program's path in quotes to the user's Run key, shows that when it opens again, and
# removes it; a Run value for a copy elsewhere shows unchecked and is left alone by OK.
cp "$bin/e2e-controls.exe" "$app/"
logon_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
logon_value() {  # the data of the value QUIKMN, or nothing
    wine reg query "$logon_key" /v QUIKMN 2>/dev/null | tr -d '\r' |
        awk '$1 == "QUIKMN" { sub(/^[^R]*REG_SZ[ \t]*/, ""); print }'
}
logon_checked() { wine "$app/e2e-controls.exe" checked "オプション設定" 12 2>/dev/null | tr -d '\r'; }
logon_is_checked() { [ "$(logon_checked)" = 1 ]; }
logon_click() {  # logon_click CAPTION ID: a real click on the control
    local x y
    read -r x y <<<"$(probe dialog "$1" | awk -v id="$2" '$1 == id { print $3, $4; exit }')"
    [ -n "$x" ] && xdotool mousemove "$x" "$y" sleep 0.1 click 1
}
logon_open() {  # the options dialog from the main window; a second click where Wine took the
    for _ in 1 2; do  # first for the activation of the window only
        logon_click "クリメル" 19
        until_ok 3 probe visible "オプション設定" >/dev/null && return 0
    done
    return 1
}
logon_closed() { ! probe visible "オプション設定" >/dev/null; }
ours="\"$(winepath -w "$app/QUIKMN.EXE" 2>/dev/null | tr -d '\r')\""

logon_open
why="the check box shows '$(logon_checked)', the value is '$(logon_value)'"
check "without a Run value the check box opens unchecked" test "$(logon_checked)" = 0
logon_click "オプション設定" 12
until_ok 3 logon_is_checked
logon_click "オプション設定" 1
until_ok 5 logon_closed
why="the value is '$(logon_value)', not $ours"
check "checked and 終了 writes the program's quoted path to the Run key" test "$(logon_value)" = "$ours"

logon_open
check "opened again, the check box shows it checked" test "$(logon_checked)" = 1
logon_click "オプション設定" 12
logon_click "オプション設定" 2
until_ok 5 logon_closed
check "unchecked and ｷｬﾝｾﾙ keeps the value" test "$(logon_value)" = "$ours"
logon_open
logon_click "オプション設定" 12
logon_click "オプション設定" 1
until_ok 5 logon_closed
why="the value is '$(logon_value)'"
check "unchecked and 終了 removes the value" test -z "$(logon_value)"

wine reg add "$logon_key" /v QUIKMN /t REG_SZ /d '"D:\Tools\QUIKMN.EXE"' /f >/dev/null 2>&1
logon_open
check "a Run value for a copy elsewhere shows unchecked" test "$(logon_checked)" = 0
logon_click "オプション設定" 1
until_ok 5 logon_closed
why="the value is '$(logon_value)'"
check "and 終了 leaves it as it was" test "$(logon_value)" = '"D:\Tools\QUIKMN.EXE"'
