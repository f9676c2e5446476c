#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/ensure-packages.sh make cmake g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev \
    libbenchmark-dev nlohmann-json3-dev

# The benchmarks are run by hand; building them here keeps them compiling.
cmake --preset bench
cmake --build --preset bench

cmake --preset dev
cmake --build --preset dev
ctest --preset dev

# The reader under libFuzzer with ASan and UBSan, a fixed number of inputs.
cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz
