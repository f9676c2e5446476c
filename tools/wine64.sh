# Sourced by the scripts that run the program under Wine. `wine64` names Wine's 64-bit loader,
# for Wine's own programs: with Wine's 32-bit part installed, the wine wrapper starts notepad
# as a 32-bit program, which the program's 64-bit hook cannot reach. Nothing stands in for it:
# a script without it stops and says what to install.
wine64=/usr/lib/wine/wine64
"$(dirname "${BASH_SOURCE[0]}")/check-tools.sh" wine64 wineserver || exit 1

# ensure_wine_prefix PREFIX LOG OWN: makes PREFIX a complete 64-bit prefix in which the Japanese
# UI fonts are mapped to the IPA fonts, so the program looks the same on every display. With
# OWN=own the prefix is the scripts' own: one that is 32-bit, or was left half made by a run that
# failed, is made again. Anyone else's prefix is never removed: a 32-bit one is refused. Says
# what failed and returns 1 when the prefix cannot be had.
ensure_wine_prefix() {
    local prefix=$1 log=$2 own=$3 made=$1/.quikmn-prefix-made fonts
    fonts=$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/fonts.reg
    if [ -e "$prefix" ] && ! wine_prefix_is_64_bit "$prefix"; then
        if [ "$own" = own ]; then
            rm -rf "$prefix"
        elif [ -e "$prefix/system.reg" ]; then
            echo "the Wine prefix $prefix is a 32-bit one and the program is 64-bit: unset" \
                "WINEPREFIX to use the program's own, or name a 64-bit prefix" >&2
            return 1
        fi
    fi
    [ "$own" = own ] && [ -e "$prefix" ] && [ ! -e "$made" ] && rm -rf "$prefix"
    if [ ! -e "$prefix/system.reg" ]; then
        # No display: wineboot's windows would only get in the way.
        if ! env -u DISPLAY WINEPREFIX="$prefix" WINEARCH=win64 "$wine64" wineboot -i >"$log" 2>&1 ||
            ! WINEPREFIX="$prefix" wineserver -w || ! wine_prefix_is_64_bit "$prefix"; then
            echo "making the 64-bit Wine prefix $prefix failed; the end of $log:" >&2
            tail -n 5 "$log" >&2
            return 1
        fi
    fi
    if ! WINEPREFIX="$prefix" "$wine64" regedit /S "$(WINEPREFIX="$prefix" winepath -w "$fonts")" \
        >>"$log" 2>&1; then
        echo "mapping the Japanese fonts in the Wine prefix $prefix failed; see $log" >&2
        return 1
    fi
    [ "$own" = own ] && touch "$made"
    return 0
}

# A 64-bit prefix says so in the first lines of its registry.
wine_prefix_is_64_bit() { head -n 5 "$1/system.reg" 2>/dev/null | grep -qx '#arch=win64'; }
