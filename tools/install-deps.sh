#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the run script need, and fetches the database
# engine's source package (tools/fetch-sqlite3mc.sh).
# Idempotent and non-interactive; does nothing when everything is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    qt6-webengine-dev libqt6webenginecore6-bin
    libgl1-mesa-dev libxkbcommon-dev
    libzip-dev zipcmp zipmerge ziptool
    sqlcipher sqlite3
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth fonts-liberation fonts-dejavu-core locales
    poppler-utils
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm fetches the engine's source; a Node.js installed otherwise brings its own npm.
command -v npm >/dev/null 2>&1 || missing+=(npm)

if ((${#missing[@]})); then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    export DEBIAN_FRONTEND=noninteractive
    # Another installer may hold the package lock for a while; wait instead of failing.
    $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
    $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi

bash "$(dirname "$0")/fetch-sqlite3mc.sh"
