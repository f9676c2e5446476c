# The program's message boxes (captioned クリメル), read and answered from outside. Sourced by
# the case files that meet them.
box_open() { probe box "クリメル" >/dev/null; }
box_closed() { ! box_open; }
box_text() { probe box "クリメル" | head -1; }
# box_answer ID: clicks the open box's button ID.
box_answer() {
    local x y
    read -r x y <<<"$(probe box "クリメル" | awk -v id="$1" 'NR > 1 && $1 == id { print $2, $3 }')"
    xdotool mousemove "$x" "$y" click 1
    until_ok 5 box_closed
}
