#!/usr/bin/env bash
# One group of end-to-end cases, started by run.sh: tests/e2e/group.sh WORK LOCALE WORD...
# sources the files named in order with LOCALE (en or ja) in $locale, on a virtual display of
# its own, with WORK as its work directory; a word NAME=VALUE is exported for the files after
# it. Prints a line per case; touches WORK/finished when it got to the end.
set -uo pipefail

work=$1
locale=$2
shift 2
here=$(dirname "$(realpath "$0")")
source "$here/lib.sh"
trap cleanup EXIT
trap 'exit 143' TERM

source "$here/../../tools/virtual-display.sh"
if ! start_virtual_display "$work/xvfb.log"; then
    notok "a virtual display" "$(cat "$work/xvfb.log")"
    exit 1
fi

for word in "$@"; do
    case $word in
        *=*) export "${word?}" ;;
        *) source "$here/$word" ;;
    esac
done
touch "$work/finished"
