# The popup in the Japanese notepad, then the settings file's placement and emulation cases
# there. A group of run.sh's.
if ja_locale_ready; then
    use_japanese_locale
    new_prefix ja
    notepad="(無題) - メモ帳"
    cat >"$work/ja.json" <<'JSON'
{"apps":[{"name":"(無題) - メモ帳","middle":[
  {"id":279,"title":"日付と時刻"},{"separator":true},{"id":281,"title":"右端で折り返す"}]}]}
JSON
    "$datTool" build "$work/ja.json" "$app/QUIKMN.DAT" || exit 1
    loader=$wine64 start notepad-ja notepad.exe
    until_ok 30 probe client "$notepad"
    check "notepad's Japanese caption is (無題) - メモ帳" until_ok 1 probe client "$notepad"
    start_quikmn
    hook_ready "$notepad"
    read -r cx cy <<<"$(edit_centre "$notepad")"
    px=$((cx + 150)); py=$((cy + 80))
    xdotool mousemove "$px" "$py" click 2
    popup_shown
    shot e2e-popup-ja
    entries=$(popup_entries)
    why="entries were: $entries"
    check "the CP932 registration matches the Japanese caption and shows its titles" \
        test "$entries" = "10 |日付と時刻
0 separator |
12 checked |右端で折り返す"
    choose_entry 10
    until_ok 5 text_has_time "$notepad"
    check "choosing 日付と時刻 makes the Japanese notepad insert the time" text_has_time "$notepad"
    shot e2e-main-ja
    settings_cases=placement,emulation source "$here/settings.sh"
else
    notok "a Japanese locale for Wine" "localedef failed: $(cat "$E2E_JA_LOCALE.log")"
fi
