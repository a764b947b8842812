#!/usr/bin/env bash
# Installs on Debian 12, with one apt-get run, what building and running the program need, and
# with each option what one more kind of work needs too. Packages already installed are left
# alone, so every script calls this with what it needs, and a run with everything installed
# costs a second. Further packages may be named as arguments. Run as root.
#
#   --tests     the tests: GoogleTest, the X server and input tools, the screen reader bus and
#               Orca, poppler, LibreOffice Calc
#   --lint      clang-format and clang-tidy (tools/lint.sh)
#   --windows   MinGW-w64, Wine and what the Windows builds, their Qt and their tests use
#   --package   the Debian package and its test in a clean root (tools/linux-package*.sh)
#   --all       all of the above at once (.ci/run starts with it)
#
# Usage: tools/install-deps.sh [--tests] [--lint] [--windows] [--package] [--all] [PACKAGE...]
set -euo pipefail

build=(
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
    qt6-l10n-tools qt6-tools-dev  # lrelease and lupdate: the translation catalogue
    zlib1g-dev libudev-dev
    libcli11-dev  # the command line's argument parsing
    fonts-liberation2 fontconfig
    python3  # packs the skin at build time
)
tests=(
    libgtest-dev libgmock-dev
    xvfb xauth xdotool
    dbus at-spi2-core python3-pyatspi  # the screen reader test: session bus, AT-SPI, its client
    orca  # the screen reader itself, whose speech the grid's keyboard test reads
    poppler-utils  # pdftotext, pdfinfo: the channel card tests read their PDFs back
    libreoffice-calc
)
lint=(git clang-format clang-tidy)
windows=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    googletest  # GoogleTest's sources, cross-built for the Windows tests
    libz-mingw-w64-dev
    dpkg-dev xz-utils  # Qt's Debian source, or its packed prefix
    wine64 wine
    xvfb xauth xdotool x11-utils openbox unzip  # the Windows package's window under Wine
)
package=(dpkg-dev debootstrap)

packages=("${build[@]}")
while (($#)); do
    case $1 in
        --tests) packages+=("${tests[@]}") ;;
        --lint) packages+=("${lint[@]}") ;;
        --windows) packages+=("${windows[@]}") ;;
        --package) packages+=("${package[@]}") ;;
        --all) packages+=("${tests[@]}" "${lint[@]}" "${windows[@]}" "${package[@]}") ;;
        -*) echo "install-deps.sh: unknown option $1" >&2; exit 2 ;;
        *) packages+=("$1") ;;
    esac
    shift
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
    echo "== installing: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    # Another apt run (a second script, the desktop's updater) may hold the lock for a while.
    apt=(apt-get -o DPkg::Lock::Timeout=600)
    "${apt[@]}" update -qq
    "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
