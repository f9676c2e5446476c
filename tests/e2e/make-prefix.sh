#!/usr/bin/env bash
# The end-to-end groups' common start: tests/e2e/make-prefix.sh WORK makes in WORK the Wine
# prefix that every group copies (base-prefix, with the fonts that show Japanese text), Wine's
# Japanese locale (locale/ja_JP.UTF-8) and the X pixel reader (xpixels). Wine takes the locale
# from LANG when a program starts and the display when it starts: the prefix needs neither.
set -uo pipefail
here=$(dirname "$(realpath "$0")")
work=$1
rm -rf "$work"
mkdir -p "$work/locale"
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" 2>"$work/localedef.log" &
localedef_pid=$!
gcc -O1 -o "$work/xpixels" "$here/xpixels.c" -lX11 -lXfixes || exit 1
source "$here/../../tools/wine64.sh"
made=0
(unset DISPLAY; ensure_wine_prefix "$work/base-prefix" "$work/wineboot.log" own) && made=1
# Ended, not left to linger: the server writes the registry out as it ends.
WINEPREFIX=$work/base-prefix wineserver -k 2>/dev/null
WINEPREFIX=$work/base-prefix wineserver -w
wait "$localedef_pid" || echo "no Japanese locale for Wine: $(cat "$work/localedef.log")"
[ "$made" = 1 ] || exit 1
echo "a Wine prefix made in $SECONDS s"
