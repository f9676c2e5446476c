# Sourced by the scripts that run the program under Wine. `wine64` names Wine's 64-bit loader,
# for Wine's own programs: with Wine's 32-bit part installed, the wine wrapper starts notepad
# as a 32-bit program, which the program's 64-bit hook cannot reach.
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$wine64" ] || wine64=wine
