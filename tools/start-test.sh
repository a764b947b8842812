#!/usr/bin/env bash
# Runs the README's first command, tools/run.sh, as a user would on whatever build/ holds (none
# yet, or the tree the test command built), with the window on Qt's offscreen platform: the
# program must come up and stay up, and vorlend-cli must be built beside it. Then ends it.
#
# Usage: tools/start-test.sh   (as root on Debian 12, like tools/run.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
started_at=$(date +%s)

# The program's settings, data and single-instance lock and socket go to a scratch place, so a
# window the user has open elsewhere neither answers for it nor sees its files.
scratch=$(mktemp -d)
mkdir -m 700 "$scratch/runtime" "$scratch/tmp"
log=$scratch/run.log
pid=
finish() {
    if [[ -n $pid ]]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap finish EXIT
fail() {
    echo "start-test: $*" >&2
    tail -n 30 "$log" >&2
    exit 1
}

QT_QPA_PLATFORM=offscreen VORLEND_SERIAL_PORTS='' XDG_CONFIG_HOME=$scratch/config \
    XDG_DATA_HOME=$scratch/data XDG_RUNTIME_DIR=$scratch/runtime TMPDIR=$scratch/tmp \
    bash tools/run.sh </dev/null >"$log" 2>&1 &
pid=$!
# run.sh installs and builds, then becomes the program.
until [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == "$root/build/vorlend" ]]; do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; pid=; fail "run.sh ended before the program started"; }
    sleep 1
done
sleep 3
kill -0 "$pid" 2>/dev/null || { pid=; fail "the program ended at start"; }
[[ -x build/cli/vorlend-cli ]] || fail "run.sh did not build build/cli/vorlend-cli"
build/cli/vorlend-cli --help >/dev/null || fail "build/cli/vorlend-cli does not start"
echo "start-test: run.sh built the program and vorlend-cli, and the program runs" \
    "($(($(date +%s) - started_at)) s)"
