#!/usr/bin/env bash
# Installs on Debian 12 what building and running the program need; with --tests also what its
# tests need (GoogleTest, the X server and input tools, the screen reader bus, poppler,
# LibreOffice Calc). Further packages may be named as arguments. Run as root.
# Usage: tools/install-deps.sh [--tests] [PACKAGE...]
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
    qt6-l10n-tools qt6-tools-dev  # lrelease and lupdate: the translation catalogue
    zlib1g-dev libudev-dev
    libcli11-dev  # the command line's argument parsing
    fonts-liberation2 fontconfig
    python3  # packs the skin at build time
)
if [[ ${1:-} == --tests ]]; then
    shift
    packages+=(
        libgtest-dev libgmock-dev
        xvfb xauth xdotool
        dbus at-spi2-core python3-pyatspi  # the screen reader test: session bus, AT-SPI, its client
        poppler-utils  # pdftotext, pdfinfo: the channel card tests read their PDFs back
        libreoffice-calc
    )
fi
packages+=("$@")

bash "$(dirname "${BASH_SOURCE[0]}")/need-packages.sh" "${packages[@]}"
