#!/usr/bin/env bash
# Installs what building and running need, builds the program and vorlend-cli beside it, and
# starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
# A new build tree leaves the tests out (their packages come with the test command); one that
# the test command configured keeps them.
options=()
[[ -f build/CMakeCache.txt ]] || options=(-DVORLEND_TESTS=OFF)
cmake -S . -B build -G Ninja "${options[@]}"
cmake --build build --target programs
exec build/vorlend "$@"
