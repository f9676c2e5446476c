#!/usr/bin/env bash
# Usage: tools/check-tools.sh TOOL...
# Checks that the programs the scripts run are really there, after the packages were installed:
# a package can be present while what a script needs of it is not (wine without wine64 brings
# no 64-bit loader). Prints one line naming what is missing and the command that installs it,
# and exits 1; prints nothing when all is there.
set -euo pipefail
# TOOL -> what is checked | the package that brings it | how it is named to the user
declare -A path=(
    [wine64]=/usr/lib/wine/wine64
    [wine32]=/usr/lib/wine/wine
    [wineserver]=/usr/lib/wine/wineserver64
    [mingw64]=x86_64-w64-mingw32-g++
    [mingw32]=i686-w64-mingw32-g++
    [xvfb]=Xvfb
    [xdotool]=xdotool
    [imagemagick]=/usr/bin/convert
    [font]=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
)
declare -A package=(
    [wine64]=wine64 [wine32]=wine32:i386 [wineserver]=wine64 [mingw64]=g++-mingw-w64-x86-64
    [mingw32]=g++-mingw-w64-i686 [xvfb]=xvfb [xdotool]=xdotool [imagemagick]=imagemagick
    [font]=fonts-ipafont-gothic
)
declare -A label=(
    [wine64]="Wine's 64-bit loader" [wine32]="Wine's 32-bit loader"
    [wineserver]="Wine's 64-bit server" [mingw64]="the mingw-w64 x86-64 compiler"
    [mingw32]="the mingw-w64 i686 compiler" [xvfb]="the virtual X server"
    [xdotool]=xdotool [imagemagick]="ImageMagick's convert" [font]="the Japanese font IPAPGothic"
)
missing=()
packages=()
for tool in "$@"; do
    [ -n "${path[$tool]:-}" ] || { echo "check-tools.sh: no such tool: $tool" >&2; exit 2; }
    where=${path[$tool]}
    if [[ $where == /* ]]; then
        [ -e "$where" ] && { [ "$tool" = font ] || [ -x "$where" ]; } && continue
    else
        command -v "$where" >/dev/null && continue
    fi
    missing+=("${label[$tool]} ($where)")
    [[ " ${packages[*]} " == *" ${package[$tool]} "* ]] || packages+=("${package[$tool]}")
done
[ ${#missing[@]} -eq 0 ] && exit 0
install="apt-get install -y ${packages[*]}"
[[ " ${packages[*]} " == *:i386* ]] && install="dpkg --add-architecture i386 && apt-get update && $install"
[ "$(id -u)" -eq 0 ] || install="sudo sh -c '$install'"
list=$(printf '%s, ' "${missing[@]}")
echo "missing: ${list%, }; install with: $install" >&2
exit 1
