#!/usr/bin/env bash
# Installs what building and testing need, builds the program with its tests and runs every
# test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --tests
cmake -S . -B build -G Ninja -DVORLEND_TESTS=ON
cmake --build build
# Three at once on two cores: most tests wait on the line's pace or on timers, and the ones
# that trade bytes at that pace take turns (the lock line_paced in tests/CMakeLists.txt).
ctest --test-dir build --output-on-failure -j3
