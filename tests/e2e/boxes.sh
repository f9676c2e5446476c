# The program's message boxes (captioned クリメル), read and answered from outside. Sourced by
# the case files that meet them.
box_open() { probe box "クリメル" >/dev/null; }
box_closed() { ! box_open; }
box_text() { probe box "クリメル" | head -1; }
# The X window under the pointer, and whether it is another one now.
x_window_at_pointer() { xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p'; }
pointer_left_window() { [ "$(x_window_at_pointer)" != "$1" ]; }
# box_answer ID: clicks the open box's button ID, then waits until the box is off the screen too.
# Wine hides it at once for the program, but with no window manager to acknowledge that, keeps
# its X window mapped for 2 s more: a click there meanwhile reaches no application at all.
box_answer() {
    local x y box
    read -r x y <<<"$(probe box "クリメル" | awk -v id="$1" 'NR > 1 && $1 == id { print $2, $3 }')"
    xdotool mousemove "$x" "$y"
    box=$(x_window_at_pointer)
    xdotool click 1
    until_ok 5 box_closed
    until_ok 5 pointer_left_window "$box"
}
