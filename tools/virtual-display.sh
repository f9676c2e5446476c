# Sourced by the scripts that need an X display of their own.
# start_virtual_display LOG [XVFB_ARG...]: starts Xvfb (a screen of 1024 x 768 unless the
# arguments say otherwise) on a display that the server itself finds free (so that runs side by
# side never share one), waits until it accepts clients, exports DISPLAY and sets
# virtual_display_pid, which the caller ends. Returns 1 if no display could be started.
start_virtual_display() {
    local number log=$1
    shift
    [ $# -gt 0 ] || set -- -screen 0 1024x768x24
    number=$(mktemp)
    Xvfb -displayfd 3 "$@" -nolisten tcp 3>"$number" >"$log" 2>&1 &
    virtual_display_pid=$!
    for _ in $(seq 100); do
        [ -s "$number" ] && break
        kill -0 "$virtual_display_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$number" ]; then
        kill "$virtual_display_pid" 2>/dev/null
        virtual_display_pid=""
        rm -f "$number"
        return 1
    fi
    export DISPLAY=":$(cat "$number")"
    rm -f "$number"
}
