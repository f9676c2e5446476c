#!/usr/bin/env bash
# End-to-end tests of the Win32 program under Wine, against Wine's own notepad, on virtual X
# displays of their own. Usage: tests/e2e/run.sh BIN_DIR QUIKMN_DAT_TOOL OUT_DIR [--measure]
#   BIN_DIR  QUIKMN.EXE, QUIKMNHK.DLL, QUIKMN32.EXE, QUIKHK32.DLL and e2e-probe.exe (the win32
#            preset's build/win32/bin)
#   OUT_DIR  where the screenshots go
# The cases run in groups (below), each a process of its own (group.sh) with its own display
# and Wine prefixes, several at once; each group's lines are printed whole, in the order of the
# table. QUIKMN_E2E_JOBS sets how many run at once, QUIKMN_E2E_TIMEOUT the seconds a group may
# take before it is ended and counted as failed. A group that fails runs once more, from the
# start, and only that run counts: Wine under load now and then drops or delays an input event,
# and the first run's failures are printed as "# flaky:" lines so they are seen all the same.
# QUIKMN_E2E_RETRIES=0 counts every first run.
# Everything it starts it ends by PID; wineserver -k only for its own prefixes.
set -uo pipefail

here=$(dirname "$(realpath "$0")")
export E2E_BIN E2E_DAT_TOOL E2E_OUT E2E_MEASURE=${4:-}
E2E_BIN=$(realpath "$1")
E2E_DAT_TOOL=$(realpath "$2")
E2E_OUT=$(realpath -m "$3")
mkdir -p "$E2E_OUT"
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# NAME LOCALE WORD...: a group sources its files in order, each going on from where the one
# before it left notepad and the program; NAME=VALUE words choose a part of a file's cases.
groups=(
    "popup-en en notepad_en.sh popup.sh faults.sh wow64.sh"
    "wow64-unavailable-en en notepad_en.sh wow64_unavailable.sh"
    "wow64-capture-en en registration_part=helpers registration.sh wow64_capture.sh"
    "settings-en en notepad_en.sh settings_cases=placement,emulation settings.sh"
    "settings-bad-en en notepad_en.sh settings_cases=bad,shutdown settings.sh"
    "dialog-clicks-en en notepad_en.sh dialog_clicks.sh"
    "popup-ja ja popup_ja.sh"
    "lists-en en main_lists.sh store_files.sh"
    "lists-ja ja main_lists.sh"
    "registration-en en registration.sh"
    "registration-more-en en registration_part=more registration.sh"
    "registration-ja ja registration.sh"
    "options-help-en en options_help.sh"
    "help-files-en en options_help_part=help-files options_help.sh"
    "options-help-ja ja options_help.sh"
    "programs-en en program_files.sh"
    "programs-ja ja program_files.sh"
    "dpi-en en en_dpi=144 notepad_en.sh dpi.sh"
    "dpi-left-en en dpi_left.sh"
)
# Only measured: how often the program wakes while nothing happens (tests/e2e/idle.sh).
[ "$E2E_MEASURE" = --measure ] && groups+=("idle-en en idle.sh")
# QUIKMN_E2E_GROUPS="NAME..." runs only the groups named.
if [ -n "${QUIKMN_E2E_GROUPS:-}" ]; then
    chosen=()
    for group in "${groups[@]}"; do
        [[ " $QUIKMN_E2E_GROUPS " == *" ${group%% *} "* ]] && chosen+=("$group")
    done
    groups=("${chosen[@]}")
fi
# Measurements want the machine to themselves: one group at a time.
if [ "$E2E_MEASURE" = --measure ]; then
    jobs=${QUIKMN_E2E_JOBS:-1}
else
    # A group mostly waits for Wine and the X server, not for a core: on two cores (taskset -c
    # 0,1) all of them took 302 s two at a time, 214 s three, 143 s six, 125 s twelve.
    jobs=${QUIKMN_E2E_JOBS:-$(($(nproc) * 3))}
fi
timeout=${QUIKMN_E2E_TIMEOUT:-600}
retries=${QUIKMN_E2E_RETRIES:-1}

work=$(mktemp -d /tmp/quikmn-e2e.XXXXXX)
declare -A running=()  # PID -> index of the group
localedef_pid=""
cleanup() {
    [ -n "$localedef_pid" ] && kill "$localedef_pid" 2>/dev/null
    for pid in "${!running[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${!running[@]}"; do wait "$pid" 2>/dev/null; done
    for prefix in "$work"/base-prefix "$work"/*/prefix-*; do
        [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' INT TERM

# One Wine prefix made here, with the fonts that show Japanese text; each group copies it.
# Wine takes the locale from LANG when a program starts, not from the prefix, and the display
# when it starts: the prefix needs neither. Wine's Japanese locale is compiled meanwhile.
export E2E_BASE_PREFIX=$work/base-prefix E2E_JA_LOCALE=$work/locale
mkdir -p "$E2E_JA_LOCALE"
localedef -i ja_JP -f UTF-8 "$E2E_JA_LOCALE/ja_JP.UTF-8" 2>"$E2E_JA_LOCALE.log" &
localedef_pid=$!
source "$here/../../tools/wine64.sh"
made=0
(unset DISPLAY; ensure_wine_prefix "$E2E_BASE_PREFIX" "$work/wineboot.log" own) && made=1
# Ended, not left to linger: the server writes the registry out as it ends.
WINEPREFIX=$E2E_BASE_PREFIX wineserver -k 2>/dev/null
WINEPREFIX=$E2E_BASE_PREFIX wineserver -w
wait "$localedef_pid"
# Without a prefix every group would only wait out its time.
[ "$made" = 1 ] || { echo "e2e: 0 passed, 1 failed"; exit 1; }
echo "# a Wine prefix made in $SECONDS s"

passed=0
failed=0
flaky=0
finished=()   # index -> the group's exit status
seconds=()    # index -> how long it ran
began=()
runs=()       # index -> how often it has run
queue=("${!groups[@]}")
shown=0
group_failed() {  # group_failed NAME: a case failed, or the group did not get to its end
    grep -q '^not ok - ' "$work/$1.log" || [ ! -e "$work/$1/finished" ]
}
# Prints the groups that have ended, in the table's order, as far as the first still running.
show_ended() {
    local name dir ok notok
    while [ "$shown" -lt "${#groups[@]}" ] && [ -n "${finished[$shown]:-}" ]; do
        name=${groups[$shown]%% *}
        dir=$work/$name
        echo "# $name: ${seconds[$shown]} s"
        if [ -e "$dir.first.log" ] && ! group_failed "$name"; then
            flaky=$((flaky + 1))
            echo "# flaky: $name failed its first run and passed when run again; the first run:"
            grep '^not ok - ' "$dir.first.log" | sed 's/^/# flaky: /'
            [ -e "$dir.first-finished" ] || echo "# flaky: $name did not get to its end"
        elif [ -e "$dir.first.log" ]; then
            echo "# $name failed again when run a second time"
        fi
        cat "$dir.log"
        ok=$(grep -c '^ok - ' "$dir.log")
        notok=$(grep -c '^not ok - ' "$dir.log")
        if [ ! -e "$dir/finished" ]; then
            notok=$((notok + 1))
            if [ "${finished[$shown]}" -eq 124 ] || [ "${finished[$shown]}" -eq 137 ]; then
                echo "not ok - $name: timed out after $timeout s; its log is above"
            else
                echo "not ok - $name: ended early (status ${finished[$shown]}); its log is above"
            fi
        fi
        passed=$((passed + ok))
        failed=$((failed + notok))
        shown=$((shown + 1))
    done
}
while [ "${#queue[@]}" -gt 0 ] || [ "${#running[@]}" -gt 0 ]; do
    if [ "${#queue[@]}" -gt 0 ] && [ "${#running[@]}" -lt "$jobs" ]; then
        index=${queue[0]}
        queue=("${queue[@]:1}")
        read -r name locale files <<<"${groups[$index]}"
        mkdir -p "$work/$name"
        # shellcheck disable=SC2086 # the files are words
        timeout --kill-after=20 "$timeout" "$here/group.sh" "$work/$name" "$locale" $files \
            >"$work/$name.log" 2>&1 &
        running[$!]=$index
        began[$index]=$SECONDS
        runs[$index]=$((${runs[$index]:-0} + 1))
        continue
    fi
    wait -n -p ended "${!running[@]}"
    status=$?
    index=${running[$ended]}
    unset "running[$ended]"
    # What a group ended early (or killed) may have left running in its prefixes.
    for prefix in "$work/${groups[$index]%% *}"/prefix-*; do
        [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null
    done
    name=${groups[$index]%% *}
    if [ "${runs[$index]}" -le "$retries" ] && group_failed "$name"; then
        mv "$work/$name.log" "$work/$name.first.log"
        [ -e "$work/$name/finished" ] && touch "$work/$name.first-finished"
        rm -rf "${work:?}/$name"
        queue+=("$index")
        continue
    fi
    seconds[$index]=$((SECONDS - began[index]))
    finished[$index]=$status
    show_ended
done

echo "screenshots: $E2E_OUT"
[ "$flaky" -gt 0 ] && echo "# flaky: $flaky group(s) passed only when run again (see above)"
echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
