# The helpers every group of end-to-end cases uses; sourced by group.sh. A group has a work
# directory of its own ($work), its own virtual display and its own Wine prefixes in it, copied
# from the one run.sh made. Everything it starts it ends by PID; wineserver -k only for its own
# prefixes.

bin=$E2E_BIN
datTool=$E2E_DAT_TOOL
out=$E2E_OUT
measure=$E2E_MEASURE
pids=()
virtual_display_pid=""

cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for prefix in "$work"/prefix-*; do
        [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
    done
    [ -n "$virtual_display_pid" ] && kill "$virtual_display_pid" 2>/dev/null
}

ok() { echo "ok - $1"; }
notok() { echo "not ok - $1: $2"; }
check() {  # check NAME COMMAND...: passes when the command succeeds
    local name=$1; shift
    if "$@"; then ok "$name"; else notok "$name" "${why:-failed}"; fi
    why=""
}

# Wine's start.exe, which starts the probe, can fail to start it on a loaded machine; it says so
# in the output, and the probe is started again.
probe() {
    local output status
    for _ in 1 2 3; do
        output=$(wine "$app/e2e-probe.exe" "$@" 2>/dev/null | tr -d '\r')
        status=$?
        [[ $output == *"ShellExecuteEx failed"* ]] || break
    done
    [ -z "$output" ] || printf '%s\n' "$output"
    return "$status"
}
probe32() { wine "$app/e2e-probe32.exe" "$@" 2>/dev/null | tr -d '\r'; }
# The PID of this prefix's wineserver, if one runs.
prefix_server() {
    local pid
    for pid in $(pgrep -u "$(id -u)" wineserver); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
            echo "$pid"
    done
}
# pump_rate PROBE N ROUNDS: the message rates of e2e-probe.exe or e2e-probe32.exe (pump-rate),
# with it and this prefix's wineserver on one CPU meanwhile. Under Wine every message posted and
# retrieved is a request to the server, another process: on two CPUs each request waits for
# one of them to wake, and the rate then follows how busy and how idle the machine is, several
# times over, more than the work a hook adds.
pump_rate() {
    local cpus cpu server before
    cpus=$(awk '/^Cpus_allowed_list/ { print $2 }' /proc/self/status)
    cpu=${cpus##*[,-]}
    server=$(prefix_server)
    if [ -n "$server" ]; then
        before=$(taskset -pc "$server" | awk '{ print $NF }')
        taskset -apc "$cpu" "$server" >/dev/null
    fi
    taskset -c "$cpu" wine "$app/$1" pump-rate "$2" "$3" 2>/dev/null | tr -d '\r'
    if [ -n "$server" ]; then taskset -apc "$before" "$server" >/dev/null; fi
}
# new_window_hooked 64|32: how soon after its creation a new window's thread is hooked, over 20
# windows of that width, each in a process of its own.
new_window_hooked() {
    if [ "$1" = 64 ]; then
        (cd "$app" && "$wine64" e2e-hook-latency.exe 20 QUIKMNHK.DLL 2>/dev/null)
    else
        (cd "$app" && wine e2e-hook-latency32.exe 20 QUIKHK32.DLL 2>/dev/null)
    fi | tr -d '\r'
}
shot() { import -display "$DISPLAY" -window root "$out/$1.png" 2>/dev/null; }
# until_ok SECONDS COMMAND...: retries the command until it succeeds. What it checks must be
# read inside the command (one of the helpers below), not passed in as "$(probe ...)": that is
# read once, and every retry would check the same stale value.
until_ok() {
    local deadline=$((SECONDS + $1)); shift
    until "$@" >/dev/null 2>&1; do [ $SECONDS -ge $deadline ] && return 1; sleep 0.2; done
}
# until_prints SECONDS TEXT COMMAND...: retries until the command prints TEXT; until_changes
# SECONDS TEXT COMMAND...: until it prints something else.
prints() { [ "$("${@:2}")" = "$1" ]; }
differs() { ! prints "$@"; }
until_prints() { until_ok "$1" prints "${@:2}"; }
until_changes() { until_ok "$1" differs "${@:2}"; }
popup_open() { probe popup | grep -q '^at '; }
# Waits for the popup, then as long as a person would before going on.
popup_shown() { until_ok 5 popup_open && sleep 0.3; }
popup_closed() { ! popup_open; }
# The open popup's entries as "ID STATES |TITLE", and the centre of entry ID.
popup_entries() { probe popup | tail -n +2 | sed -E 's/^([0-9]+) [0-9-]+ [0-9-]+ /\1 /; s/separator grayed/separator/'; }
entry_centre() { probe popup | awk -v id="$1" '$1 == id { print $2, $3 }'; }
choose_entry() {  # choose_entry ID [BUTTON]: a click on the popup's entry ID
    local ex ey
    read -r ex ey <<<"$(entry_centre "$1")"
    xdotool mousemove "$ex" "$ey" click "${2:-1}"
}
text_is() { [ "$(probe edit-text "$1")" = "$2" ]; }         # text_is NOTEPAD TEXT
text_differs() { [ "$(probe edit-text "$1")" != "$2" ]; }   # text_differs NOTEPAD TEXT
text_has_time() { grep -Eq '[0-9]+:[0-9]+' <<<"$(probe edit-text "$1")"; }
start() {  # start NAME COMMAND...: runs a Wine program in the background, PID in started
    (cd "$app" && exec "${loader:-wine}" "${@:2}" >"$work/$1.log" 2>&1) &
    started=$!
    pids+=("$started")
}
source "$here/../../tools/wine64.sh"
# key_click KEY BUTTON: a click with KEY (shift or ctrl) held. The key goes down a moment before
# the click, as a person's does, and the click waits until Wine holds the key down: a mouse
# message takes its modifier flags from that state, which the thread that reads the key event
# from the X server sets, and that can lag behind the click under load.
key_click() {
    xdotool keydown "$1" sleep 0.2
    until_ok 2 probe key-down "$([ "$1" = shift ] && echo 16 || echo 17)"
    xdotool click "$2" sleep 0.1 keyup "$1"
}
edit_centre() {  # the screen centre of a notepad's edit area
    probe client "$1" | awk '{ printf "%d %d", ($1 + $3) / 2, ($2 + $4) / 2 }'
}

# new_prefix NAME: a Wine prefix of this group's own, a copy of the one made by run.sh (its
# Wine programs linked, not copied: nothing writes them), and a copy of the program.
new_prefix() {
    export WINEPREFIX="$work/prefix-$1"
    cp -al "$E2E_BASE_PREFIX" "$WINEPREFIX"
    (cd "$E2E_BASE_PREFIX" && find . -type f ! \( -iname '*.dll' -o -iname '*.exe' \
        -o -iname '*.drv' -o -iname '*.sys' -o -iname '*.ocx' -o -iname '*.cpl' \
        -o -iname '*.acm' -o -iname '*.ax' -o -iname '*.tlb' -o -iname '*.ds' \) -print0 |
        xargs -0 cp -p --parents --remove-destination -t "$WINEPREFIX")
    app="$work/app-$1"
    mkdir -p "$app"
    cp "$bin"/QUIKMN.EXE "$bin"/QUIKMNHK.DLL "$bin"/QUIKMN32.EXE "$bin"/QUIKHK32.DLL \
        "$bin"/e2e-probe.exe "$bin"/e2e-probe-hook.dll "$bin"/e2e-probe32.exe \
        "$bin"/e2e-probe-hook32.dll "$bin"/e2e-hook-latency.exe "$bin"/e2e-hook-latency32.exe \
        "$bin"/e2e-minimal-window.exe "$app/"
}

start_quikmn() {  # through the 64-bit loader, so that $quikmn is the program's own PID
    loader=$wine64 start quikmn QUIKMN.EXE
    quikmn=$started
    until_ok 15 probe window "クリメル"
}
# The hook loads into notepad lazily: a menu read answers only once it runs there.
hook_ready() { until_ok 10 probe menu-states "$1"; }

# Wine's Japanese locale, compiled by run.sh; ja_locale_ready fails if it could not be.
ja_locale_ready() { [ -d "$E2E_JA_LOCALE/ja_JP.UTF-8" ]; }
use_japanese_locale() { export LOCPATH="$E2E_JA_LOCALE" LANG=ja_JP.UTF-8; }
# The default locale for Wine, UTF-8 still, so that Japanese arguments reach Wine whole.
use_default_locale() {
    unset LOCPATH
    export LANG=C.UTF-8
}

# press_to_popup X Y COUNT, when measuring: real middle presses at (X, Y), each timed from the
# moment it is handed to an xdotool already running to the moment the probe, already watching,
# first sees the popup shown (both on the wall clock); each popup is closed with Escape. Prints
# the median, the spread and the count; with a measurement build (QUIKMN_POPUP_TRACE), also
# when each step of the click was reached.
press_to_popup() {
    local seen="$work/popup-seen" presses="$work/presses" steps="$work/popup-steps" line t0
    local delays=()
    mkfifo "$seen" "$presses"
    : >"$steps"
    wine "$app/e2e-probe.exe" popup-times "$3" >"$seen" 2>/dev/null &
    local watcher=$!
    xdotool - <"$presses" &
    local xdo=$!
    exec {toXdo}>"$presses" {fromProbe}<"$seen"
    echo "mousemove $1 $2" >&$toXdo
    for _ in $(seq "$3"); do
        read -r line <&$fromProbe || break  # ready: no popup shown
        sleep 0.3
        t0=$EPOCHREALTIME
        echo "mousedown 2" >&$toXdo
        read -r line <&$fromProbe || break
        line=${line%$'\r'}
        delays+=("$(awk -v t="${line%% *}" -v t0="${t0/./}" 'BEGIN { printf "%.1f", (t - t0) / 1000 }')")
        [ "$line" != "${line%% *}" ] && echo "${t0/./} $line" >>"$steps"
        echo "mouseup 2" >&$toXdo
        sleep 0.2
        echo "key Escape" >&$toXdo
    done
    exec {toXdo}>&- {fromProbe}<&-
    wait "$xdo" 2>/dev/null
    kill "$watcher" 2>/dev/null
    wait "$watcher" 2>/dev/null
    rm -f "$seen" "$presses"
    until_ok 5 popup_closed
    printf '%s\n' "${delays[@]}" | sort -n | awk '{ d[NR] = $1 }
        END { printf "press to popup shown median %.1f ms, %.1f-%.1f ms over %d presses\n",
              d[int((NR + 1) / 2)], d[1], d[NR], NR }'
    [ -s "$steps" ] && popup_steps <"$steps"
    rm -f "$steps"
}
# press_to_popup's steps (per press: its wall time, the popup seen, the steps in QmTraceStep's
# order, the press's lag) as one line per step: its median and range in ms since the press was
# handed to xdotool, and in how many presses it was reached.
popup_steps() {
    awk 'function spread(a, n,   i, j, t) {
            for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) {
                t = a[j]; a[j] = a[j - 1]; a[j - 1] = t
            }
            return sprintf("%6.1f (%.1f-%.1f)", a[int((n + 1) / 2)], a[1], a[n])
        }
        BEGIN {
            steps = split("hook has the press|query sent|query received|query answered|" \
                "answer back in the hook|popup request received|menu read starts|" \
                "menus told they open|menu read answered|answer taken|popup built|" \
                "foreground taken|menu loop entered|popup told it opens|" \
                "popup seen by the probe", name, "|")
        }
        {
            rows++
            for (s = 1; s < steps; s++) if ($(s + 2) > 0) v[s, ++n[s]] = ($(s + 2) - $1) / 1000
            v[steps, ++n[steps]] = ($2 - $1) / 1000
            v[steps + 1, ++n[steps + 1]] = $(steps + 2)
        }
        END {
            name[steps + 1] = "press lag behind its message time"
            for (s = 1; s <= steps + 1; s++) {
                delete a
                for (i = 1; i <= n[s]; i++) a[i] = v[s, i]
                if (n[s]) printf "#   %-34s %s ms, %d of %d\n", name[s], spread(a, n[s]), n[s], rows
                else printf "#   %-34s not reached\n", name[s]
            }
        }'
}
