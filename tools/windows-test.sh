#!/usr/bin/env bash
# Cross-builds model/, file/, link/, their tests and vorlend-cli for Windows with MinGW-w64 and
# runs the tests under Wine, headless, in a private Wine prefix, then vorlend-cli.exe against
# the simulated radio (ports, read, convert, write --verify, verify, and a read and its backup
# for a user with a Cyrillic name). The Win32 serial port is
# tested on COM ports that Wine maps to pseudo-terminals: COM5 is the simulated radio, COM6 an
# echoing line that can be hung up, COM7 a port whose device file is missing, COM8 a simulated
# radio behind an adapter that splits every reply.
#
# Usage: tools/windows-test.sh [extra ctest arguments]   (as root on Debian 12; installs what
# it needs with apt-get). Build tree: build-windows/ (VORLEND_WINDOWS_BUILD overrides it); the
# Linux helpers come from build/ (VORLEND_BUILD).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORLEND_WINDOWS_BUILD:-$root/build-windows}
jobs=${VORLEND_JOBS:-2}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
native=${VORLEND_BUILD:-$root/build}
deps=$build/deps
lines=$build/lines

figures=()
started_at=$(date +%s.%N)
phase_start() { phase_began=$(date +%s.%N); }
phase_end() {
    local seconds
    seconds=$(awk -v a="$phase_began" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
    figures+=("$1: ${seconds} s")
    echo "== $1: ${seconds} s"
}

# --- packages ------------------------------------------------------------------------------
phase_start
bash "$root/tools/install-deps.sh" --windows
phase_end "packages"

# --- Linux-side helpers: the simulated radio, the echo line, the modem-status shim ----------
phase_start
# From the README's build tree (build/, or VORLEND_BUILD), where the test command has built them
# already; configured as tools/run.sh does when there is none.
[[ -f $native/CMakeCache.txt ]] || cmake -S "$root" -B "$native" -G Ninja -DVORLEND_TESTS=OFF >/dev/null
cmake --build "$native" -j "$jobs" --target vorlend-simradio vorlend-pty-peer vorlend-tiocmget-shim
simradio=$(find "$native" -name vorlend-simradio -type f -perm -u+x | head -n1)
pty_peer=$(find "$native" -name vorlend-pty-peer -type f -perm -u+x | head -n1)
shim=$(find "$native" -name vorlend-tiocmget-shim.so -type f | head -n1)
phase_end "native helpers"

# --- GoogleTest for Windows, from Debian's sources ------------------------------------------
phase_start
if [[ ! -f $deps/lib/cmake/GTest/GTestConfig.cmake ]]; then
    cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$deps" >/dev/null
    cmake --build "$build/googletest" -j "$jobs" >/dev/null
    cmake --install "$build/googletest" >/dev/null
fi
phase_end "googletest (cross)"

# --- the cross-build --------------------------------------------------------------------
phase_start
# Release, as tools/windows-package.sh builds the program: model/, file/, link/ and cli/ are then
# compiled once, and the package's build takes them from ccache.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DVORLEND_GUI=OFF -DVORLEND_BENCH=OFF \
    -DGTest_DIR="$deps/lib/cmake/GTest" >/dev/null
cmake --build "$build" -j "$jobs"
phase_end "cross-build"

# --- Wine: a private, headless prefix -----------------------------------------------------
export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all
# No Mono or Gecko installers: nothing here needs them, and they would ask on a display.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

pids=()
cleanup() {
    local i
    # Last started first: a line's claimer goes before the radio whose pty it holds, so it is
    # not hung up under the shell's eyes.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
    done
    wineserver -k 2>/dev/null || true
}
trap cleanup EXIT

phase_start
if [[ ! -f $WINEPREFIX/system.reg ]]; then
    wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w
fi
mkdir -p "$lines"
rm -f "$lines"/com5 "$lines"/com6 "$lines"/com8
# Windows with no display: the null graphics driver. COM ports: read by the server at start.
{
    echo 'REGEDIT4'
    echo
    echo '[HKEY_CURRENT_USER\Software\Wine\Drivers]'
    echo '"Graphics"="null"'
    echo
    echo '[HKEY_LOCAL_MACHINE\Software\Wine\Ports]'
    echo "\"COM5\"=\"$lines/com5\""
    echo "\"COM6\"=\"$lines/com6\""
    echo "\"COM7\"=\"$lines/missing-device\""
    echo "\"COM8\"=\"$lines/com8\""
} >"$lines/wine.reg"
wine regedit /S "$(winepath -w "$lines/wine.reg" 2>/dev/null)" </dev/null >/dev/null 2>&1
wineserver -k || true
wineserver -w
phase_end "wine prefix"

# --- the lines ----------------------------------------------------------------------------
phase_start
"$simradio" --link "$lines/com5" >"$lines/simradio.out" 2>&1 &
pids+=($!)
"$pty_peer" "$lines/com6" >"$lines/echo.out" 2>&1 &
pids+=($!)
# Every reply cut after 20 bytes and the rest sent 60 ms later, past the read window that
# delivers the first piece; through a 16 ms FTDI latency timer.
"$simradio" --link "$lines/com8" --adapter ftdi:16 --split 20:60 >"$lines/simradio-split.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [[ -L $lines/com5 && -L $lines/com6 && -L $lines/com8 ]] && break
    sleep 0.05
done
[[ -L $lines/com5 && -L $lines/com6 && -L $lines/com8 ]] ||
    { echo "the simulated lines did not start" >&2; exit 1; }
# The simulated radios' ptys get sessions of their own, so Wine never takes them as terminals.
for line in com5 com8; do
    "$pty_peer" --claim "$(readlink "$lines/$line")" >"$lines/claim-$line.out" 2>&1 &
    pids+=($!)
done

# The server stays up between the tests; started here, it holds none of ctest's pipes, and
# neither do the services that the first Wine process starts.
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
phase_end "wine warm-up"

# --- the tests ----------------------------------------------------------------------------
phase_start
export VORLEND_WINE_RADIO_PORT=COM5 VORLEND_WINE_ECHO_PORT=COM6 VORLEND_WINE_MISSING_PORT=COM7
export VORLEND_WINE_SPLIT_PORT=COM8
# Wine's WaitCommEvent needs the modem status, which a pty does not have: the shim answers it.
status=0
LD_PRELOAD=$shim ctest --test-dir "$build" --output-on-failure --timeout 300 "$@" ||
    status=$?
phase_end "tests under Wine"

# --- vorlend-cli.exe against the simulated radio on COM5 -------------------------------------
phase_start
cli_dir=$build/cli-run
rm -rf "$cli_dir"
mkdir -p "$cli_dir"
cli_failed() {
    echo "vorlend-cli.exe: $1" >&2
    sed 's/^/   /' "$cli_dir/out" "$cli_dir/err" >&2
    status=1
}
# Runs vorlend-cli.exe in the run's folder with COM5 (the radio) and COM6 (no radio) listed;
# a run that has not ended after two minutes is ended and fails (exit 124); wants exit code $1 and, unless $2 is empty, a line of stdout matching $2. The Cyrillic file names come through
# Wine's UTF-8 locale as a Windows user's would.
cli() {
    local want=$1 line=$2 code=0
    shift 2
    (cd "$cli_dir" && LC_ALL=C.UTF-8 LD_PRELOAD=$shim VORLEND_SERIAL_PORTS=COM5:COM6 \
        timeout 120 wine "$build/cli/vorlend-cli.exe" "$@" </dev/null >out 2>err) || code=$?
    tr -d '\r' <"$cli_dir/out" >"$cli_dir/out.txt"
    if [[ $code != "$want" ]]; then
        cli_failed "$* exited with $code, not $want"
    elif [[ -n $line ]] && ! grep -q -- "$line" "$cli_dir/out.txt"; then
        cli_failed "$* did not print $line"
    fi
}
# Wine under C.UTF-8 is an English Windows; the checks below want the program's Russian.
cli_ru() {
    local want=$1 line=$2
    shift 2
    cli "$want" "$line" --lang ru "$@"
}
cli_ru 0 $'^COM5\t.*\tтрансивер отвечает$' ports
cli_ru 0 '' read radio.kt
cli_ru 0 '' convert radio.kt radio.csv
# Two plans that differ in one setting, from what the radio holds.
for voice in Китайский Английский; do
    sed "s/^\(Оповещение[;,]\).*/\1$voice\r/" "$cli_dir/radio.csv" >"$cli_dir/plan-$voice.csv"
    cli_ru 0 '' convert "plan-$voice.csv" "plan-$voice.kt"
done
cli_ru 0 'Различий нет.' write --verify --port COM5 plan-Китайский.kt
cli_ru 0 'Различий нет.' verify plan-Китайский.kt
cli_ru 1 'Оповещение' verify --port COM5 plan-Английский.kt
cli_ru 0 'Различий нет.' write --verify plan-Английский.kt
# Without --lang, the display language decides: English here.
cli 0 $'^COM5\t.*\tradio answers$' ports
cli 0 '^No differences\.$' verify plan-Английский.kt
# A user whose profile folder is not plain ASCII, the usual case for a Russian user: Wine names
# the profile after $USER when its server starts, so the server starts again as that user. The
# read's backup must land in C:\users\Иван\AppData\Local\VORLEND\backups and be listed.
wineserver -k || true
wineserver -w
export USER=Иван
LC_ALL=C.UTF-8 wineserver -p </dev/null >/dev/null 2>&1
LC_ALL=C.UTF-8 wine cmd /c exit </dev/null >/dev/null 2>&1
cli_ru 0 '' read --port COM5 ivan.kt
ls "$WINEPREFIX/drive_c/users/$USER/AppData/Local/VORLEND/backups/"*-read.kt >/dev/null 2>&1 ||
    cli_failed "the read left no backup in the profile of $USER"
cli_ru 0 $'\tчтение\tC:.users.Иван.AppData.Local.VORLEND.backups.[^\\]*-read\\.kt$' backups
phase_end "vorlend-cli under Wine"

# --- vorlend-cli.exe doctor: the simulated radio on COM5, a silent line on COM9 --------------
phase_start
rm -f "$lines/com9"
"$simradio" --link "$lines/com9" --fault no-ident >"$lines/simradio-silent.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [[ -L $lines/com9 ]] && break
    sleep 0.05
done
"$pty_peer" --claim "$(readlink "$lines/com9")" >"$lines/claim-com9.out" 2>&1 &
pids+=($!)
# The registry's COM ports are read when the server starts: COM9 added, the server restarted.
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]\n"COM9"="%s"\n' "$lines/com9" \
    >"$lines/wine-com9.reg"
wine regedit /S "$(winepath -w "$lines/wine-com9.reg" 2>/dev/null)" </dev/null >/dev/null 2>&1
wineserver -k || true
wineserver -w
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
# Wants exit code $1 from `doctor` with the ports $2 listed, and a line of stdout matching each
# further pattern.
doctor() {
    local want=$1 ports=$2 code=0 pattern
    shift 2
    (cd "$cli_dir" && LC_ALL=C.UTF-8 LD_PRELOAD=$shim VORLEND_SERIAL_PORTS=$ports \
        timeout 120 wine "$build/cli/vorlend-cli.exe" --lang en doctor </dev/null >out 2>err) || code=$?
    tr -d '\r' <"$cli_dir/out" >"$cli_dir/out.txt"
    if [[ $code != "$want" ]]; then
        cli_failed "doctor with $ports exited with $code, not $want"
        return
    fi
    for pattern in "$@"; do
        grep -q -- "$pattern" "$cli_dir/out.txt" || cli_failed "doctor with $ports did not print $pattern"
    done
}
doctor 0 COM5:COM9 '^Port COM5' '^  - The radio answered after ' '^Port COM9' \
    '^  ! Nothing came back to the request\.$' '^The radio answers on port COM5\.$'
doctor 1 COM9 '^Port COM9' '^The radio answered on none of the ports checked\.$'
phase_end "vorlend-cli doctor under Wine"

# What the port tests measured (read/write times through the Win32 port).
grep -h '^figure:' "$build/Testing/Temporary/LastTest.log" 2>/dev/null | sort -u | sed 's/^/   /' || true
figures+=("total: $(awk -v a="$started_at" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }') s")
echo "== Windows build and tests:"
printf '   %s\n' "${figures[@]}"
exit "$status"
