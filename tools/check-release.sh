#!/usr/bin/env bash
# Makes the release archive of the win32 build and checks what a user unpacks from it: exactly
# the program's four files, the help and the read-me, in a folder named with the About box's
# version, each file the one the build made; the read-me UTF-8 with a byte-order mark (Notepad
# reads it right whatever the system's code page) and CRLF line ends.
# Usage: tools/check-release.sh [BUILD_DIR]   (build/win32)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/win32}
cmake --build "$build" --target package >/dev/null

version=$(grep -o '"Version [0-9.]*"' res/dialogs.inc | grep -o '[0-9.]*[0-9]')
archive=$build/quikmn-$version.zip
fail() { echo "check-release: $*" >&2; exit 1; }
[ -f "$archive" ] || fail "no $archive"

expected=$(printf "quikmn-$version/%s\n" QUIKHK32.DLL QUIKMN.EXE QUIKMN.HLP QUIKMN32.EXE \
    QUIKMNHK.DLL README.TXT | sort)
listed=$(unzip -Z1 "$archive" | sort)
[ "$listed" = "$expected" ] || fail "the archive holds"$'\n'"$listed"$'\n'"instead of"$'\n'"$expected"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$archive" -d "$unpacked"
folder=$unpacked/quikmn-$version
for file in QUIKMN.EXE QUIKMNHK.DLL QUIKMN32.EXE QUIKHK32.DLL QUIKMN.HLP; do
    cmp -s "$folder/$file" "$build/bin/$file" || fail "$file is not the one in $build/bin"
done
readme=$folder/README.TXT
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "README.TXT does not begin with UTF-8's byte-order mark"
iconv -f UTF-8 -t UTF-8 "$readme" >"$unpacked/readme.utf8" 2>/dev/null || fail "README.TXT is not UTF-8"
grep -q "クリメル Version $version"$'\r'"\$" "$unpacked/readme.utf8" ||
    fail "README.TXT does not name version $version in Japanese"
grep -q "quikmn Version $version"$'\r'"\$" "$unpacked/readme.utf8" ||
    fail "README.TXT does not name version $version in English"
[ "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")" ] || fail "README.TXT has a line without CRLF"
echo "check-release: $archive holds the six files"
