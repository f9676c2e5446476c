# Copies of the program whose 32-bit side cannot run, beside the 64-bit notepad ($notepad) of
# notepad_en.sh, whose program it closes first: a box says so once the window is up, the
# program goes on, and the 64-bit notepad gets its popup.
source "$here/boxes.sh"
source "$here/companions.sh"
probe close "クリメル" >/dev/null
until_ok 10 bash -c "! kill -0 $quikmn 2>/dev/null"

narrow_text="32ビット用のQUIKMN32.EXEまたはQUIKHK32.DLLが動作しません．"
narrow_text+="32ビットのアプリケーションではポップアップメニューは使えません"
# narrow_broken NAME WHAT COMMAND: the copy in a folder NAME, COMMAND run there first.
narrow_broken() {
    local dir="$work/$1"
    mkdir -p "$dir"
    cp "$app"/QUIKMN.EXE "$app"/QUIKMNHK.DLL "$app"/QUIKMN32.EXE "$app"/QUIKHK32.DLL \
        "$app"/QUIKMN.DAT "$dir/"
    (cd "$dir" && eval "$3")
    local mine
    mine=$(winepath -w "$dir/QUIKMN32.EXE" 2>/dev/null)
    (cd "$dir" && exec "$wine64" QUIKMN.EXE >"$work/$1.log" 2>&1) &
    quikmn=$!
    pids+=("$quikmn")
    # The companions seen while it starts, a look every 50 ms.
    local seen=()
    for _ in $(seq 80); do
        seen+=($(companion_pid "$mine"))
        sleep 0.05
    done
    echo "# $2: $(printf '%s\n' "${seen[@]}" | sort -u | grep -c .) companion processes seen"
    until_ok 15 probe window "クリメル"
    until_ok 10 box_open
    why="box: '$(box_text)'"
    check "$2: a box says the 32-bit side cannot run" test "$(box_text)" = "$narrow_text"
    shot "e2e-$1"
    check "$2: its OK button closes it" box_answer 1
    sleep 1
    no_companion_nor_box() { [ -z "$(companions "$mine")" ] && box_closed; }
    why="running: $(companions "$mine"), box: '$(box_text)'"
    check "$2: no companion is left running, and the box comes once" no_companion_nor_box
    hook_ready "$notepad"
    xdotool mousemove "$px" "$py" click 2
    until_ok 5 popup_open
    why="notepad holds '$(probe edit-text "$notepad")'"
    check "$2: the 64-bit notepad still gets its popup" popup_open
    shot "e2e-$1-popup"
    xdotool key Escape
    until_ok 5 popup_closed
    probe close "クリメル" >/dev/null
    until_ok 10 bash -c "! kill -0 $quikmn 2>/dev/null"
}
narrow_broken no-companion "without QUIKMN32.EXE" "rm QUIKMN32.EXE"
narrow_broken no-hook32 "without QUIKHK32.DLL" "rm QUIKHK32.DLL"
# The companion then ends as soon as it starts: it is started again a few times, no more.
narrow_broken bad-hook32 "with a QUIKHK32.DLL that does not load" ": >QUIKHK32.DLL"

