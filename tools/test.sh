#!/usr/bin/env bash
# Installs what building and testing need, builds the program with its tests and runs every
# test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --tests
cmake -S . -B build -G Ninja -DVORLEND_TESTS=ON
cmake --build build
ctest --test-dir build --output-on-failure -j2
