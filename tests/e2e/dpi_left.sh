# At 144 DPI on a monitor left of the primary one: a middle click in notepad there opens the
# popup at the pointer, at negative x. The display is an X screen of 2048 x 768 without RandR,
# which a stand-in libXinerama (xinerama_left.c, preloaded) splits for Wine into the primary
# monitor on the right half and a second one on the left half; the group's first display is
# ended with the group.
if ! gcc -O1 -shared -fPIC -Wl,-soname,libXinerama.so.1 -o "$work/libXinerama.so.1" \
    "$here/xinerama_left.c" -lX11 2>"$work/xinerama.log"; then
    notok "a stand-in libXinerama" "$(cat "$work/xinerama.log")"
    exit 1
fi
pids+=("$virtual_display_pid")
if ! start_virtual_display "$work/xvfb-wide.log" -screen 0 2048x768x24 -extension RANDR; then
    notok "a display of two monitors" "$(cat "$work/xvfb-wide.log")"
    exit 1
fi
export LD_PRELOAD=$work/libXinerama.so.1
# X counts from the left monitor's left edge, Wine from the primary's.
x_of() { echo $(($1 + 1024)); }

new_prefix left
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
cat >"$work/left.json" <<'JSON'
{"apps":[{"name":"Untitled - Notepad","middle":[
  {"id":278,"title":"Select all"},{"id":279,"title":"Time/Date"}]}]}
JSON
"$datTool" build "$work/left.json" "$app/QUIKMN.DAT" || exit 1
notepad="Untitled - Notepad"
loader=$wine64 start notepad notepad.exe
until_ok 20 probe client "$notepad" || { echo "notepad did not start"; exit 1; }
start_quikmn
# Wine scales a move of notepad, which is not DPI-aware; where it lands is read back.
probe move "$notepad" -1200 150 900 600
read -r left top right bottom <<<"$(probe client "$notepad")"
px=$(((left + right) / 2)); py=$(((top + bottom) / 2))
why="notepad's edit is at $left $top $right $bottom"
check "notepad is on the monitor left of the primary one" test "$right" -lt 0
hook_ready "$notepad"

xdotool mousemove "$(x_of "$px")" "$py" click 2
until_ok 5 popup_open
shot e2e-dpi-left-popup
at=$(probe popup | head -1)
why="popup $at, not at the pointer $px $py"
check "at 144 DPI on the left monitor a middle click opens the popup at the pointer" \
    test "$at" != "${at#at $px $py }"
sleep 0.3
read -r ex ey <<<"$(entry_centre 11)"
xdotool mousemove "$(x_of "$ex")" "$ey" sleep 0.1 click 1
until_ok 5 text_has_time "$notepad"
check "and its Time/Date makes notepad insert the time" text_has_time "$notepad"
