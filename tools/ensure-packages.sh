#!/usr/bin/env bash
# Usage: tools/ensure-packages.sh PACKAGE...
# Installs the Debian packages that are missing (as root), or names the command to run. A
# package of another architecture (wine32:i386) brings that architecture in first.
set -euo pipefail
# One query for all: a package counts as installed by its name (any architecture) and by its
# name with its architecture.
declare -A installed=()
while read -r name qualified status; do
    [ "$status" = installed ] && installed[$name]=1 installed[$qualified]=1
done < <(dpkg-query -W -f='${Package} ${Package}:${Architecture} ${db:Status-Status}\n' "$@" \
    2>/dev/null)
missing=()
for package in "$@"; do
    [ -n "${installed[$package]:-}" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
architectures=()
for package in "${missing[@]}"; do
    architecture=${package##*:}
    [ "$architecture" = "$package" ] && continue
    dpkg --print-foreign-architectures | grep -qx "$architecture" || architectures+=("$architecture")
done
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run:" >&2
    for architecture in "${architectures[@]}"; do
        echo "  sudo dpkg --add-architecture $architecture" >&2
    done
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
for architecture in "${architectures[@]}"; do dpkg --add-architecture "$architecture"; done
echo "Installing: ${missing[*]}"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
