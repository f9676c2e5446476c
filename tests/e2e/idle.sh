# How often the program, its companion and the prefix's wineserver wake while nothing happens,
# with many notepads open (a change that polls shows here at once). Run by run.sh only when
# measuring (its group "idle-en"): QUIKMN_IDLE_NOTEPADS the counts of notepads (three in five
# 64-bit, the others 32-bit), QUIKMN_IDLE_CYCLES the rounds of QUIKMN_IDLE_SECONDS with the
# program running and as long with it closed, the same windows open. Wake-ups are voluntary and
# involuntary context switches over all of a process's threads, CPU its user and system time.
# Then how soon after its creation a new window's thread is hooked, each width.
new_prefix idle
source "$here/companions.sh"
cat >"$work/idle.json" <<'JSON'
{"apps":[{"name":"Untitled - Notepad","middle":[{"id":279,"title":"Time/Date"}]}]}
JSON
"$datTool" build "$work/idle.json" "$app/QUIKMN.DAT" || exit 1
cycles=${QUIKMN_IDLE_CYCLES:-5}
seconds=${QUIKMN_IDLE_SECONDS:-30}
ticks=$(getconf CLK_TCK)

wakeups() {  # wakeups PID: context switches so far over the process's threads
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | awk '{ print $12 + $13 }'; }
# sample SECONDS PID...: per PID, its wake-ups/s and CPU ms/min over the next SECONDS.
sample() {
    local pid w0=() c0=() i=0
    for pid in "${@:2}"; do w0+=("$(wakeups "$pid")"); c0+=("$(cpu_ticks "$pid")"); done
    sleep "$1"
    for pid in "${@:2}"; do
        awk -v w="$(wakeups "$pid")" -v w0="${w0[$i]}" -v c="$(cpu_ticks "$pid")" \
            -v c0="${c0[$i]}" -v s="$1" -v t="$ticks" \
            'BEGIN { printf "%.2f %.1f\n", (w - w0) / s, (c - c0) * 1000 / t * 60 / s }'
        i=$((i + 1))
    done
}
# spread: the median and the range of one number a line, as "median M (LOW-HIGH)".
spread() {
    sort -g | awk '{ v[NR] = $1 } END { printf "%s (%s-%s)", v[int((NR + 1) / 2)], v[1], v[NR] }'
}

for count in ${QUIKMN_IDLE_NOTEPADS:-5 50}; do
    wide=$(((count * 3 + 4) / 5))
    notepads=()
    for i in $(seq "$count"); do
        if [ "$i" -le "$wide" ]; then
            loader=$wine64 start "notepad-$i" notepad.exe
        else
            loader=wine start "notepad-$i" 'C:\windows\syswow64\notepad.exe'
        fi
        notepads+=("$started")
    done
    if ! until_prints 120 "$count" probe count "Untitled - Notepad"; then
        notok "idle: $count notepads open" "$(probe count "Untitled - Notepad") windows"
        break
    fi
    server=$(prefix_server)
    : >"$work/program" >"$work/companion" >"$work/server-with" >"$work/server-without"
    : >"$work/ratio"
    for round in $(seq "$cycles"); do
        if ! start_quikmn || ! until_ok 10 companion_runs; then
            notok "idle: the program and its companion start (round $round)" "they did not"
            continue
        fi
        sleep 3  # the hooks loaded into every notepad, the start's work done
        mapfile -t got < <(sample "$seconds" "$quikmn" "$(companion_pid)" "$server")
        echo "${got[0]}" >>"$work/program"
        echo "${got[1]}" >>"$work/companion"
        echo "${got[2]}" >>"$work/server-with"
        server_with=${got[2]}
        probe close "クリメル" >/dev/null
        until_ok 10 bash -c "! kill -0 $quikmn 2>/dev/null"
        until_ok 5 companion_gone
        sleep 3
        server_without=$(sample "$seconds" "$server")
        echo "$server_without" >>"$work/server-without"
        awk -v a="${server_with%% *}" -v b="${server_without%% *}" \
            'BEGIN { printf "%.2f\n", (b > 0 ? a / b : 0) }' >>"$work/ratio"
        echo "# round $round: wake-ups/s, CPU ms/min: program ${got[0]}, companion ${got[1]}," \
            "wineserver ${got[2]}, without the program $server_without"
    done
    # And how soon a window that appears now has its thread hooked.
    start_quikmn
    until_ok 10 companion_runs
    echo "# with $count notepads, 64-bit: $(new_window_hooked 64)"
    echo "# with $count notepads, 32-bit: $(new_window_hooked 32)"
    probe close "クリメル" >/dev/null
    until_ok 10 bash -c "! kill -0 $quikmn 2>/dev/null"
    for who in program companion server-with server-without; do
        awk '{ print $1 }' "$work/$who" | spread >"$work/$who.wakes"
        awk '{ print $2 }' "$work/$who" | spread >"$work/$who.cpu"
    done
    echo "# idle with $count notepads ($wide 64-bit), $cycles rounds of $seconds s, median (range):"
    echo "#   QUIKMN.EXE    $(cat "$work/program.wakes") wake-ups/s, $(cat "$work/program.cpu") ms CPU/min"
    echo "#   QUIKMN32.EXE  $(cat "$work/companion.wakes") wake-ups/s, $(cat "$work/companion.cpu") ms CPU/min"
    echo "#   wineserver    $(cat "$work/server-with.wakes") wake-ups/s, $(cat "$work/server-with.cpu") ms CPU/min;" \
        "without the program $(cat "$work/server-without.wakes") wake-ups/s," \
        "$(cat "$work/server-without.cpu") ms CPU/min; with/without $(spread <"$work/ratio")x"
    for pid in "${notepads[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${notepads[@]}"; do wait "$pid" 2>/dev/null; done
    until_prints 30 0 probe count "Untitled - Notepad"
done
