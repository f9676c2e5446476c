#!/usr/bin/env bash
# Builds the data-file tool and shows a sample data file with it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/ensure-packages.sh make cmake g++ nlohmann-json3-dev libgtest-dev libgmock-dev
cmake --preset dev >/dev/null
cmake --build --preset dev --target quikmn-dat
build/dev/tools/quikmn-dat/quikmn-dat dump tests/fuzz/corpus/editor.dat
