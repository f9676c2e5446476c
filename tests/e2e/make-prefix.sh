#!/usr/bin/env bash
# The end-to-end groups' common start: tests/e2e/make-prefix.sh SHARED WORK makes in SHARED the
# Wine prefix that every group copies (base-prefix, with the fonts that show Japanese text),
# kept from one run to the next, as it is only ever copied; Wine's Japanese locale
# (locale/ja_JP.UTF-8) and the X pixel reader (xpixels); and WORK empty, for the groups. Wine
# takes the locale from LANG when a program starts and the display when it starts: the prefix
# needs neither.
set -uo pipefail
here=$(dirname "$(realpath "$0")")
shared=$1
work=$2
rm -rf "$work"
mkdir -p "$work" "$shared/locale"
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
localedef_pid=""
if [ ! -d "$shared/locale/ja_JP.UTF-8" ]; then
    localedef -i ja_JP -f UTF-8 "$shared/locale/ja_JP.UTF-8" 2>"$shared/localedef.log" &
    localedef_pid=$!
fi
gcc -O1 -o "$shared/xpixels" "$here/xpixels.c" -lX11 -lXfixes || exit 1
source "$here/../../tools/wine64.sh"
made=0
(unset DISPLAY; ensure_wine_prefix "$shared/base-prefix" "$shared/wineboot.log" own) && made=1
# Ended, not left to linger: the server writes the registry out as it ends.
WINEPREFIX=$shared/base-prefix wineserver -k 2>/dev/null
WINEPREFIX=$shared/base-prefix wineserver -w
if [ -n "$localedef_pid" ] && ! wait "$localedef_pid"; then
    echo "no Japanese locale for Wine: $(cat "$shared/localedef.log")"
    rm -rf "$shared/locale/ja_JP.UTF-8"
fi
[ "$made" = 1 ] || exit 1
echo "a Wine prefix ready in $SECONDS s"
