# The program's 32-bit companions, seen in the process list. A companion's command line starts
# with its path (a looking process's own holds the path further on); COMPANION is QUIKMN32.EXE's
# Windows path, the one beside $app unless given.
companion=$(winepath -w "$app/QUIKMN32.EXE" 2>/dev/null)
companions() { ps -eo args= | C=${1:-$companion} awk 'index($0, ENVIRON["C"]) == 1'; }
companion_runs() { [ -n "$(companions)" ]; }
companion_gone() { [ -z "$(companions)" ]; }
companion_pid() {  # companion_pid [COMPANION]
    ps -eo pid=,args= | C=${1:-$companion} awk '{ pid = $1; sub(/^ *[0-9]+ /, "") }
        index($0, ENVIRON["C"]) == 1 { print pid }'
}
companion_other_than() { local now; now=$(companion_pid); [ -n "$now" ] && [ "$now" != "$1" ]; }
