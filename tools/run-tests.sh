#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

tools/ensure-packages.sh make cmake g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev \
    libbenchmark-dev nlohmann-json3-dev \
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64 wine32:i386 xvfb xdotool imagemagick \
    fonts-ipafont-gothic locales libxfixes-dev jq clang-format unzip python3-pytest
tools/check-tools.sh mingw64 mingw32 wine64 wine32 wineserver xvfb xdotool imagemagick font

# The sources as .clang-format writes them.
tools/check-format.sh

# The benchmarks are run by hand; building them here keeps them compiling.
cmake --preset bench
cmake --build --preset bench -j "$jobs"

# The core on the simulated platform, the store and the data-file tool.
cmake --preset dev
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

# The reader and the JSON builder under libFuzzer with ASan and UBSan, a fixed number of inputs.
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"

# The real program under Wine, against Wine's notepad.
cmake --preset win32
cmake --build --preset win32 -j "$jobs"
# The archive a Windows user unpacks.
tools/check-release.sh build/win32
# The end-to-end groups, several at once: a group mostly waits for Wine and the X server, not
# for a core.
ctest --test-dir build/win32 -L e2e -j "${QUIKMN_E2E_JOBS:-$((jobs * 3))}" --timeout 600 \
    --output-on-failure
